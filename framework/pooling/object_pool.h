#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The idle instances of one template, on a pool object under the pool manager. Idle instances are
// inactive children of the pool object at local position zero, reused first in, first out. The pool
// never shrinks: every instance it made stays its property for the run.
class ObjectPool final : public engine::Behaviour {
 public:
  // Scene data (pools authored in advance for the pre-allocation step).
  engine::Ref<engine::GameObject> preAllocateTemplate;
  std::int32_t preAllocateCount = 0;
  // Whether the level-end sweep reclaims this pool's live instances.
  bool reclaimOnPoolDisable = true;
  engine::Ref<engine::GameObject> poolTemplate;
  // Warn, in development builds, whenever the pool has to make an instance.
  bool warnOnPoolGrowth = false;
  engine::Vector3 spawnPosition{100.0f, 100.0f, -100.0f};

  std::int32_t warnNumber = 0;
  // Every instance ever made for this pool, pre-allocated and adopted ones included.
  std::int32_t instantiatedCount = 0;

  [[nodiscard]] engine::GameObject* PoolTemplate() const { return poolTemplate.Get(); }
  void SetPoolTemplate(const engine::GameObject* templ);
  [[nodiscard]] std::int32_t InstanciatedCount() const { return instantiatedCount; }
  // Idle instances in the queue (destroyed ones not yet dropped included).
  [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(count_); }
  // Instances made by pre-allocation that have never been handed out.
  [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& unused() const { return unused_; }

  // An instance at that world pose, active, under `parent` (none: a root object). Reuses the
  // oldest idle instance; a reused one receives "Start", a new one runs its first frame anyway.
  engine::GameObject* Instantiate(const engine::Vector3& position, const engine::Quaternion& rotation,
                                  engine::Transform* parent);
  // Takes an instance back: inactive, under the pool object, at the back of the queue.
  void Recycle(engine::GameObject* instance);
  void PreAllocate(const engine::GameObject* templ, std::int32_t count);
  void StartPreAllocate();
  // Adopts the instances authored as children of the pool object.
  void CollectPreCreatedChildren();
  // Pre-allocation from the post-load phase; nothing registers it.
  void OnPostLoad();

  void Awake() override;

 private:
  void PushBack(engine::GameObject* instance);
  engine::Ref<engine::GameObject> PopFront();
  [[nodiscard]] bool IsUnused(const engine::GameObject* instance) const;
  // A copy of the template at that pose with no parent; null without a template.
  engine::GameObject* CreateCopy(const engine::Vector3& position, const engine::Quaternion& rotation) const;

  // First in, first out, as a ring over `ring_` (its size a power of two once in use), so a steady
  // cycle of take and give back allocates nothing.
  std::vector<engine::Ref<engine::GameObject>> ring_;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  std::vector<engine::Ref<engine::GameObject>> unused_;
};

void RegisterObjectPoolClass();

}  // namespace game
