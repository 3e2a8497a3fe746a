#pragma once

#include "engine/core/component.h"

namespace game {

// Settings only: the aspect range a camera was authored for.
class ClampCameraAspect final : public engine::Behaviour {
 public:
  float maxAspect = 1.7777778f;
  float minAspect = 1.25f;
};

void RegisterClampCameraAspectClass();

}  // namespace game
