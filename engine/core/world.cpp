#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/engine_types.h"
#include "engine/core/execution_order.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"

namespace engine {
namespace {

World* g_current = nullptr;

// Time comparisons forgive the rounding of summed frame times.
constexpr double kTimeEpsilon = 1e-6;
// Physics steps are counted with this relative tolerance of the step.
constexpr double kStepTolerance = 1e-5;

const char* const kDefaultTags[] = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player",
                                    "GameController"};

bool HookOrder(const Behaviour* a, const Behaviour* b) {
  if (a->executionPriority() != b->executionPriority()) return a->executionPriority() < b->executionPriority();
  return a->creationOrder() < b->creationOrder();
}

void CollectPreOrder(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* c : root.transform()->children()) CollectPreOrder(*c->gameObject(), out);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

World::World() : previous_(g_current) {
  g_current = this;
  RegisterEngineTypes();
  StaticState::ResetAll();
  slots_.push_back({});  // slot 0 is the null object
  tags_.assign(std::begin(kDefaultTags), std::end(kDefaultTags));
  layers_[0] = "Default";
  layers_[1] = "TransparentFX";
  layers_[2] = "Ignore Raycast";
  layers_[4] = "Water";
  layers_[5] = "UI";
  const int first = NewSceneHandle();
  scenes_.push_back({Scene{first, -1, "Untitled", ""}});
  activeScene_ = first;
}

World::~World() {
  tearingDown_ = true;
  for (auto& r : routines_) EndRoutine(*r);
  routines_.clear();
  calls_.clear();
  // Every object ends: disable, then destroy hooks, as at a quit.
  std::vector<ObjectId> roots;
  for (const auto& g : objects_)
    if (!g->transform()->parent()) roots.push_back(g->GetObjectId());
  for (ObjectId id : roots) {
    if (auto* g = static_cast<GameObject*>(Resolve(id))) MarkDestroyed(*g);
  }
  RunHooksAndFree(roots);
  systems_.clear();
  objects_.clear();
  assets_.clear();
  if (g_current == this) g_current = previous_;
}

World* World::Current() { return g_current; }

// ---------------------------------------------------------------------------------------------
// The object table

void World::Register(Object& object, const ClassInfo& cls) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = &object;
  object.id_ = ObjectId{index, slots_[index].generation};
  object.class_ = &cls;
}

Object* World::Resolve(ObjectId id) const {
  if (id.index == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

void World::Free(Object& object) {
  const ObjectId id = object.id_;
  if (id.index == 0 || id.index >= slots_.size() || slots_[id.index].object != &object) return;
  slots_[id.index].object = nullptr;
  ++slots_[id.index].generation;
  freeSlots_.push_back(id.index);
}

// ---------------------------------------------------------------------------------------------
// Objects and components

GameObject* World::NewGameObject(std::string name, bool asAsset) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* g = owned.get();
  Register(*g, *ClassDB::Of<GameObject>());
  g->creationOrder_ = nextCreationOrder_++;
  g->isAsset_ = asAsset;
  g->building_ = !asAsset && buildDepth_ > 0;
  g->sceneHandle_ = asAsset ? 0 : (buildDepth_ > 0 && buildScene_ != 0 ? buildScene_ : activeScene_);
  auto transform = std::unique_ptr<Transform>(new Transform());
  g->transform_ = transform.get();
  transform->gameObject_ = g;
  Register(*transform, *ClassDB::Of<Transform>());
  transform->creationOrder_ = nextCreationOrder_++;
  g->components_.push_back(std::move(transform));
  objects_.push_back(std::move(owned));
  if (g->building_) building_.push_back(g->GetObjectId());
  return g;
}

GameObject* World::CreateGameObject(std::string name) {
  GameObject* g = NewGameObject(std::move(name), false);
  if (!g->building_) RefreshActivity(*g);
  return g;
}

GameObject* World::CreateAssetObject(std::string name) { return NewGameObject(std::move(name), true); }

void World::ListComponent(Component& component) {
  component.creationOrder_ = nextCreationOrder_++;
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (!b) return;
  b->priority_ = ExecutionOrder::Get(b->GetClass());
  behaviours_.pending.push_back(b);
}

void World::OnComponentAttached(Component& component) {
  ListComponent(component);
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (!b) return;
  GameObject* g = b->gameObject();
  if (g->activeInHierarchy()) {
    const ObjectId id = b->GetObjectId();
    b->awoken_ = true;
    b->Awake();
    // The creation hook may have destroyed the component at once.
    if (auto* live = dynamic_cast<Behaviour*>(Resolve(id))) RefreshEnabled(*live);
  }
}

void World::RefreshEnabled(Behaviour& b) {
  GameObject* g = b.gameObject();
  const bool should = b.awoken_ && b.enabled_ && !b.IsDestroyed() && g->activeInHierarchy();
  if (should && !b.enableNotified_) {
    b.enableNotified_ = true;
    b.OnEnable();
  } else if (!should && b.enableNotified_ && !b.IsDestroyed()) {
    b.enableNotified_ = false;
    b.OnDisable();
  }
}

template <typename F>
void World::ForEachBehaviourOf(ObjectId object, F&& f) {
  // The object is looked up again after every hook: a hook may destroy it at once.
  for (std::size_t i = 0;; ++i) {
    auto* g = static_cast<GameObject*>(Resolve(object));
    if (!g || i >= g->components_.size()) return;
    if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get())) {
      if (!f(*g, *b)) return;
    }
  }
}

