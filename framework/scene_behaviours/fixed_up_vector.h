#pragma once

#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace game {

// Pins its object's up axis after all per-frame steps: the shortest-arc turn from world up onto
// `upVector`, so any turn about that axis is dropped.
class FixedUpVector final : public engine::Behaviour {
 public:
  engine::Vector3 upVector{0.0f, 1.0f, 0.0f};

  void LateUpdate() override;
};

void RegisterFixedUpVectorClass();

}  // namespace game
