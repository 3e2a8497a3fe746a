#pragma once

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/render/aabb.h"
#include "ui/elements/ui_element.h"

namespace game {

class UIElementInputData;

// Restricts its element to a rectangle of the screen in viewport units: a touch that goes down
// outside it (inside it, when so set) is handed to whatever lies behind the element.
class UIScreenActivateZone final : public engine::Behaviour {
 public:
  engine::Vector3 activateZoneMin{0.0f};
  engine::Vector3 activateZoneMax{1.0f};
  bool activateInside = true;
  engine::Ref<UIElement> uiElement;  // the element on its own object, taken in the first frame
  engine::Aabb testBounds;

  void OnInputDown(UIElementInputData* input);

  void Start() override;
};

void RegisterUIScreenActivateZoneClass();

}  // namespace game
