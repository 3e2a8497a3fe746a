/*
 * Serves pooled instances through one live manager, which maps templates to pools and handed-out
 * instances to the pools they came from. InstantiatePooled finds or creates the pool and records
 * the instance it returns; DestroyPooled removes that record and passes the instance back to its
 * pool. The end-of-level sweep walks the same records in hand-out order. The manager reference,
 * the closing flag and the pooling switch are static and start afresh with each world reset.
 */
#include "framework/pooling/object_pool_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "framework/pooling/object_pool.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Log;
using engine::Ref;

const engine::Name kOnEndOfLevelAutoPool("OnEndOfLevelAutoPool");

struct Statics {
  Ref<ObjectPoolManager> internalInstance;
  bool applicationClosing = false;
  bool enablePooling = true;
};

Statics g_statics;
engine::ResetOnWorld reset([] { g_statics = Statics{}; });

}  // namespace

ObjectPoolManager::ObjectPoolManager() = default;
ObjectPoolManager::~ObjectPoolManager() = default;

ObjectPoolManager* ObjectPoolManager::instance() {
  if (g_statics.applicationClosing) return nullptr;
  return Live(g_statics.internalInstance);
}

bool ObjectPoolManager::applicationClosing() { return g_statics.applicationClosing; }
bool ObjectPoolManager::enablePooling() { return g_statics.enablePooling; }
void ObjectPoolManager::SetEnablePooling(bool enable) { g_statics.enablePooling = enable; }

void ObjectPoolManager::Awake() {
  if (instance()) {
    // The first manager of the run stays. Marked now (no hook, message or search reaches the
    // object from here on), freed at the end of the frame: the engine cannot yet free an object
    // from inside its own creation hook.
    gameObject()->world().Destroy(gameObject());
    return;
  }
  g_statics.internalInstance = Ref<ObjectPoolManager>(this);
  template2pool_.clear();
  instance2pool_.clear();
  // The lookup happens once. Without a tagged object dynamicBin stays empty, and reused instances
  // are then handed out as root objects.
  GameObject* bin = CachedUniqueTagObjectMap::GetObject("DynamicBin");
  dynamicBin = bin ? Ref<engine::Transform>(bin->transform()) : Ref<engine::Transform>();
}

void ObjectPoolManager::OnDestroy() {
  // A duplicate manager destroyed by Awake also gets here; the comparison keeps it from clearing
  // the reference to the manager that stays.
  if (g_statics.internalInstance == this) g_statics.internalInstance.Reset();
}

void ObjectPoolManager::OnApplicationQuit() {
  g_statics.internalInstance.Reset();
  // From here on instance() returns null even if a manager is still alive, so give-backs during
  // shutdown do nothing and pooled requests return null with an error.
  g_statics.applicationClosing = true;
}

GameObject* ObjectPoolManager::InstantiatePooled(const GameObject* templ, const engine::Vector3& position,
                                                 const engine::Quaternion& rotation) {
  // With pooling off no manager is needed: the template's own world makes the copy, and nothing is
  // recorded.
  if (!g_statics.enablePooling) {
    if (!IsLive(templ)) {
      Log::Error("ObjectPoolManager.InstantiatePooled(): Could not create instance because the template is missing.");
      return nullptr;
    }
    return templ->world().Instantiate(*templ, position, rotation);
  }
  ObjectPoolManager* manager = instance();
  if (!manager) {
    Log::Error("ObjectPoolManager.Instantiate(): Could not create instance because ObjectPoolManager is null.");
    return nullptr;
  }
  return manager->InternalCreate(templ, position, rotation);
}

GameObject* ObjectPoolManager::InternalCreate(const GameObject* templ, const engine::Vector3& position,
                                              const engine::Quaternion& rotation) {
  // A missing template would otherwise key a pool of nothing.
  if (!IsLive(templ)) {
    Log::Error("ObjectPoolManager.InstantiatePooled(): Could not create instance because the template is missing.");
    return nullptr;
  }
  ObjectPool* pool = FindPool(templ);
  if (!pool) {
    if (!createNewPoolsAtRunTime) {
      if (warnOnNoPool)
        Log::Warning("ObjectPoolManager.InternalCreate(): Creating non pooled object. {}", templ->name());
      // This copy gets no entry in instance2pool_, so a later DestroyPooled sets it aside inactive
      // instead of queueing it for reuse.
      return gameObject()->world().Instantiate(*templ, position, rotation);
    }
    pool = CreatePool(templ);
  }
  engine::Transform* bin = Live(dynamicBin);
  GameObject* made = pool->Instantiate(position, rotation, bin);
  if (!made) return nullptr;
  // Each hand-out takes a higher number, starting at 1. If A goes out as 1 and B as 2, and A comes
  // back and goes out again as 3, the sweep visits B before A.
  instance2pool_[KeyOf(made)] = Handout{Ref<ObjectPool>(pool), ++handouts_};
  return made;
}