void World::RefreshActivity(GameObject& root) {
  // Scratch lists come from a pool: activation is frequent (pooled objects) and re-entrant.
  std::vector<GameObject*> subtree = objectScratch_.Take();
  std::vector<ObjectId> becameActive = idScratch_.Take();
  std::vector<ObjectId> becameInactive = idScratch_.Take();
  CollectPreOrder(root, subtree);
  for (GameObject* g : subtree) {
    const Transform* parent = g->transform()->parent();
    const bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
    const bool now = !g->isAsset_ && !g->building_ && !g->IsDestroyed() && g->activeSelf_ && parentActive;
    if (now == g->activeInHierarchy_) continue;
    g->activeInHierarchy_ = now;
    (now ? becameActive : becameInactive).push_back(g->GetObjectId());
  }
  objectScratch_.Give(std::move(subtree));
  for (ObjectId id : becameInactive) {
    ForEachBehaviourOf(id, [this](GameObject&, Behaviour& b) {
      StopRoutines(b);
      RefreshEnabled(b);
      return true;
    });
  }
  if (!becameActive.empty()) ActivateHooks(becameActive);
  idScratch_.Give(std::move(becameActive));
  idScratch_.Give(std::move(becameInactive));
}

void World::ActivateHooks(const std::vector<ObjectId>& becameActive) {
  // Creation hooks: the classes marked to be created first, then everything in pre-order.
  for (int pass = 0; pass < 2; ++pass) {
    for (ObjectId id : becameActive) {
      ForEachBehaviourOf(id, [pass](GameObject& g, Behaviour& b) {
        // A creation hook that deactivated this object leaves the rest for the next activation.
        if (!g.activeInHierarchy_) return false;
        if (b.awoken_ || b.IsDestroyed()) return true;
        if (ExecutionOrder::IsCreatedFirst(b.GetClass()) != (pass == 0)) return true;
        b.awoken_ = true;
        b.Awake();
        return true;
      });
    }
  }
  for (ObjectId id : becameActive) {
    ForEachBehaviourOf(id, [this](GameObject&, Behaviour& b) {
      RefreshEnabled(b);
      return true;
    });
  }
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
  if (buildDepth_ == 0) return;
  if (--buildDepth_ > 0) return;
  std::vector<ObjectId> built;
  built.swap(building_);
  for (ObjectId id : built)
    if (auto* g = static_cast<GameObject*>(Resolve(id))) g->building_ = false;
  // Activity is decided top-down from each built hierarchy's top, whatever order the objects were
  // made in; every newly active object is gathered, then their hooks run together.
  std::vector<ObjectId> becameActive;
  std::vector<GameObject*> subtree;
  for (ObjectId id : built) {
    auto* top = static_cast<GameObject*>(Resolve(id));
    if (!top) continue;
    const Transform* parent = top->transform()->parent();
    if (parent && std::find(built.begin(), built.end(), parent->gameObject()->GetObjectId()) != built.end()) continue;
    subtree.clear();
    CollectPreOrder(*top, subtree);
    for (GameObject* g : subtree) {
      const Transform* p = g->transform()->parent();
      const bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
      const bool now = !g->isAsset_ && !g->building_ && !g->IsDestroyed() && g->activeSelf_ && parentActive;
      if (now != g->activeInHierarchy_) {
        g->activeInHierarchy_ = now;
        if (now) becameActive.push_back(g->GetObjectId());
      }
    }
  }
  if (!becameActive.empty()) ActivateHooks(becameActive);
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->transform()->parent()) {
    Log::Warning("World.DontDestroyOnLoad(): \"{}\" is not a root object; its root is kept instead",
                 object->name());
    object = object->transform()->root()->gameObject();
  }
  object->persistent_ = true;
  object->sceneHandle_ = kPersistentSceneHandle;
}

