#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class BlinkerParameters;
class FollowRotationXYZ;
class FollowXYZ;
class Health;

// Ties a motorbike to its rider: the rider's deaths reach the bike, which then tips over, blinks
// out and takes no more damage. The engine sound follows an animated switch.
class BikeRider final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> rider;
  engine::Ref<FollowRotationXYZ> followRotation;
  engine::Ref<FollowXYZ> followPosition;
  std::vector<engine::Ref<engine::Behaviour>> disableBehaviours;
  engine::Ref<engine::Rigidbody> rigidbodyNode;
  engine::Ref<BlinkerParameters> blinkerParameters;
  engine::Ref<engine::AudioSource> audioSource;
  // Its animated local x switches the engine sound: on above 0.5.
  engine::Ref<engine::Transform> audioEnabledHack;
  engine::Ref<Health> health;  // the bike's own, found at creation

  void OnKill(bool killed);

  void Awake() override;
  void Update() override;
};

void RegisterBikeRiderClass();

}  // namespace game