ObjectPool* ObjectPoolManager::CreatePool(const GameObject* templ) {
  if (debugPoolManager) Log::Info("ObjectPoolManager.CreatePool() pool created for {}", templ->name());
  GameObject* poolObject = gameObject()->world().CreateGameObject(templ->name() + " Pool");
  poolObject->transform()->SetParent(transform(), true);
  auto* pool = poolObject->AddComponent<ObjectPool>();
  // A pool made here has no preAllocateTemplate for its Awake to adopt, so the template must be
  // set by hand. The map entry written next also replaces one whose pool has been destroyed, which
  // FindPool reports as null.
  pool->SetPoolTemplate(templ);
  template2pool_[KeyOf(templ)] = Ref<ObjectPool>(pool);
  return pool;
}

ObjectPool* ObjectPoolManager::FindPool(const GameObject* templ) const {
  if (!templ) return nullptr;
  auto it = template2pool_.find(KeyOf(templ));
  return it == template2pool_.end() ? nullptr : Live(it->second);
}

ObjectPool* ObjectPoolManager::PoolOf(const GameObject* object) const {
  if (!object) return nullptr;
  auto it = instance2pool_.find(KeyOf(object));
  return it == instance2pool_.end() ? nullptr : Live(it->second.pool);
}

void ObjectPoolManager::DestroyPooled(GameObject* object) {
  ObjectPoolManager* manager = instance();
  if (!manager || !IsLive(object)) return;
  if (!g_statics.enablePooling) {
    object->world().Destroy(object);
    return;
  }
  manager->InternalDestroy(object);
}

void ObjectPoolManager::InternalDestroy(GameObject* object) {
  auto it = instance2pool_.find(KeyOf(object));
  ObjectPool* pool = it == instance2pool_.end() ? nullptr : Live(it->second.pool);
  // The entry goes before the pool takes the object, and also when its pool no longer exists. A
  // second give-back then finds no entry and follows the set-aside path below.
  if (it != instance2pool_.end()) instance2pool_.erase(it);
  if (pool) {
    if (debugPoolManager) Log::Info("Recyling object {}", object->name());
    pool->Recycle(object);
    return;
  }
  // Not handed out by a pool (or given back already): set aside, not destroyed.
  if (debugPoolManager)
    Log::Error("ObjectPoolManager.InternalDestroy(): Destroying non-pooled object {}.", object->name());
  object->transform()->SetParent(nullptr, true);
  object->SetActive(false);
}

void ObjectPoolManager::DestroyPooled(GameObject* object, float delay) {
  ObjectPoolManager* manager = instance();
  if (!manager) return;
  if (delay <= 0.0f) {
    DestroyPooled(object);
    return;
  }
  // The coroutine holds a Ref rather than a raw pointer because the object may be destroyed during
  // the wait. DestroyPooled checks the manager and the object afresh when the delay is over.
  manager->StartCoroutine(manager->DestroyAfter(Ref<GameObject>(object), delay));
}

engine::Routine ObjectPoolManager::DestroyAfter(Ref<GameObject> object, float delay) {
  co_await engine::WaitForSeconds(delay);
  DestroyPooled(object.Get());
}

void ObjectPoolManager::EndOfLevelAutoPool() {
  // The headless engine is always playing while a world exists.
  ObjectPoolManager* manager = instance();
  if (!manager || g_statics.applicationClosing || !engine::World::Current()) return;
  manager->InternalEndOfLevelAutoPool();
}

void ObjectPoolManager::InternalEndOfLevelAutoPool() {
  // A snapshot: the receivers and the give-back change the map while the sweep runs.
  std::vector<std::pair<std::uint64_t, Ref<GameObject>>> snapshot;
  snapshot.reserve(instance2pool_.size());
  for (const auto& [key, handout] : instance2pool_) {
    // This undoes KeyOf: the index sits in the high 32 bits and the generation in the low ones.
    // Index 5 with generation 2 gives the key 21474836482, which splits back into 5 and 2.
    const engine::ObjectId id{static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)};
    snapshot.emplace_back(handout.order, Ref<GameObject>::FromId(id));
  }
  // The hash map iterates in no useful order, so the hand-out number decides the order in which
  // receivers are called.
  std::sort(snapshot.begin(), snapshot.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [order, ref] : snapshot) {
    GameObject* object = Live(ref);
    if (!object) {
      // Gone with its scene: skipped from now on.
      if (!ref.Get()) instance2pool_.erase(KeyOf(ref.id()));
      continue;
    }
    // The map is searched again because a receiver called earlier in this sweep may have given
    // this object back.
    auto it = instance2pool_.find(KeyOf(object));
    if (it == instance2pool_.end()) continue;
    ObjectPool* pool = Live(it->second.pool);
    if (!pool || !pool->reclaimOnPoolDisable) continue;

    const bool wasActive = object->activeSelf();
    // Detached and active, so that it can receive the message.
    object->transform()->SetParent(nullptr, true);
    object->SetActive(true);
    object->SendMessage(kOnEndOfLevelAutoPool, engine::SendMessageOptions::DontRequireReceiver);
    // The receiver may destroy the object, so it must not be touched before this test.
    if (!IsLive(object)) continue;
    // Only an object that was active before and after the message is given back below. One that
    // began inactive, or that its receiver switched off, ends inactive and keeps its entry unless
    // the receiver gave it back itself, in which case it is not recycled a second time.
    if (!(wasActive && object->activeSelf())) object->SetActive(false);
    if (object->activeSelf()) DestroyPooled(object);
  }
}