// ---------------------------------------------------------------------------------------------
// Instantiation

namespace {

// Rewrites references into the original hierarchy so they name the copy.
void RemapReferences(const TypeDesc& type, void* field, const std::unordered_map<std::uint32_t, ObjectId>& map) {
  switch (type.kind) {
    case TypeKind::ObjectRef: {
      const ObjectId id = type.get(field).AsObjectId();
      if (auto it = map.find(id.index); it != map.end() && Object::Resolve(id)) type.set(field, Value(it->second));
      break;
    }
    case TypeKind::Array: {
      const TypeDesc* element = type.Element();
      if (!element || !type.arrayAt) break;
      const std::size_t n = type.arraySize(field);
      for (std::size_t i = 0; i < n; ++i) RemapReferences(*element, type.arrayAt(field, i), map);
      break;
    }
    case TypeKind::Record: {
      if (const ClassInfo* record = type.RecordClass()) {
        record->ForEachField(field, [&](const FieldInfo& f, void* p) { RemapReferences(*f.type, p, map); });
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

GameObject* World::CloneHierarchy(const GameObject& original) {
  std::unordered_map<std::uint32_t, ObjectId> map;  // original slot -> copy id
  std::vector<std::pair<const Component*, Component*>> pairs;

  std::function<GameObject*(const GameObject&, Transform*)> copy = [&](const GameObject& src,
                                                                      Transform* parent) -> GameObject* {
    GameObject* g = NewGameObject(src.name_, false);
    g->tag_ = src.tag_;
    g->layer_ = src.layer_;
    g->activeSelf_ = src.activeSelf_;
    map[src.GetObjectId().index] = g->GetObjectId();
    const Transform* st = src.transform_;
    Transform* t = g->transform_;
    map[st->GetObjectId().index] = t->GetObjectId();
    t->localPosition_ = st->localPosition_;
    t->localRotation_ = st->localRotation_;
    t->localScale_ = st->localScale_;
    if (parent) {
      t->parent_ = parent;
      parent->children_.push_back(t);
      g->sceneHandle_ = 0;
    }
    for (std::size_t i = 1; i < src.components_.size(); ++i) {
      const Component* sc = src.components_[i].get();
      if (sc->IsDestroyed()) continue;
      std::unique_ptr<Object> made = sc->GetClass().CreateObject();
      auto* c = dynamic_cast<Component*>(made.get());
      if (!c) {
        Log::Error("World.Instantiate(): the component \"{}\" of \"{}\" cannot be copied; the copy lacks it",
                   sc->GetClass().name(), src.name_);
        continue;
      }
      made.release();
      c->gameObject_ = g;
      Register(*c, sc->GetClass());
      if (auto* b = dynamic_cast<Behaviour*>(c)) b->enabled_ = static_cast<const Behaviour*>(sc)->enabled_;
      g->components_.emplace_back(c);
      map[sc->GetObjectId().index] = c->GetObjectId();
      pairs.emplace_back(sc, c);
    }
    for (const Transform* child : st->children_) {
      if (!child->gameObject()->IsDestroyed()) copy(*child->gameObject(), t);
    }
    return g;
  };

  GameObject* root = copy(original, nullptr);
  // Fields are copied once every object exists, so references can be remapped to the copy.
  for (auto& [src, dst] : pairs) {
    const ClassInfo& cls = src->GetClass();
    void* from = cls.SelfOf(const_cast<Component*>(src));
    void* to = cls.SelfOf(dst);
    std::vector<std::pair<const FieldInfo*, void*>> targets;
    cls.ForEachField(to, [&](const FieldInfo& f, void* p) { targets.emplace_back(&f, p); });
    std::size_t i = 0;
    cls.ForEachField(from, [&](const FieldInfo& f, void* p) {
      f.type->copy(targets[i++].second, p);
    });
    for (auto& [f, p] : targets) RemapReferences(*f->type, p, map);
  }
  for (auto& pair : pairs) ListComponent(*pair.second);
  return root;
}

GameObject* World::Instantiate(const GameObject& original) {
  GameObject* copy = Instantiate(original, original.transform_->localPosition_, original.transform_->localRotation_);
  return copy;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  BeginBuild();
  GameObject* copy = CloneHierarchy(original);
  copy->name_ += "(Clone)";
  if (parent) {
    Transform* t = copy->transform_;
    if (worldPositionStays) {
      const Vector3 p = original.transform_->position();
      const Quaternion r = original.transform_->rotation();
      t->SetParent(parent, false);
      t->SetPosition(p);
      t->SetRotation(r);
    } else {
      t->SetParent(parent, false);
    }
  }
  EndBuild();
  return copy;
}

GameObject* World::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
  BeginBuild();
  GameObject* copy = CloneHierarchy(original);
  copy->name_ += "(Clone)";
  if (parent) copy->transform_->SetParent(parent, false);
  copy->transform_->SetPosition(position);
  copy->transform_->SetRotation(rotation);
  EndBuild();
  return copy;
}

Component* World::CounterpartIn(const GameObject& copyRoot, const Component& original) {
  // The component is on the copied root, at the same index as on the original.
  const GameObject* src = original.gameObject();
  for (std::size_t i = 0; i < src->components_.size() && i < copyRoot.components_.size(); ++i) {
    if (src->components_[i].get() == &original) return copyRoot.components_[i].get();
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Destruction

void World::MarkDestroyed(GameObject& object) {
  std::vector<GameObject*> subtree;
  CollectPreOrder(object, subtree);
  for (GameObject* g : subtree) {
    g->destroyed_ = true;
    for (auto& c : g->components_) {
      c->destroyed_ = true;
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) StopRoutines(*b);
    }
  }
}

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
  if (auto* b = dynamic_cast<Behaviour*>(object)) StopRoutines(*b);
  destroyQueue_.push_back(object->GetObjectId());
}

void World::Destroy(Object* object, float delay) {
  if (!object) return;
  if (delay <= 0.0f) {
    Destroy(object);
    return;
  }
  timedDestroys_.push_back({object->GetObjectId(), clock_.time + delay});
}

void World::DestroyImmediate(Object* object) {
  if (!object) return;
  const ObjectId id = object->GetObjectId();
  if (!object->IsDestroyed()) Destroy(object);
  if (!Resolve(id)) return;
  std::erase(destroyQueue_, id);
  RunHooksAndFree({id});
}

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
      if (auto* b = dynamic_cast<Behaviour*>(c)) behaviours_.Remove(b);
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
  if (Transform* parent = root.transform_->parent_) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), root.transform_), siblings.end());
    root.transform_->parent_ = nullptr;
  }
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours_.Remove(b);
      Free(*c);
    }
    Free(*g);
  }
  // Components go before their objects so a component's destructor can still read its object.
  for (GameObject* g : subtree) g->components_.clear();
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) {
    return g->GetObjectId().index != 0 && g->destroyed_ && g->components_.empty();
  });
}

