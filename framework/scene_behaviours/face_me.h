#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace game {

// An aid for placing objects while a scene is edited; the headless game always plays, so it only
// keeps its settings.
class FaceMe final : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  float distance = 50.0f;
  float setDistance = 50.0f;
  bool setNow = false;
};

void RegisterFaceMeClass();

}  // namespace game
