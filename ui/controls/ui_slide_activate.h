#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/input/key_code.h"
#include "framework/invoker/invoker.h"
#include "ui/menus/ui_menu_manager.h"

namespace game {

class UIElementInputData;

// A slide switch: fires its activate event once a touch on its element has slid far enough in a
// screen direction (once per touch unless allowed more), or on a key or a named axis.
class UISlideActivate final : public engine::Behaviour {
 public:
  bool debugEvents = false;
  float inputOnMoveMovementThreshold = 10.0f;
  engine::Vector3 activateDirection{0.0f, 1.0f, 0.0f};
  float directionDotThreshold = 0.0f;
  float cancelDotThreshold = 0.0f;
  bool allowMultipleActivations = false;
  bool enableKeyCode = false;
  engine::KeyCode keyCode = engine::KeyCode::None;
  bool enableKeyAxes = false;
  std::string accessName;
  engine::Ref<UIMenuManager> uiMenuManager;  // the main manager, taken in the first frame
  Invoker onActivateEvent{"On Activate Event", true};
  Invoker onCanceledEvent{"On Canceled Event", true};
  Invoker onStationaryEvent{"On Stationary Event", true};
  Invoker onMovedEvent{"On Moved Event", true};

  bool accessWasOn = false;
  bool fired = false;
  float accumulator = 0.0f;

  void Activate();
  void OnPostLoad();

  void OnInputDown(UIElementInputData* input);
  void OnInputMoved(UIElementInputData* input);
  void OnInputStationary(UIElementInputData* input);
  void OnInputCanceled(UIElementInputData* input);
  void OnInputUp(UIElementInputData* /*input*/) {}
  void OnInputTapped(UIElementInputData* /*input*/) {}

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FireEvent(Invoker& event);
  [[nodiscard]] engine::Vector3 Direction() const;

  bool postLoadRegistered_ = false;
};

void RegisterUISlideActivateClass();

}  // namespace game
