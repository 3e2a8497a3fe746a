#pragma once

#include "engine/core/component.h"
#include "engine/core/math_types.h"

namespace engine {

// A lens flare. Headless, only its values are kept.
class LensFlare final : public Behaviour {
 public:
  float brightness = 1.0f;
  Color color = Color::White();
  float fadeSpeed = 3.0f;
};

}  // namespace engine