void World::ProcessDestruction() {
  if (!timedDestroys_.empty()) {
    const double now = clock_.time;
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
    batch.swap(destroyQueue_);
    RunHooksAndFree(batch);
  }
}

void World::BehaviourList::Merge() {
  if (holes && iterating == 0) {
    std::erase(items, nullptr);
    holes = false;
  }
  if (pending.empty()) return;
  std::erase(pending, nullptr);
  std::stable_sort(pending.begin(), pending.end(), HookOrder);
  for (Behaviour* b : pending) items.insert(std::upper_bound(items.begin(), items.end(), b, [](const Behaviour* x, const Behaviour* y) {
                                     if (!y) return true;
                                     return HookOrder(x, y);
                                   }),
                                   b);
  pending.clear();
}

void World::BehaviourList::Remove(Behaviour* b) {
  if (auto it = std::find(pending.begin(), pending.end(), b); it != pending.end()) {
    pending.erase(it);
    return;
  }
  auto it = std::find(items.begin(), items.end(), b);
  if (it == items.end()) return;
  if (iterating > 0) {
    *it = nullptr;
    holes = true;
  } else {
    items.erase(it);
  }
}

// ---------------------------------------------------------------------------------------------
// Searches, tags and layers

GameObject* World::FindWithTag(std::string_view tag, TagStatus* status) const {
  if (!IsDefinedTag(tag)) {
    if (status) *status = TagStatus::UndefinedTag;
    return nullptr;
  }
  for (const auto& g : objects_) {
    if (g->activeInHierarchy_ && !g->IsDestroyed() && g->tag_ == tag) {
      if (status) *status = TagStatus::Found;
      return g.get();
    }
  }
  if (status) *status = TagStatus::NotFound;
  return nullptr;
}