std::int32_t ObjectPoolManager::GetAvailableCount(const GameObject* templ) {
  if (!g_statics.enablePooling) return 0;
  ObjectPoolManager* manager = instance();
  if (!manager) {
    Log::Error("ObjectPoolManager.GetAvailableCount(): Could not get available count because ObjectPoolManager is null.");
    return 0;
  }
  ObjectPool* pool = manager->FindPool(templ);
  return pool ? pool->Count() : 0;
}

std::int32_t ObjectPoolManager::GetAllocatedCount(const GameObject* templ) {
  // While pooling is off this reports 0 even if pools made earlier still hold instances.
  if (!g_statics.enablePooling) return 0;
  ObjectPoolManager* manager = instance();
  if (!manager) {
    Log::Error("ObjectPoolManager.GetAllocatedCount(): Could not get allocated count because ObjectPoolManager is null.");
    return 0;
  }
  ObjectPool* pool = manager->FindPool(templ);
  return pool ? pool->InstanciatedCount() : 0;
}

void ObjectPoolManager::PreAllocatePool(const GameObject* templ, std::int32_t count) {
  if (!g_statics.enablePooling) return;
  ObjectPoolManager* manager = instance();
  if (!manager) {
    Log::Error("ObjectPoolManager.PreAllocatePool(): Could not pre allocate because ObjectPoolManager is null.");
    return;
  }
  if (!IsLive(templ)) return;
  ObjectPool* pool = manager->FindPool(templ);
  if (!pool) pool = manager->CreatePool(templ);
  // A pool registered through AddPool can sit anywhere in the scene, so it is brought under the
  // manager before it is filled.
  pool->transform()->SetParent(manager->transform(), true);
  pool->transform()->SetLocalPosition(engine::Vector3(0.0f));
  pool->PreAllocate(templ, count);
}

void ObjectPoolManager::AddPool(ObjectPool* pool, const GameObject* templ) {
  ObjectPoolManager* manager = instance();
  if (!manager || !IsLive(pool) || !IsLive(templ)) return;
  // This replaces any pool already registered for the template. Instances handed out by the
  // replaced pool still return to it, because their entries name the pool and not the template.
  manager->template2pool_[KeyOf(templ)] = Ref<ObjectPool>(pool);
}

void ObjectPoolManager::OnPostLoad() { InstantiateObjectPools("ObjectPools"); }

void ObjectPoolManager::InstantiateObjectPools(std::string_view folder) {
  std::vector<GameObject*> gathered;
  auto gather = [&gathered](GameObject* templ) {
    if (IsLive(templ) && std::find(gathered.begin(), gathered.end(), templ) == gathered.end())
      gathered.push_back(templ);
  };
  // Resources that are not game objects become null in the cast and are dropped by gather, which
  // also keeps only the first occurrence of a template found in both sources.
  for (engine::Object* resource : engine::Resources::LoadAll(folder)) gather(dynamic_cast<GameObject*>(resource));
  for (const Ref<GameObject>& templ : objectPoolTemplates) gather(Live(templ));

  engine::World& world = gameObject()->world();
  for (GameObject* templ : gathered) {
    // An authored pool whose template is served already is not made twice.
    if (const auto* authored = templ->GetComponent<ObjectPool>()) {
      // A pool object that names no live template cannot be matched against existing pools, so it
      // is copied on every call.
      const GameObject* served = Live(authored->preAllocateTemplate);
      if (served && FindPool(served)) continue;
    }
    GameObject* copy = world.Instantiate(*templ, transform()->position(), transform()->rotation());
    copy->transform()->SetParent(transform(), true);
  }
}

void RegisterObjectPoolManagerClass() {
  engine::ClassDB::Class<ObjectPoolManager, engine::Behaviour>("ObjectPoolManager")
      .Field("objectPoolTemplates", &ObjectPoolManager::objectPoolTemplates)
      .Field("debugPoolManager", &ObjectPoolManager::debugPoolManager)
      .Field("createNewPoolsAtRunTime", &ObjectPoolManager::createNewPoolsAtRunTime)
      .Field("warnOnNoPool", &ObjectPoolManager::warnOnNoPool)
      .Method("OnPostLoad", &ObjectPoolManager::OnPostLoad);
}

}  // namespace game
