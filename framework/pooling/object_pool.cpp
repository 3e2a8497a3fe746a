/*
 * Keeps idle copies of one template in a growing ring and lends them out oldest first. Instantiate
 * takes from the ring, or copies the template when no usable entry is left; Recycle deactivates an
 * instance, hangs it under the pool object and queues it again. Pre-allocation and the adoption of
 * authored children both end in Recycle, and they list their instances in unused_, which lets
 * Instantiate tell a first activation from a reuse.
 */
#include "framework/pooling/object_pool.h"

#include <algorithm>
#include <string>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/services/platform.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Log;
using engine::Ref;

const engine::Name kStart("Start");
const engine::Name kOnPreAllocate("OnPreAllocate");

bool GrowthWarnings(const ObjectPool& pool) { return pool.warnOnPoolGrowth && engine::Platform::isDebugBuild(); }

}  // namespace

void ObjectPool::SetPoolTemplate(const GameObject* templ) { poolTemplate = Ref<GameObject>(templ); }

void ObjectPool::Awake() {
  // A live preAllocateTemplate overrides poolTemplate; otherwise the pool keeps whatever
  // poolTemplate already holds.
  if (IsLive(preAllocateTemplate.Get())) poolTemplate = preAllocateTemplate;
}

void ObjectPool::PushBack(GameObject* instance) {
  if (count_ == ring_.size()) {
    // Grow, unrolling the ring so that the oldest entry comes first again.
    std::vector<Ref<GameObject>> grown(ring_.empty() ? 8 : ring_.size() * 2);
    // The size goes 8, 16, 32 and so on, so masking with size - 1 wraps like a modulo. With 8 full
    // slots and head_ at 3, slots 3 to 7 move to 0 to 4 and slots 0 to 2 move to 5 to 7.
    for (std::size_t i = 0; i < count_; ++i) grown[i] = ring_[(head_ + i) & (ring_.size() - 1)];
    ring_.swap(grown);
    head_ = 0;
  }
  ring_[(head_ + count_) & (ring_.size() - 1)] = Ref<GameObject>(instance);
  ++count_;
}

// The caller must make sure that count_ is above zero. The slot is emptied so that the ring holds
// no reference to an instance that has left it.
Ref<GameObject> ObjectPool::PopFront() {
  Ref<GameObject> front = ring_[head_];
  ring_[head_].Reset();
  head_ = (head_ + 1) & (ring_.size() - 1);
  --count_;
  return front;
}

bool ObjectPool::IsUnused(const GameObject* instance) const {
  return std::find(unused_.begin(), unused_.end(), instance) != unused_.end();
}

GameObject* ObjectPool::CreateCopy(const engine::Vector3& position, const engine::Quaternion& rotation) const {
  const GameObject* templ = poolTemplate.Get();
  if (!IsLive(templ)) return nullptr;
  return templ->world().Instantiate(*templ, position, rotation);
}

GameObject* ObjectPool::Instantiate(const engine::Vector3& position, const engine::Quaternion& rotation,
                                    engine::Transform* parent) {
  const GameObject* templ = poolTemplate.Get();
  const std::string& templName = templ ? templ->name() : gameObject()->name();
  if (count_ == 0) {
    if (!IsLive(templ)) return nullptr;
    ++instantiatedCount;
    if (GrowthWarnings(*this)) {
      ++warnNumber;
      Log::Warning(
          "ObjectPool.Instanciate(): Not enough objects in the pool. Allocating new object {} instanciatedCount {} "
          "warning {}.",
          templName, instantiatedCount, warnNumber);
    }
    // A new instance stays where it was made: the engine runs its first frame anyway.
    GameObject* copy = CreateCopy(position, rotation);
    // The counter was raised above, so the suffix is the new total: after five pre-allocated
    // instances the first one made here ends in 6.
    copy->SetName(copy->name() + std::to_string(instantiatedCount));
    return copy;
  }

  GameObject* instance = nullptr;
  // Entries destroyed while idle are dropped here without lowering instantiatedCount. A queue of
  // dead, dead, live takes three pops and yields the third.
  while (count_ > 0 && !instance) {
    GameObject* front = PopFront().Get();
    if (IsLive(front)) instance = front;
  }
  if (!instance) {
    Log::Error("ObjectPool.Instanciate(): One or more null object got into this pool. pool name: {}",
               gameObject()->name());
    if (GrowthWarnings(*this)) {
      ++warnNumber;
      Log::Warning("ObjectPool.Instanciate(): Not enough objects in the pool. Allocating new object {} number {}.",
                   templName, warnNumber);
    }
    if (!IsLive(templ)) return nullptr;
    ++instantiatedCount;
    instance = CreateCopy(position, rotation);
  }

  instance->transform()->SetParent(parent, true);
  // The pose is set after the parent and before the activation, so code that the activation runs
  // already finds the instance in its final place.
  instance->transform()->SetPositionAndRotation(position, rotation);
  instance->SetActive(true);
  if (auto it = std::find(unused_.begin(), unused_.end(), instance); it != unused_.end()) {
    // Never active before: this activation gives it its first frame.
    unused_.erase(it);
  } else if (IsLive(instance)) {
    // The activation can run code that destroys the instance, hence the liveness test before this
    // message and again before the return.
    instance->SendMessage(kStart, engine::SendMessageOptions::DontRequireReceiver);
  }
  return IsLive(instance) ? instance : nullptr;
}

