#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "hero/combat/shootable.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class StatCounter;

// An enemy's hat as a target of its own. Once its hit points are gone it falls off (it gets a
// rigid body and goes under the enemy's root), is thrown at a random speed, counted, announced
// and blinks out; a hat falls at most once. Every hit also counts as a plain hit on the enemy,
// as a hat hit.
class CharlieHatShot final : public Shootable {
 public:
  // Scene data.
  engine::Ref<engine::Transform> charlieRoot;
  engine::Ref<StatCounter> hatCounter;  // on the unique tag "HatCounter", found in the first frame
  engine::Ref<engine::GameObject> hatShotAwardMessage;
  bool hatShotAwardMessageOn = true;
  engine::Vector3 randomVelocityMin{0.0f};
  engine::Vector3 randomVelocityMax{0.0f};
  std::int32_t initialVelocityScaleMin = 0;
  float health = 1.0f;
  std::int32_t mass = 5;
  bool dropOnDeath = false;
  bool awardGraveRobberOnShot = false;
  std::string achievementID;

  // The hat has a rigid body.
  [[nodiscard]] bool Dropped() const;
  void Drop();
  void Shot(OnShotParameters& parameters) override;

  void Start() override;

 private:
  void KnockOff(const OnShotParameters& parameters);
};

void RegisterCharlieHatShotClass();

}  // namespace game
