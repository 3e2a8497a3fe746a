/*
 * Tests each touch-down against a viewport rectangle fixed at start, and has UIElementManager
 * ignore the element for touches on the wrong side.
 */
#include "ui/controls/ui_screen_activate_zone.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "ui/elements/ui_element_input_data.h"
#include "ui/elements/ui_element_manager.h"

namespace game {

void UIScreenActivateZone::Start() {
  // The tested point has z 0, so a depth from -1 to 1 leaves x and y to decide. Corners changed
  // after this need new bounds to take effect.
  activateZoneMin.z = -1.0f;
  activateZoneMax.z = 1.0f;
  testBounds = engine::Aabb::FromMinMax(activateZoneMin, activateZoneMax);
  uiElement = engine::Ref<UIElement>(GetComponent<UIElement>());
}

void UIScreenActivateZone::OnInputDown(UIElementInputData* input) {
  if (!enabled() || !input) return;
  const engine::Camera* camera = input->cam.Get();
  if (!camera) return;
  const engine::Vector3 v = camera->ScreenToViewportPoint(input->position);
  const bool inside = testBounds.Contains({v.x, v.y, 0.0f});
  // With the default corners, viewport point (1.2, 0.5) is outside and gets ignored when
  // activateInside is true.
  if (inside != activateInside) UIElementManager::IgnoreUIElement(uiElement.Get(), input);
}

void RegisterUIScreenActivateZoneClass() {
  engine::ClassDB::Class<UIScreenActivateZone, engine::Behaviour>("UIScreenActivateZone")
      .Field("activateZoneMin", &UIScreenActivateZone::activateZoneMin)
      .Field("activateZoneMax", &UIScreenActivateZone::activateZoneMax)
      .Field("activateInside", &UIScreenActivateZone::activateInside)
      .Field("uiElement", &UIScreenActivateZone::uiElement)
      .Method("OnInputDown", &UIScreenActivateZone::OnInputDown);
}

}  // namespace game
