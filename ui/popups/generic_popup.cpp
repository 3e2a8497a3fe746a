/*
 * Fills a message box, runs its button callbacks and takes it down again. GetInstance brings the
 * menu up on the popup stack, then Show sets the texts and buttons and clears Dismissed. A button
 * press does not close anything itself: it sets Dismissed and runs its callback. Update polls the
 * flag and asks UIPopupMananger to pop, which happens only while this popup is the current one, so
 * a box dismissed beneath another waits until it is on top.
 */
#include "ui/popups/generic_popup.h"

#include <cmath>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/time/time.h"
#include "framework/localisation/localisation_manager.h"
#include "framework/utilities/constants.h"
#include "ui/menus/ui_popup_mananger.h"
#include "ui/text/text_bounds_helper.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// A missing caption hides the button and leaves its action as it was.
void ShowButton(const engine::Ref<engine::GameObject>& button, const engine::Ref<engine::TextMesh>& caption,
                std::string_view text, GenericPopup::Action action, GenericPopup::Action& slot) {
  if (text.empty()) {
    SetActive(button, false);
    return;
  }
  SetActive(button, true);
  // A caption may come with an empty action: the slot is then empty, and a press only dismisses
  // the box.
  slot = std::move(action);
  if (engine::TextMesh* mesh = caption.Get()) mesh->text = std::string(text);
}

}  // namespace

GenericPopup* GenericPopup::GetInstance(StackOptions stackOptions) {
  return GetInstance(std::string(Constants::Popups::GenericPopup), stackOptions);
}

GenericPopup* GenericPopup::GetInstance(const std::string& name, StackOptions stackOptions) {
  return UIPopupMananger::ShowPopup<GenericPopup>(name, stackOptions);
}

void GenericPopup::Show(std::string_view infoText, std::string_view leftButtonText, Action leftButtonAction,
                        std::string_view rightButtonText, Action rightButtonAction, bool showCancelButton,
                        bool showLoadingIcon) {
  // The box is reused, so the flag may still be true from its last dismissal; left so, the next
  // Update would pop the box just opened.
  Dismissed = false;
  if (engine::TextMesh* mesh = info.Get()) mesh->text = TextBoundsHelper::GetTextInBounds(mesh, infoText, kInfoWidth);
  ShowButton(leftButton, leftText, leftButtonText, std::move(leftButtonAction), leftAction);
  ShowButton(rightButton, rightText, rightButtonText, std::move(rightButtonAction), rightAction);
  SetActive(loadingIcon, showLoadingIcon);
  SetActive(dismissButton, showCancelButton);
}

// With neither captions nor a cancel button the user has nothing to press, so the box stays until
// code calls Dismiss or pops it.
void GenericPopup::ShowPopupAndTranslate(std::string_view infoText) {
  ShowPopupAndTranslate(infoText, "", nullptr, "", nullptr, false, false);
}

void GenericPopup::ShowPopupAndTranslate(std::string_view infoText, std::string_view leftButtonText,
                                         Action leftButtonAction, std::string_view rightButtonText,
                                         Action rightButtonAction, bool showCancelButton, bool showLoadingIcon) {
  // An empty caption stays empty, so that its button stays hidden.
  auto translate = [](std::string_view text) {
    return text.empty() ? std::string() : LocalisationManager::GetLocalisedString(text);
  };
  // The translated strings are temporaries that live until Show returns. Show takes views of them,
  // and ShowButton copies each caption into its mesh before that.
  Show(translate(infoText), translate(leftButtonText), std::move(leftButtonAction), translate(rightButtonText),
       std::move(rightButtonAction), showCancelButton, showLoadingIcon);
}

void GenericPopup::LeftPressed() {
  // Set ahead of the callback, so that a value the callback itself gives Dismissed stands; in the
  // other order the press would overwrite it.
  Dismissed = true;
  if (leftAction) leftAction();
}

void GenericPopup::RightPressed() {
  Dismissed = true;
  if (rightAction) rightAction();
}

void GenericPopup::CenterPopup(engine::GameObject* popup, const engine::Renderer* backgroundRenderer,
                               engine::GameObject* dismissButton) {
  if (!popup || !backgroundRenderer) return;
  engine::Transform* transform = popup->transform();
  const engine::Aabb before = backgroundRenderer->bounds();
  engine::Vector3 position = transform->position();
  // Moves the popup by the offset of the background's centre, which need not be the popup's own
  // position. With the popup at (5, 2) and the centre at (3, 1), the popup goes to (2, 1) and a
  // background that moves with it is centred on (0, 0). The z position is kept.
  position.x -= before.center.x;
  position.y -= before.center.y;
  transform->SetPosition(position);
  if (!dismissButton) return;
  // Read again because the move has shifted the bounds; the earlier copy would put the button at
  // the old corner.
  const engine::Aabb after = backgroundRenderer->bounds();
  dismissButton->transform()->SetPosition(after.center + after.extents);
}

void GenericPopup::Update() {
  if (engine::GameObject* icon = loadingIcon.Get()) {
    // Set absolutely from real time, so the spin ignores the time scale and dropped frames.
    // Wrapped in double precision, so hours of running keep the angle exact.
    const auto angle =
        static_cast<float>(std::fmod(engine::Time::realtimeSinceStartupAsDouble() * kIconDegreesPerSecond, 360.0));
    // The std::fmod result keeps the sign of the negative speed, so the angle lies above -360 and
    // at most 0: after 10 seconds about -1198.8 degrees become -118.8.
    icon->transform()->SetEulerAngles(engine::Vector3(0.0f, 0.0f, angle));
  }
  // The flag stays set until the next Show. Repeated calls do no harm, since Dismiss ignores a
  // popup that is not current.
  if (Dismissed) UIPopupMananger::Dismiss(this);
}

void RegisterGenericPopupClass() {
  engine::ClassDB::Class<GenericPopup, engine::Behaviour>("GenericPopup")
      .Field("info", &GenericPopup::info)
      .Field("leftText", &GenericPopup::leftText)
      .Field("rightText", &GenericPopup::rightText)
      .Field("leftButton", &GenericPopup::leftButton)
      .Field("rightButton", &GenericPopup::rightButton)
      .Field("dismissButton", &GenericPopup::dismissButton)
      .Field("loadingIcon", &GenericPopup::loadingIcon)
      .Field("Dismissed", &GenericPopup::Dismissed)
      .Method("LeftPressed", &GenericPopup::LeftPressed)
      .Method("RightPressed", &GenericPopup::RightPressed)
      .Method("Dismiss", &GenericPopup::Dismiss);
}

}  // namespace game
