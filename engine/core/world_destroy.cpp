// The world's destruction: marking at once, hooks and freeing at the end of the frame or at once.
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

// The flag reaches the object and every one of its components before any of that object's routines
// is stopped, so a local destroyed along with a routine already sees them as destroyed. Nothing is
// freed here: Destroy queues only the root's id, and RunHooksAndFree walks the subtree again.
void World::MarkDestroyed(GameObject& object) {
  std::vector<GameObject*> subtree;
  CollectPreOrder(object, subtree);
  for (GameObject* g : subtree) {
    g->destroyed_ = true;
    for (auto& c : g->components_) c->destroyed_ = true;
    RefreshLive(*g);
    for (auto& c : g->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) StopRoutines(*b);
    }
  }
}

// An object already marked is ignored, so a second call does not queue it again. The queue holds
// ids rather than pointers, so an entry freed early, say with its parent, simply fails to resolve
// later.
void World::Destroy(Object* object) {
  if (!object || object->IsDestroyed()) return;
  if (auto* g = dynamic_cast<GameObject*>(object)) {
    MarkDestroyed(*g);
    destroyQueue_.push_back(g->GetObjectId());
    return;
  }
  if (dynamic_cast<Transform*>(object)) {
    Log::Error("World.Destroy(): the Transform of \"{}\" cannot be destroyed; destroy its object instead",
               object->GetName());
    return;
  }
  object->destroyed_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(object)) {
    b->liveObject_ = false;
    StopRoutines(*b);
  }
  destroyQueue_.push_back(object->GetObjectId());
}

// Keeps an id and a due time on the game clock: at time 10 a delay of 2.5 is due at 12.5. If the
// target is freed before then, the id resolves to null and Destroy ignores it.
void World::Destroy(Object* object, float delay) {
  if (!object) return;
  if (delay <= 0.0f) {
    Destroy(object);
    return;
  }
  timedDestroys_.push_back({object->GetObjectId(), clock_.time + delay});
}

// The id is taken first and resolved again after Destroy, since stopping routines can run other
// code. An object marked earlier is still freed now, and its id leaves the queue.
void World::DestroyImmediate(Object* object) {
  if (!object) return;
  const ObjectId id = object->GetObjectId();
  if (!object->IsDestroyed()) Destroy(object);
  if (!Resolve(id)) return;
  std::erase(destroyQueue_, id);
  RunHooksAndFree({id});
}

// Works on ids and resolves each one before use, because a hook may free other items of the same
// batch.
void World::RunHooksAndFree(const std::vector<ObjectId>& items) {
  // Disable hooks for everything first, then destroy hooks, then free.
  std::vector<ObjectId> order;
  for (ObjectId id : items) {
    Object* o = Resolve(id);
    if (!o) continue;
    if (auto* g = dynamic_cast<GameObject*>(o)) {
      std::vector<GameObject*> subtree;
      CollectPreOrder(*g, subtree);
      for (GameObject* x : subtree)
        for (auto& c : x->components_) order.push_back(c->GetObjectId());
    } else {
      order.push_back(id);
    }
  }
  for (ObjectId id : order) {
    auto* b = dynamic_cast<Behaviour*>(Resolve(id));
    // Clearing the flag before the call keeps the hook from running twice, whether it re-enters or
    // the id is listed twice. With a child and its parent in one batch, the child's components
    // appear two times in the order.
    if (b && b->enableNotified_) {
      b->enableNotified_ = false;
      b->OnDisable();
    }
  }
  for (ObjectId id : order) {
    auto* b = dynamic_cast<Behaviour*>(Resolve(id));
    if (b && b->awoken_) {
      b->awoken_ = false;
      b->OnDestroy();
    }
  }
  for (ObjectId id : items) {
    Object* o = Resolve(id);
    if (!o) continue;
    if (auto* g = dynamic_cast<GameObject*>(o)) {
      FreeGameObject(*g);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      GameObject* owner = c->gameObject();
      if (auto* b = dynamic_cast<Behaviour*>(c)) LeaveBehaviour(*b);
      Free(*c);
      auto& list = owner->components_;
      auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
  }
}

void World::FreeGameObject(GameObject& root) {
  std::vector<GameObject*> subtree;
  CollectPreOrder(root, subtree);
  // Only the root is unlinked, as its parent survives; links inside the subtree go with it.
  if (Transform* parent = root.transform_->parent_) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), root.transform_), siblings.end());
    root.transform_->parent_ = nullptr;
  }
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) LeaveBehaviour(*b);
      Free(*c);
    }
    Free(*g);
  }
  // Components go before their objects so a component's destructor can still read its object.
  for (GameObject* g : subtree) g->components_.clear();
  // The subtree's component lists were just emptied, which is what this sweep looks for. A marked
  // object that still has components stays until its own turn.
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) {
    return g->GetObjectId().index != 0 && g->destroyed_ && g->components_.empty();
  });
}

void World::ProcessDestruction() {
  if (!timedDestroys_.empty()) {
    const double now = clock_.time;
    // Handled entries are nulled and erased after the loop, so indices stay valid while Destroy
    // runs.
    for (std::size_t i = 0; i < timedDestroys_.size(); ++i) {
      if (timedDestroys_[i].due <= now + kTimeEpsilon) {
        Destroy(Resolve(timedDestroys_[i].target));
        timedDestroys_[i].target = {};
      }
    }
    std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return t.target.IsNull(); });
  }
  // Hooks may destroy more; those are freed in the same step.
  while (!destroyQueue_.empty()) {
    std::vector<ObjectId> batch;
    // Swapping leaves an empty queue for the hooks to add to, so the batch being walked never
    // changes.
    batch.swap(destroyQueue_);
    RunHooksAndFree(batch);
  }
}

}  // namespace engine
