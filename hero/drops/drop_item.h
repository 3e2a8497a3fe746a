#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

struct OnDamagedParameters;

// Loot: when its owner dies, is rescued or is collected, drops one random template of a list
// with a chance, from the pool at its own position plus an offset. Subclasses decide otherwise
// what drops.
class DropItem : public engine::Behaviour {
 public:
  // Scene data.
  std::vector<engine::Ref<engine::GameObject>> dropObjects;
  float dropChance = 1.0f;
  bool dropOnDeath = false;
  bool dropOnRescued = false;
  bool dropOnPickedUp = false;
  // Game time between the trigger and the drop.
  float dropDelay = 0.0f;
  engine::Vector3 dropOffset{0.0f};
  // Dropped coins always collect themselves.
  bool autoPickupCoinsOverride = false;

  // From the killing hit: whether the dropped coins collect themselves.
  bool autoPickupCoins = false;

  // Triggers.
  void OnDamaged(OnDamagedParameters& parameters);
  void OnRescued();
  void OnPickedUp();

  // One drop decision; also the delayed call "Drop".
  virtual void Drop();
  // Spawns one template at the drop point; null (and a warning) without a template.
  engine::GameObject* Drop(const engine::GameObject* templ);

 protected:
  // The trigger's drop, after the delay when there is one.
  void ScheduleDrop();
};

void RegisterDropItemClass();

}  // namespace game