void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out, TagStatus* status) const {
  out.clear();
  if (!IsDefinedTag(tag)) {
    if (status) *status = TagStatus::UndefinedTag;
    return;
  }
  for (const auto& g : objects_)
    if (g->activeInHierarchy_ && !g->IsDestroyed() && g->tag_ == tag) out.push_back(g.get());
  if (status) *status = out.empty() ? TagStatus::NotFound : TagStatus::Found;
}

GameObject* World::Find(std::string_view nameOrPath) const {
  if (nameOrPath.empty()) return nullptr;
  const bool fromRoot = nameOrPath.front() == '/';
  if (fromRoot) nameOrPath.remove_prefix(1);
  const std::size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (const auto& g : objects_) {
      if (!g->activeInHierarchy_ || g->IsDestroyed() || g->name_ != nameOrPath) continue;
      if (fromRoot && g->transform_->parent()) continue;
      return g.get();
    }
    return nullptr;
  }
  const std::string_view first = nameOrPath.substr(0, slash);
  const std::string_view rest = nameOrPath.substr(slash + 1);
  for (const auto& g : objects_) {
    if (!g->activeInHierarchy_ || g->IsDestroyed() || g->name_ != first) continue;
    if (fromRoot && g->transform_->parent()) continue;
    if (Transform* t = g->transform_->Find(rest); t && t->gameObject()->activeInHierarchy_) return t->gameObject();
  }
  return nullptr;
}

void World::GetRootObjects(std::vector<GameObject*>& out) const {
  out.clear();
  for (const auto& g : objects_)
    if (!g->isAsset_ && !g->IsDestroyed() && !g->transform_->parent()) out.push_back(g.get());
}

void World::SetDefinedTags(std::vector<std::string> tags) {
  tags_ = std::move(tags);
  if (std::find(tags_.begin(), tags_.end(), "Untagged") == tags_.end()) tags_.insert(tags_.begin(), "Untagged");
}

void World::DefineTag(std::string_view tag) {
  if (!IsDefinedTag(tag)) tags_.emplace_back(tag);
}

bool World::IsDefinedTag(std::string_view tag) const {
  return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

void World::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer > 31) {
    Log::Error("World.SetLayerName(): layer {} is outside 0-31; its name \"{}\" was not set", layer, name);
    return;
  }
  layers_[layer] = std::move(name);
}

const std::string& World::LayerToName(int layer) const {
  static const std::string kNone;
  return layer >= 0 && layer < 32 ? layers_[layer] : kNone;
}