void ObjectPool::Recycle(GameObject* instance) {
  if (!IsLive(instance)) return;
  // An idle instance is recognised by its parent, which keeps it from entering the ring twice.
  // Code that adopts a child of the pool object must therefore detach it before calling Recycle.
  if (instance->transform()->parent() == transform()) {
    Log::Warning("This object is already recycled. Game object name: {}.", instance->name());
    return;
  }
  instance->SetActive(false);
  instance->transform()->SetParent(transform(), true);
  instance->transform()->SetLocalPosition(engine::Vector3(0.0f));
  PushBack(instance);
}

// The count is a target for the pool's total, not a number to add: with 3 instances made and a
// count of 10, seven more are created. A count at or below the total does nothing.
void ObjectPool::PreAllocate(const GameObject* templ, std::int32_t count) {
  while (instantiatedCount < count && IsLive(templ)) {
    ++instantiatedCount;
    GameObject* copy = templ->world().Instantiate(*templ, spawnPosition, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    copy->SendMessage(kOnPreAllocate, engine::SendMessageOptions::DontRequireReceiver);
    unused_.push_back(Ref<GameObject>(copy));
    Recycle(copy);
  }
}

void ObjectPool::StartPreAllocate() {
  const GameObject* templ = preAllocateTemplate.Get();
  // The pool is registered first so that PreAllocatePool below finds this one instead of creating
  // another. Authored children are adopted before the comparison and count towards the target: 4
  // of them with a preAllocateCount of 10 leave 6 copies to make.
  if (IsLive(templ)) ObjectPoolManager::AddPool(this, templ);
  CollectPreCreatedChildren();
  if (instantiatedCount < preAllocateCount && IsLive(templ)) ObjectPoolManager::PreAllocatePool(templ, preAllocateCount);
}

void ObjectPool::CollectPreCreatedChildren() {
  // The children are copied into a list first, because detaching and recycling them changes the
  // child list being read.
  std::vector<Ref<GameObject>> children;
  for (engine::Transform* child : transform()->children()) children.emplace_back(child->gameObject());
  for (const Ref<GameObject>& ref : children) {
    GameObject* child = ref.Get();
    // Children still listed as unused were counted already, so calling this again does not adopt
    // them twice.
    if (!IsLive(child) || IsUnused(child)) continue;
    child->transform()->SetParent(nullptr, true);
    child->SetActive(true);
    child->SendMessage(kOnPreAllocate, engine::SendMessageOptions::DontRequireReceiver);
    ++instantiatedCount;
    unused_.push_back(ref);
    Recycle(child);
  }
}

void ObjectPool::OnPostLoad() {
  StartPreAllocate();
  InitialisationController::UnregisterPostLoadMessageObject(this, &ObjectPool::OnPostLoad);
}

void RegisterObjectPoolClass() {
  engine::ClassDB::Class<ObjectPool, engine::Behaviour>("ObjectPool")
      .Field("preAllocateTemplate", &ObjectPool::preAllocateTemplate)
      .Field("preAllocateCount", &ObjectPool::preAllocateCount)
      .Field("reclaimOnPoolDisable", &ObjectPool::reclaimOnPoolDisable)
      .Field("poolTemplate", &ObjectPool::poolTemplate)
      .Field("warnOnPoolGrowth", &ObjectPool::warnOnPoolGrowth)
      .Field("spawnPosition", &ObjectPool::spawnPosition)
      .Method("OnPostLoad", &ObjectPool::OnPostLoad);
}

}  // namespace game
