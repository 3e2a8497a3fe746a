#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/input/key_code.h"
#include "framework/invoker/invoker.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class UIElement;
class UIElementInputData;
class UIMenuManager;

// Turns the input messages of the UI element on its object into nine scene-configured events,
// with a sound for press, release, tap and hover. A key or a named input axis can press it too,
// and a touch that moves too far from where it went down is handed to what lies behind the
// button (a scroller, say). While the component is disabled its handlers do nothing.
class UIButton final : public engine::Behaviour {
 public:
  // Scene data.
  bool debugEvents = false;
  bool ignoreInputOnMove = false;
  float ignoreInputOnMoveMovementThreshold = 10.0f;  // screen pixels
  bool enableKeyCode = false;
  engine::KeyCode keyCode = engine::KeyCode::None;
  bool enableKeyAxes = false;
  std::string accessName;
  engine::Ref<UIMenuManager> uiMenuManager;  // the main manager, taken in the first frame
  engine::Ref<engine::AudioSource> audioNode;  // own, else the nearest ancestor's, when not set
  engine::Ref<engine::AudioClip> onDownSound;
  engine::Ref<engine::AudioClip> onUpSound;
  engine::Ref<engine::AudioClip> onTappedSound;
  engine::Ref<engine::AudioClip> onHoverSound;
  Invoker onTappedEvent{"On Tapped Event", true};
  Invoker onDownEvent{"On Down Event", true};
  Invoker onUpEvent{"On Up Event", true};
  Invoker onCanceledEvent{"On Canceled Event", true};
  Invoker onStationaryEvent{"On Stationary Event", true};
  Invoker onMovedEvent{"On Moved Event", true};
  Invoker onHoverBeginEvent{"On Hover Begin Event", true};
  Invoker onHoverEndEvent{"On Hover End Event", true};
  Invoker onHoverEvent{"On Hover Event", true};  // no input fires it

  // State.
  engine::Vector3 firstTouchPosition{0.0f};  // where the touch went down, screen pixels
  engine::Ref<UIElement> uiElement;
  bool accessWasOn = false;

  void OnInputDown(UIElementInputData* input);
  void OnInputUp(UIElementInputData* input);
  void OnInputTapped(UIElementInputData* input);
  void OnInputCanceled(UIElementInputData* input);
  void OnInputStationary(UIElementInputData* input);
  void OnInputMoved(UIElementInputData* input);
  void OnInputHoverBegin(UIElementInputData* input);
  void OnInputHoverBegin(UIElement* childElement);
  void OnInputHoverEnd();

  void OnPostLoad();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FireEvent(Invoker& event);
  void PlaySound(const engine::Ref<engine::AudioClip>& clip) const;
  void DownAction();
  void UpAction();

  bool postLoadRegistered_ = false;
};

void RegisterUIButtonClass();

}  // namespace game