int World::NameToLayer(std::string_view name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (layers_[i] == name) return i;
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Scenes

Scene World::activeScene() const {
  for (const auto& r : scenes_)
    if (r.scene.handle == activeScene_) return r.scene;
  return {};
}

std::vector<Scene> World::loadedScenes() const {
  std::vector<Scene> out;
  for (const auto& r : scenes_) out.push_back(r.scene);
  return out;
}

Scene World::SceneOf(const GameObject& object) const {
  const int handle = object.sceneHandle();
  if (handle == kPersistentSceneHandle) return Scene{kPersistentSceneHandle, -1, "DontDestroyOnLoad", ""};
  for (const auto& r : scenes_)
    if (r.scene.handle == handle) return r.scene;
  return {};
}

StaticEvent<Scene, LoadSceneMode>& World::sceneLoaded() {
  static StaticEvent<Scene, LoadSceneMode> event;
  return event;
}

AsyncOperationPtr World::RequestSceneLoad(SceneLoadRequest request) {
  auto op = std::make_shared<AsyncOperation>();
  if (pendingLoad_) {
    Log::Warning("World.RequestSceneLoad(): the load of \"{}\" asked for earlier in this frame is replaced by \"{}\"",
                 pendingLoad_->first.name, request.name);
  }
  pendingLoad_.emplace(std::move(request), op);
  return op;
}

AsyncOperationPtr World::LoadFirstScene(SceneLoadRequest request) {
  StaticState::RunStartupHooks();
  auto op = std::make_shared<AsyncOperation>();
  PerformLoad(std::move(request), op);
  return op;
}

void World::PerformLoad(SceneLoadRequest request, const AsyncOperationPtr& op) {
  if (request.mode == LoadSceneMode::Single) {
    std::vector<ObjectId> doomed;
    for (const auto& g : objects_) {
      if (g->isAsset_ || g->IsDestroyed() || g->transform_->parent() || g->persistent_) continue;
      doomed.push_back(g->GetObjectId());
    }
    for (ObjectId id : doomed)
      if (auto* g = static_cast<GameObject*>(Resolve(id))) MarkDestroyed(*g);
    RunHooksAndFree(doomed);
    scenes_.clear();
  }
  const int handle = NewSceneHandle();
  Scene scene{handle, request.buildIndex, request.name, request.path};
  scenes_.push_back({scene});
  if (request.mode == LoadSceneMode::Single || activeScene().handle == 0) activeScene_ = handle;

  BeginBuild();
  const int previousBuildScene = buildScene_;
  buildScene_ = handle;
  if (request.build) request.build(*this, scene);
  buildScene_ = previousBuildScene;
  EndBuild();

  if (op) op->MarkDone();
  sceneLoaded().Invoke(scene, request.mode);
}

// ---------------------------------------------------------------------------------------------
// Application notifications

void World::QueueApplicationFocus(bool focused) { applicationEvents_.emplace_back(true, focused); }
void World::QueueApplicationPause(bool paused) { applicationEvents_.emplace_back(false, paused); }

template <typename F>
void World::ForEachSystem(F&& f) {
  // By index: a system may be created during the pass (an area's first component enabled).
  for (std::size_t i = 0; i < systems_.size(); ++i) f(*systems_[i].second);
}

template <typename F>
void World::ForEachLive(F&& f) {
  ++behaviours_.iterating;
  for (std::size_t i = 0; i < behaviours_.items.size(); ++i) {
    Behaviour* b = behaviours_.items[i];
    if (b && b->CanReceiveStepHooks()) f(*b);
  }
  --behaviours_.iterating;
}

void World::DeliverApplicationEvents() {
  if (applicationEvents_.empty()) return;
  std::vector<std::pair<bool, bool>> events;
  events.swap(applicationEvents_);
  for (auto [isFocus, value] : events) {
    ++behaviours_.iterating;
    for (std::size_t i = 0; i < behaviours_.items.size(); ++i) {
      Behaviour* b = behaviours_.items[i];
      if (!b || !b->awoken_ || !b->isActiveAndEnabled()) continue;
      if (isFocus) {
        b->OnApplicationFocus(value);
      } else {
        b->OnApplicationPause(value);
      }
    }
    --behaviours_.iterating;
  }
}

void World::Quit() {
  behaviours_.Merge();
  ++behaviours_.iterating;
  for (std::size_t i = 0; i < behaviours_.items.size(); ++i) {
    Behaviour* b = behaviours_.items[i];
    if (b && b->awoken_ && b->isActiveAndEnabled()) b->OnApplicationQuit();
  }
  --behaviours_.iterating;
}

// ---------------------------------------------------------------------------------------------
// The frame

void World::Step(float realDeltaSeconds) {
  if (!std::isfinite(realDeltaSeconds) || realDeltaSeconds < 0.0f) {
    Log::Error("World.Step(): the frame time {} is not a time; the frame runs with 0", realDeltaSeconds);
    realDeltaSeconds = 0.0f;
  }
  // 1. Input and application notifications; the clocks.
  phase_ = FramePhase::Input;
  Clock& c = clock_;
  ++c.frameCount;
  const double real = realDeltaSeconds;
  c.unscaledDeltaTime = real;
  c.unscaledTime += real;
  c.realtimeSinceStartup += real;
  const double scale = std::max(0.0f, c.timeScale);
  c.deltaTime = real * scale;
  c.time += c.deltaTime;
  c.smoothDeltaTime = c.frameCount == 1 ? c.deltaTime : c.smoothDeltaTime + (c.deltaTime - c.smoothDeltaTime) * 0.2;
  c.frameTime = c.time;
  c.frameDeltaTime = c.deltaTime;
  ForEachSystem([&](WorldSystem& s) { s.BeginFrame(); });
  DeliverApplicationEvents();

  // 2. First frames.
  phase_ = FramePhase::FirstFrame;
  RunFirstFrames();

  // 3. Physics steps.
  phase_ = FramePhase::Physics;
  RunPhysicsSteps();

  // 4. Update.
  phase_ = FramePhase::Update;
  ForEachLive([](Behaviour& b) { b.Update(); });

  // 5. Routines, then delayed calls.
  phase_ = FramePhase::Routines;
  RunRoutinesAndCalls();

  // 6. Animation.
  phase_ = FramePhase::Animation;
  ForEachSystem([&](WorldSystem& s) { s.Animate(); });

  // 7. Late update.
  phase_ = FramePhase::LateUpdate;
  ForEachLive([](Behaviour& b) { b.LateUpdate(); });

  // 8. Visibility.
  phase_ = FramePhase::Visibility;
  ForEachSystem([&](WorldSystem& s) { s.Visibility(); });

  // 9. End of frame.
  phase_ = FramePhase::EndOfFrame;
  RunRoutinePass(WaitKind::EndOfFrame);

  // 10. Deferred destruction.
  phase_ = FramePhase::Destruction;
  ProcessDestruction();

  // 11. The scene load asked for during the frame.
  phase_ = FramePhase::SceneLoad;
  if (pendingLoad_) {
    auto [request, op] = std::move(*pendingLoad_);
    pendingLoad_.reset();
    PerformLoad(std::move(request), op);
  }
  ForEachSystem([&](WorldSystem& s) { s.EndFrame(); });

  phase_ = FramePhase::Idle;
  CompactRoutines();
}

void World::RunFirstFrames() {
  behaviours_.Merge();
  const std::uint64_t frame = clock_.frameCount;
  // Due are the components enabled and active as the step begins; each is checked again at its turn.
  for (Behaviour* b : behaviours_.items) {
    if (b && !b->started_ && b->awoken_ && b->isActiveAndEnabled()) b->startDueFrame_ = frame;
  }
  ++behaviours_.iterating;
  for (std::size_t i = 0; i < behaviours_.items.size(); ++i) {
    Behaviour* b = behaviours_.items[i];
    if (!b || b->started_ || b->startDueFrame_ != frame || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    b->Start();
  }
  --behaviours_.iterating;
}

void World::RunPhysicsSteps() {
  Clock& c = clock_;
  if (c.fixedDeltaTime <= 0.0) {
    c.accumulator = 0.0;
    return;
  }
  if (c.deltaTime <= 0.0) return;
  c.accumulator += c.deltaTime;
  const double step = c.fixedDeltaTime;
  while (c.accumulator >= step * (1.0 - kStepTolerance)) {
    c.accumulator = std::max(0.0, c.accumulator - step);
    c.lastFixedTime = c.fixedTime;
    c.fixedTime += step;
    c.inFixedTimeStep = true;
    ForEachLive([](Behaviour& b) { b.FixedUpdate(); });
    ForEachSystem([&](WorldSystem& s) { s.PhysicsStep(static_cast<float>(step)); });
    RunRoutinePass(WaitKind::PhysicsStep);
    c.inFixedTimeStep = false;
  }
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

void World::ScheduleCall(Behaviour& owner, Name method, double delay, double interval, bool repeating) {
  if (owner.IsDestroyed()) return;
  const double now = clock_.inFixedTimeStep ? clock_.fixedTime : clock_.time;
  calls_.push_back({owner.GetObjectId(), method, now + delay, interval, repeating, false, ++callSeq_});
}

void World::CancelCalls(const Behaviour& owner, const Name* method) {
  for (DelayedCall& call : calls_) {
    if (call.target == owner.GetObjectId() && (!method || call.method == *method)) call.cancelled = true;
  }
}

bool World::HasCalls(const Behaviour& owner, const Name* method) const {
  for (const DelayedCall& call : calls_) {
    if (!call.cancelled && call.target == owner.GetObjectId() && (!method || call.method == *method)) return true;
  }
  return false;
}

void World::RunDelayedCalls() {
  const std::uint64_t passSeq = callSeq_;
  const double now = clock_.time;
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    DelayedCall call = calls_[i];
    if (call.cancelled || call.seq > passSeq || call.due > now + kTimeEpsilon) continue;
    auto* b = dynamic_cast<Behaviour*>(Resolve(call.target));
    if (!b || b->IsDestroyed()) {
      calls_[i].cancelled = true;
      continue;
    }
    if (call.repeating) {
      calls_[i].due = call.due + std::max(0.0, call.interval);
      calls_[i].seq = ++callSeq_;
    } else {
      calls_[i].cancelled = true;
    }
    const CallStatus status = b->GetClass().Call(b, call.method, {});
    if (status != CallStatus::Ok) {
      Log::Error("Behaviour.Invoke(): \"{}\" has no method \"{}\" without parameters; the call was dropped",
                 b->GetClass().name(), call.method.str());
    }
    DrainReadyRoutines();
  }
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

// ---------------------------------------------------------------------------------------------
// Routines

RoutineHandle World::StartRoutine(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto state = std::make_shared<RoutineState>();
  if (owner.IsDestroyed() || !owner.gameObject()->activeInHierarchy()) {
    Log::Error("Behaviour.StartCoroutine(): \"{}\" cannot start a routine while its object \"{}\" is inactive",
               owner.GetClass().name(), owner.GetName());
    h.destroy();
    state->ended = true;
    return RoutineHandle(state);
  }
  state->handle = h;
  state->owner = owner.GetObjectId();
  state->serial = ++routineSerial_;
  h.promise().state = state.get();
  routines_.push_back(state);
  Resume(*state);
  return RoutineHandle(state);
}

void World::SuspendCurrent(RoutineState& state, WaitKind kind, double until) {
  state.wait = kind;
  state.waitSeq = ++waitSeq_;
  state.waitFrame = clock_.frameCount;
  state.until = until;
  state.waitingOn.reset();
  state.operation.reset();
  state.condition = nullptr;
}

void World::Resume(RoutineState& state) {
  if (state.ended || state.running) return;
  state.wait = WaitKind::None;
  state.running = true;
  ++resumeDepth_;
  state.handle.resume();
  --resumeDepth_;
  state.running = false;
  if (state.handle.done() || state.stopRequested) EndRoutine(state);
}

void World::EndRoutine(RoutineState& state) {
  if (state.ended) return;
  state.ended = true;
  if (state.handle) {
    state.handle.destroy();
    state.handle = {};
  }
  state.waitingOn.reset();
  if (tearingDown_) return;
  for (auto& r : routines_) {
    if (r->ended || r->wait != WaitKind::Routine || r->waitingOn.get() != &state) continue;
    if (inRoutinePass_) {
      // Resumes in this pass, right after the routine it waited on.
      r->wait = WaitKind::Ready;
      readyNow_.push_back(r.get());
    } else {
      SuspendCurrent(*r, WaitKind::Ready, 0.0);
    }
  }
}

void World::StopRoutine(const std::shared_ptr<RoutineState>& state) {
  if (!state || state->ended) return;
  if (state->running) {
    // Finishes its current step and stops at its next wait.
    state->stopRequested = true;
    return;
  }
  EndRoutine(*state);
}

void World::StopRoutines(const Behaviour& owner) {
  const ObjectId id = owner.GetObjectId();
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i]->owner == id) StopRoutine(routines_[i]);
  }
}

