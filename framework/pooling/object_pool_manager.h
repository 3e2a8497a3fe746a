#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ObjectPool;

// The one object pool of the run, on a persistent manager object. It keeps one ObjectPool per
// template, made the first time the template is asked for, hands reused instances out under the
// dynamic bin and takes them back on request or, for the pools that reclaim, in one sweep before
// every level load. With pooling switched off the same calls create and destroy plainly.
//
// Templates and instances are told apart by identity; a destroyed object counts as missing.
class ObjectPoolManager final : public engine::Behaviour {
 public:
  // Scene data.
  // Extra pool objects for the pre-allocation step.
  std::vector<engine::Ref<engine::GameObject>> objectPoolTemplates;
  // Switches on the diagnostic log lines.
  bool debugPoolManager = false;
  // Whether a template without a pool gets one when it is first asked for.
  bool createNewPoolsAtRunTime = true;
  // Warn when an instance is made without a pool.
  bool warnOnNoPool = false;

  // The parent of every reused instance handed out: the object tagged "DynamicBin", looked up
  // when the manager is created.
  engine::Ref<engine::Transform> dynamicBin;

  ObjectPoolManager();
  ~ObjectPoolManager() override;

  // The live manager, or null (also once the application is closing).
  [[nodiscard]] static ObjectPoolManager* instance();
  [[nodiscard]] static bool InstanceExists() { return instance() != nullptr; }
  [[nodiscard]] static bool applicationClosing();
  // The pooling switch; nothing in the game changes it.
  [[nodiscard]] static bool enablePooling();
  static void SetEnablePooling(bool enable);

  // An instance of the template at that world pose, active, or null. The caller owns it until it
  // gives it back with DestroyPooled.
  static engine::GameObject* InstantiatePooled(const engine::GameObject* templ, const engine::Vector3& position,
                                               const engine::Quaternion& rotation);
  // Gives an instance back at once; nothing without a manager.
  static void DestroyPooled(engine::GameObject* object);
  // The same after `delay` seconds of game time. The wait is not cancelled when the instance
  // comes back or goes out again meanwhile.
  static void DestroyPooled(engine::GameObject* object, float delay);
  // The level-end sweep: every handed-out instance of a reclaiming pool is sent
  // "OnEndOfLevelAutoPool" and, when it was and stays active, given back.
  static void EndOfLevelAutoPool();
  // Idle instances of the template's pool, and instances it ever made; 0 without a pool.
  [[nodiscard]] static std::int32_t GetAvailableCount(const engine::GameObject* templ);
  [[nodiscard]] static std::int32_t GetAllocatedCount(const engine::GameObject* templ);
  static void PreAllocatePool(const engine::GameObject* templ, std::int32_t count);
  static void AddPool(ObjectPool* pool, const engine::GameObject* templ);

  // The pool serving a template, or null.
  [[nodiscard]] ObjectPool* FindPool(const engine::GameObject* templ) const;
  // The pool an instance that is out belongs to, or null when the instance is not out.
  [[nodiscard]] ObjectPool* PoolOf(const engine::GameObject* object) const;
  // Instances handed out and not given back.
  [[nodiscard]] std::size_t HandedOutCount() const { return instance2pool_.size(); }

  // Pre-allocation from the post-load phase; nothing registers it.
  void OnPostLoad();
  // Makes a copy, under the manager, of every pool object of the resource folder and of
  // `objectPoolTemplates`, skipping authored pools whose template has a pool already.
  void InstantiateObjectPools(std::string_view folder);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  struct Handout {
    engine::Ref<ObjectPool> pool;
    std::uint64_t order = 0;  // when it went out, so that the sweep walks in hand-out order
  };
  using Key = std::uint64_t;
  struct KeyHash {
    std::size_t operator()(Key k) const noexcept { return std::hash<Key>{}(k); }
  };

  [[nodiscard]] static Key KeyOf(engine::ObjectId id) {
    return (static_cast<Key>(id.index) << 32) | id.generation;
  }
  [[nodiscard]] static Key KeyOf(const engine::Object* object) { return KeyOf(object->GetObjectId()); }
  engine::GameObject* InternalCreate(const engine::GameObject* templ, const engine::Vector3& position,
                                     const engine::Quaternion& rotation);
  void InternalDestroy(engine::GameObject* object);
  void InternalEndOfLevelAutoPool();
  ObjectPool* CreatePool(const engine::GameObject* templ);
  engine::Routine DestroyAfter(engine::Ref<engine::GameObject> object, float delay);

  std::unordered_map<Key, engine::Ref<ObjectPool>, KeyHash> template2pool_;
  // Map nodes come from a pool resource: a steady cycle of take and give back reuses freed nodes.
  std::pmr::unsynchronized_pool_resource nodes_;
  std::pmr::unordered_map<Key, Handout, KeyHash> instance2pool_{&nodes_};
  std::uint64_t handouts_ = 0;
};

void RegisterObjectPoolManagerClass();

}  // namespace game
