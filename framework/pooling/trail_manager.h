#pragma once

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace game {

// Takes trail objects from the pool under a chosen parent and, when a trail ends, leaves it in
// the dynamic bin until it has faded. At most one trail runs per manager. Driven by scene events.
class TrailManager final : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<engine::GameObject> trailTemplate;
  // The parent of the running trail; empty: the manager's own transform.
  engine::Ref<engine::Transform> trailParent;

  engine::Ref<engine::TrailRenderer> trailRenderer;
  engine::Ref<engine::GameObject> currentTrail;

  [[nodiscard]] engine::TrailRenderer* TrailRenderer() const;
  [[nodiscard]] bool HasTrail() const;

  // Ends the running trail and takes a new one at that world pose; null when disabled or without
  // a template.
  engine::GameObject* StartNewTrail(const engine::Vector3& position, const engine::Quaternion& rotation);
  // The same at the trail parent's world pose.
  engine::GameObject* StartNewTrail();
  // Leaves the running trail in the bin to fade, then back to the pool.
  void EndTrail();
  // Gives the running trail back at once.
  void KillTrail();

  void Awake() override;

 private:
  // Moves the running trail under the dynamic bin, keeping its world pose.
  void ParkInBin(engine::GameObject& trail) const;
  void Forget();
};

void RegisterTrailManagerClass();

}  // namespace game