void World::DrainReadyRoutines() {
  while (!readyNow_.empty()) {
    RoutineState* r = readyNow_.front();
    readyNow_.erase(readyNow_.begin());
    if (!r->ended && r->wait == WaitKind::Ready) Resume(*r);
  }
}

void World::RunRoutinePass(WaitKind kind) {
  const std::uint64_t passSeq = waitSeq_;
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& r = *routines_[i];
    if (r.ended || r.running || r.wait != kind || r.waitSeq > passSeq) continue;
    Resume(r);
  }
}

void World::RunRoutinesAndCalls() {
  inRoutinePass_ = true;
  const std::uint64_t passSeq = waitSeq_;
  const std::uint64_t frame = clock_.frameCount;
  const double now = clock_.time;
  const double realNow = clock_.realtimeSinceStartup;
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& r = *routines_[i];
    if (r.ended || r.running || r.waitSeq > passSeq) continue;
    bool due = false;
    switch (r.wait) {
      case WaitKind::NextFrame: due = frame > r.waitFrame; break;
      case WaitKind::GameTime: due = now + kTimeEpsilon >= r.until; break;
      case WaitKind::RealTime: due = realNow + kTimeEpsilon >= r.until; break;
      case WaitKind::Operation: due = !r.operation || r.operation->isDone(); break;
      case WaitKind::Condition: due = !r.condition || r.condition(); break;
      case WaitKind::Ready: due = true; break;
      default: break;
    }
    if (!due) continue;
    Resume(r);
    DrainReadyRoutines();
  }
  RunDelayedCalls();
  DrainReadyRoutines();
  inRoutinePass_ = false;
}

void World::CompactRoutines() {
  if (resumeDepth_ > 0) return;
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) { return r->ended; });
}

}  // namespace engine
