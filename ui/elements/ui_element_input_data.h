#pragma once

#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "framework/input/input_data.h"

namespace engine {
class Camera;
}

namespace game {

// A touch as the UI saw it: the input manager's record of the touch, the UI camera through which
// an element was hit and the world point of the hit. The argument of the UI input messages; the
// UI element manager lends one shared record to every message, refilled before each use, so a
// receiver copies what it keeps and may set `processed` to claim the touch.
class UIElementInputData : public InputData {
 public:
  UIElementInputData() = default;
  UIElementInputData(const UIElementInputData& other) = default;
  UIElementInputData& operator=(const UIElementInputData& other) = default;
  UIElementInputData(const InputData& input, engine::Camera* camera, const engine::Vector3& point) {
    Initialise(input, camera, point);
  }

  using InputData::Initialise;
  // Every field, those of the input record included (`processed` and `valid` too).
  void Initialise(const UIElementInputData& other) { *this = other; }
  // The input record's fields, then the camera and the point.
  void Initialise(const InputData& input, engine::Camera* camera, const engine::Vector3& point);

  engine::Ref<engine::Camera> cam;
  engine::Vector3 worldPoint{0.0f};
};

void RegisterUIElementInputDataRecord();

}  // namespace game
