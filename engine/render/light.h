#pragma once

#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace engine {

enum class LightType : int { Spot = 0, Directional = 1, Point = 2, Area = 3 };

// A light. Headless, only its values are kept for game code and clips to read and write.
class Light final : public Behaviour {
 public:
  LightType type = LightType::Point;
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;
  LayerMask cullingMask{-1};
};

}  // namespace engine
