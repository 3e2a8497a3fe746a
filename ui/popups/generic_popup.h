#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "ui/menus/menu_transition_types.h"

namespace engine {
class GameObject;
class Renderer;
class TextMesh;
}  // namespace engine

namespace game {

// The one reusable message box: a menu on the popup stack with an info text, up to two captioned
// buttons that run callbacks, an optional cancel button and an optional spinning loading icon.
// Callers open it by name, fill it and forget it; once dismissed it takes itself off the popup
// stack as soon as it is the popup on top.
class GenericPopup final : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  // The width the info text is fitted to, in world units.
  static constexpr float kInfoWidth = 2.6f;
  // Degrees about z per second of real time.
  static constexpr float kIconDegreesPerSecond = -360.0f * 0.333f;

  // Scene data.
  engine::Ref<engine::TextMesh> info;
  engine::Ref<engine::TextMesh> leftText;
  engine::Ref<engine::TextMesh> rightText;
  engine::Ref<engine::GameObject> leftButton;
  engine::Ref<engine::GameObject> rightButton;
  engine::Ref<engine::GameObject> dismissButton;
  engine::Ref<engine::GameObject> loadingIcon;

  // State.
  Action leftAction;
  Action rightAction;
  bool Dismissed = false;

  // Shows the popup menu of that name on the popup stack and answers the GenericPopup of the popup
  // that is current afterwards: null without a popup manager, or when the popup on top is not a
  // generic popup.
  [[nodiscard]] static GenericPopup* GetInstance(StackOptions stackOptions);
  [[nodiscard]] static GenericPopup* GetInstance(const std::string& name, StackOptions stackOptions);

  // A button is shown only with a caption; a hidden button keeps its earlier action.
  void Show(std::string_view infoText, std::string_view leftButtonText, Action leftButtonAction,
            std::string_view rightButtonText, Action rightButtonAction, bool showCancelButton, bool showLoadingIcon);
  void ShowPopupAndTranslate(std::string_view infoText);
  void ShowPopupAndTranslate(std::string_view infoText, std::string_view leftButtonText, Action leftButtonAction,
                             std::string_view rightButtonText, Action rightButtonAction, bool showCancelButton,
                             bool showLoadingIcon);

  // Bound to the buttons: each marks the popup dismissed before its action runs.
  void LeftPressed();
  void RightPressed();
  void Dismiss() { Dismissed = true; }

  // Centres the background's bounds on the world origin in x and y and puts the dismiss button,
  // when given, on the bounds' corner at centre plus extents.
  static void CenterPopup(engine::GameObject* popup, const engine::Renderer* backgroundRenderer,
                          engine::GameObject* dismissButton);

  void Update() override;
};

void RegisterGenericPopupClass();

}  // namespace game
