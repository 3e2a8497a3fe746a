/*
 * Keeps the objects of a game world, runs their lifecycle hooks, loads scenes and advances
 * everything one frame at a time. An object gets a slot in a table and is then tracked across
 * hooks by its id, because a hook may free it and a raw pointer would dangle. New behaviours wait
 * in joining_ until JoinBehaviours sorts them into the hook lists that Step walks. Step runs its
 * phases in a fixed order, with deferred destruction and the requested scene load near the end.
 * Scene content is created between BeginBuild and EndBuild, so its hooks run only once the
 * outermost build is complete.
 */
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

// Set to the newest world by the constructor, which remembers the one before it in previous_.
World* g_current = nullptr;

// Physics steps are counted with this relative tolerance of the step.
constexpr double kStepTolerance = 1e-5;

const char* const kDefaultTags[] = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player",
                                    "GameController"};

// Follows a path of child names down from `from`, through live, active objects only: an object
// marked for destruction stays among its parent's children until the end of the frame.
GameObject* FindLiveBelow(const GameObject& from, std::string_view path) {
  // Each round consumes one part of the path and descends to the first live child of that name.
  // There is no going back: for "A/B" with two live children named A, only the first is searched
  // for B.
  const GameObject* current = &from;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const Transform* c : current->transform()->children()) {
      const GameObject* g = c->gameObject();
      if (g->name() == part && g->activeInHierarchy() && !g->IsDestroyed()) {
        next = g;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  // An empty path never leaves the start object, which doesn't count as a find.
  return current == &from ? nullptr : const_cast<GameObject*>(current);
}

}  // namespace

void World::CollectPreOrder(GameObject& root, std::vector<GameObject*>& out) {
  // A parent is listed before its children. The activity passes depend on this, since a child's
  // state is worked out from its parent's updated flag.
  out.push_back(&root);
  for (Transform* c : root.transform()->children()) CollectPreOrder(*c->gameObject(), out);
}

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
  // An unnamed scene exists from the start, so objects created before the first load have an
  // active scene to belong to.
  const int first = NewSceneHandle();
  scenes_.push_back({Scene{first, -1, "Untitled", ""}});
  activeScene_ = first;
}

World::~World() {
  tearingDown_ = true;
  // Routines and delayed calls go first, so none are left pending when the destroy hooks run.
  for (auto& r : routines_) EndRoutine(*r);
  routines_.clear();
  callSlots_.clear();
  firstCallOf_.clear();
  callQueue_.clear();
  // Every object ends: disable, then destroy hooks, as at a quit.
  std::vector<ObjectId> roots;
  for (const auto& g : objects_)
    if (!g->transform()->parent()) roots.push_back(g->GetObjectId());
  // All roots are marked before any hook runs. Working from ids lets Resolve skip a root that is
  // already gone.
  for (ObjectId id : roots) {
    if (auto* g = static_cast<GameObject*>(Resolve(id))) MarkDestroyed(*g);
  }
  RunHooksAndFree(roots);
  // Systems are released only after the hooks have run, and before the remaining objects and
  // assets.
  systems_.clear();
  objects_.clear();
  assets_.clear();
  // If a newer world has become current in the meantime, it stays current.
  if (g_current == this) g_current = previous_;
}

World* World::Current() { return g_current; }

// ---------------------------------------------------------------------------------------------
// The object table

void World::Register(Object& object, const ClassInfo& cls) {
  std::uint32_t index;
  // The slot freed last is reused first. Its generation was raised by Free, so the new id differs
  // from the old one: after slot 5 is freed at generation 3, the next object there gets {5, 4} and
  // {5, 3} resolves to null.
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
  // Index 0 stands for the null object, so a reference to nothing takes this path too.
  if (id.index == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

void World::Free(Object& object) {
  const ObjectId id = object.id_;
  // Freeing twice does nothing: the slot is then empty or belongs to another object. Without this
  // check the index would enter freeSlots_ twice and two objects would share a slot.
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
  // An object made during a build stays inactive, whatever its own active flag says, until
  // EndBuild clears this mark. Assets never take part in a build.
  g->building_ = !asAsset && buildDepth_ > 0;
  // Assets belong to no scene and get 0. During a load the object joins the scene being built,
  // otherwise the active one.
  g->sceneHandle_ = asAsset ? 0 : (buildDepth_ > 0 && buildScene_ != 0 ? buildScene_ : activeScene_);
  auto transform = std::unique_ptr<Transform>(new Transform());
  // The raw pointer is taken before ownership moves into components_, where the transform is the
  // first component.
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
  // For an object under construction, activity is decided by EndBuild instead.
  if (!g->building_) RefreshActivity(*g);
  return g;
}

GameObject* World::CreateAssetObject(std::string name) { return NewGameObject(std::move(name), true); }

void World::ListComponent(Component& component) {
  component.creationOrder_ = nextCreationOrder_++;
  auto* b = dynamic_cast<Behaviour*>(&component);
  // Components that aren't behaviours only need their creation number; the rest of this method
  // concerns hooks.
  if (!b) return;
  b->priority_ = ExecutionOrder::Get(b->GetClass());
  const GameObject* g = b->gameObject();
  // This caches the object's state on the behaviour. RefreshLive applies the same formula whenever
  // the object's activity changes, so the two must be kept in step.
  b->liveObject_ = g->activeInHierarchy_ && !g->IsDestroyed() && !b->IsDestroyed();
  joining_.push_back(b);
}

void World::RefreshLive(GameObject& object) {
  for (auto& c : object.components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      b->liveObject_ = object.activeInHierarchy_ && !object.IsDestroyed() && !b->IsDestroyed();
    }
  }
}

void World::OnComponentAttached(Component& component) {
  ListComponent(component);
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (!b) return;
  GameObject* g = b->gameObject();
  // On an inactive object nothing runs yet: awoken_ stays false and ActivateHooks calls Awake at
  // the first activation.
  if (g->activeInHierarchy()) {
    const ObjectId id = b->GetObjectId();
    // Set before the call, so that an activation triggered from inside Awake doesn't run it a
    // second time.
    b->awoken_ = true;
    b->Awake();
    // The creation hook may have destroyed the component at once.
    if (auto* live = dynamic_cast<Behaviour*>(Resolve(id))) RefreshEnabled(*live);
  }
}

void World::RefreshEnabled(Behaviour& b) {
  GameObject* g = b.gameObject();
  // Compares the state the behaviour should be in with the last one it was told about,
  // enableNotified_. Calling this again without a change sends nothing, so callers needn't check
  // first.
  const bool should = b.awoken_ && b.enabled_ && !b.IsDestroyed() && g->activeInHierarchy();
  if (should && !b.enableNotified_) {
    // The flag changes before the hook runs, so a nested call from OnEnable finds nothing left to
    // send.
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
    // The size is read again each round, so the loop stays in bounds when a hook changes the
    // component list.
    if (!g || i >= g->components_.size()) return;
    if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get())) {
      // The callback returns false to leave the object's remaining components alone.
      if (!f(*g, *b)) return;
    }
  }
}

void World::RefreshActivity(GameObject& root) {
  // Scratch lists come from a pool: activation is frequent (pooled objects) and re-entrant.
  std::vector<GameObject*> subtree = objectScratch_.Take();
  std::vector<ObjectId> becameActive = idScratch_.Take();
  std::vector<ObjectId> becameInactive = idScratch_.Take();
  // Works in two stages: first the flags of the whole subtree are settled, then the hooks run. A
  // hook therefore sees a consistent hierarchy, not one that is half switched.
  CollectPreOrder(root, subtree);
  for (GameObject* g : subtree) {
    const Transform* parent = g->transform()->parent();
    const bool parentActive = parent ? parent->gameObject()->activeInHierarchy_ : true;
    const bool now = !g->isAsset_ && !g->building_ && !g->IsDestroyed() && g->activeSelf_ && parentActive;
    // Objects whose state stays the same get no hooks. If a root is activated over a child with
    // activeSelf_ false, that child and everything below it are skipped here.
    if (now == g->activeInHierarchy_) continue;
    g->activeInHierarchy_ = now;
    RefreshLive(*g);
    (now ? becameActive : becameInactive).push_back(g->GetObjectId());
  }
  // From here on hooks may free objects, so the raw pointers are given up and only ids are used.
  objectScratch_.Give(std::move(subtree));
  for (ObjectId id : becameInactive) {
    ForEachBehaviourOf(id, [this](GameObject&, Behaviour& b) {
      // Routines stop before OnDisable is sent.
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
  // Creation hooks, then enable hooks, each first for the classes marked to be created first,
  // then for everything else in pre-order.
  for (int pass = 0; pass < 2; ++pass) {
    // Creation hooks finish for the whole batch before the first enable hook is sent, so in
    // OnEnable a behaviour can count on the others of the batch having had their turn at Awake.
    for (ObjectId id : becameActive) {
      ForEachBehaviourOf(id, [pass](GameObject& g, Behaviour& b) {
        // A creation hook that deactivated this object leaves the rest for the next activation.
        if (!g.activeInHierarchy_) return false;
        // Awake runs once in a behaviour's life; one that is reactivated gets only its enable hook
        // below.
        if (b.awoken_ || b.IsDestroyed()) return true;
        // Pass 0 takes the classes marked to be created first, pass 1 the others.
        if (ExecutionOrder::IsCreatedFirst(b.GetClass()) != (pass == 0)) return true;
        b.awoken_ = true;
        b.Awake();
        return true;
      });
    }
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (ObjectId id : becameActive) {
      ForEachBehaviourOf(id, [this, pass](GameObject&, Behaviour& b) {
        // RefreshEnabled checks activity again, so an object that a creation hook switched off
        // gets no enable hook.
        if (ExecutionOrder::IsCreatedFirst(b.GetClass()) == (pass == 0)) RefreshEnabled(b);
        return true;
      });
    }
  }
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
  if (buildDepth_ == 0) return;
  // Builds nest: with two BeginBuild calls open, the first EndBuild only lowers the depth to 1 and
  // the second activates everything.
  if (--buildDepth_ > 0) return;
  std::vector<ObjectId> built;
  // The list is emptied before any hook runs, so a build started by a hook collects its objects
  // separately.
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
    // An object whose parent was built too is reached from that parent. If the list holds a child
    // and then its parent, the child is skipped here and decided after the parent. One attached to
    // an object from outside the build counts as a top.
    if (parent && std::find(built.begin(), built.end(), parent->gameObject()->GetObjectId()) != built.end()) continue;
    subtree.clear();
    CollectPreOrder(*top, subtree);
    for (GameObject* g : subtree) {
      const Transform* p = g->transform()->parent();
      const bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
      const bool now = !g->isAsset_ && !g->building_ && !g->IsDestroyed() && g->activeSelf_ && parentActive;
      if (now != g->activeInHierarchy_) {
        g->activeInHierarchy_ = now;
        RefreshLive(*g);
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
  // A single-mode load looks for this mark on roots only; children survive along with their root.
  object->persistent_ = true;
  object->sceneHandle_ = kPersistentSceneHandle;
}

// ---------------------------------------------------------------------------------------------
// Searches, tags and layers

GameObject* World::FindWithTag(std::string_view tag, TagStatus* status) const {
  // An undefined tag is reported apart from a defined one that no live object carries. The status
  // pointer may be null.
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
  // "B" matches an object at any depth, "/B" only a root, and "A/B" a child B below any live A.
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
    // If the rest of the path isn't found below this object, the next one with the same first name
    // is tried.
    if (GameObject* found = FindLiveBelow(*g, rest)) return found;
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
  // "Untagged" is defined whatever list is passed in.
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
  // Layers without a name hold an empty string, so an empty search would otherwise match the first
  // of them, such as layer 3.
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
  // With no matching scene the result is a default Scene; PerformLoad takes a handle of 0 to mean
  // that no scene is active.
  return {};
}

std::vector<Scene> World::loadedScenes() const {
  std::vector<Scene> out;
  for (const auto& r : scenes_) out.push_back(r.scene);
  return out;
}

Scene World::SceneOf(const GameObject& object) const {
  const int handle = object.sceneHandle();
  // This scene is never in scenes_, so it is made up on the spot for kept objects.
  if (handle == kPersistentSceneHandle) return Scene{kPersistentSceneHandle, -1, "DontDestroyOnLoad", ""};
  for (const auto& r : scenes_)
    if (r.scene.handle == handle) return r.scene;
  return {};
}

StaticEvent<Scene, LoadSceneMode>& World::sceneLoaded() {
  // One event is shared by all worlds, since it belongs to the function and not to an instance.
  static StaticEvent<Scene, LoadSceneMode> event;
  return event;
}

AsyncOperationPtr World::RequestSceneLoad(SceneLoadRequest request) {
  auto op = std::make_shared<AsyncOperation>();
  if (pendingLoad_) {
    Log::Warning("World.RequestSceneLoad(): the load of \"{}\" asked for earlier in this frame is replaced by \"{}\"",
                 pendingLoad_->first.name, request.name);
  }
  // The load waits for the end of the running or next Step. The caller shares the operation, which
  // is marked done once the scene is built.
  pendingLoad_.emplace(std::move(request), op);
  return op;
}

AsyncOperationPtr World::LoadFirstScene(SceneLoadRequest request) {
  StaticState::RunStartupHooks();
  auto op = std::make_shared<AsyncOperation>();
  // Unlike a requested load this one runs at once, so the operation is already done when it is
  // returned.
  PerformLoad(std::move(request), op);
  return op;
}

void World::PerformLoad(SceneLoadRequest request, const AsyncOperationPtr& op) {
  if (request.mode == LoadSceneMode::Single) {
    std::vector<ObjectId> doomed;
    for (const auto& g : objects_) {
      // Only roots are collected, as their children end with them. Assets and kept objects survive
      // the load.
      if (g->isAsset_ || g->IsDestroyed() || g->transform_->parent() || g->persistent_) continue;
      doomed.push_back(g->GetObjectId());
    }
    for (ObjectId id : doomed)
      if (auto* g = static_cast<GameObject*>(Resolve(id))) MarkDestroyed(*g);
    RunHooksAndFree(doomed);
    // The old scenes are dropped after the destroy hooks, which can still look them up.
    scenes_.clear();
  }
  const int handle = NewSceneHandle();
  Scene scene{handle, request.buildIndex, request.name, request.path};
  scenes_.push_back({scene});
  // An additive scene becomes the active one only when there is none.
  if (request.mode == LoadSceneMode::Single || activeScene().handle == 0) activeScene_ = handle;

  BeginBuild();
  // Saved and restored so that a load performed from inside the build callback doesn't change
  // where the outer scene's later objects go.
  const int previousBuildScene = buildScene_;
  buildScene_ = handle;
  if (request.build) request.build(*this, scene);
  buildScene_ = previousBuildScene;
  EndBuild();

  // The operation is done before listeners hear of the scene, so they can rely on it.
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

void World::DeliverApplicationEvents() {
  if (applicationEvents_.empty()) return;
  std::vector<std::pair<bool, bool>> events;
  // Swapped out first, so a notification queued by a hook waits for the next delivery instead of
  // changing the list being read.
  events.swap(applicationEvents_);
  // Named apart from the pair: a lambda may not capture a structured binding before clang 16.
  for (const std::pair<bool, bool>& event : events) {
    const bool isFocus = event.first;
    const bool value = event.second;
    hookLists_[static_cast<int>(isFocus ? Hook::ApplicationFocus : Hook::ApplicationPause)].Walk([&](Behaviour& b) {
      if (!b.awoken_ || !b.isActiveAndEnabled()) return;
      if (isFocus) {
        b.OnApplicationFocus(value);
      } else {
        b.OnApplicationPause(value);
      }
    });
  }
}

void World::Quit() {
  // Brings in behaviours attached since the last join, so they hear of the quit too.
  JoinBehaviours();
  hookLists_[static_cast<int>(Hook::ApplicationQuit)].Walk([](Behaviour& b) {
    if (b.awoken_ && b.isActiveAndEnabled()) b.OnApplicationQuit();
  });
}

// ---------------------------------------------------------------------------------------------
// Behaviours by pass

void World::JoinBehaviours() {
  // Joining or compacting would disturb a walk in progress. Newcomers then simply stay in joining_
  // until a later call finds no list being walked.
  for (const HookList& list : hookLists_)
    if (list.walking()) return;
  if (unstarted_.walking()) return;
  for (HookList& list : hookLists_)
    if (list.hasHoles()) list.Compact([](const Behaviour&) { return false; });
  if (joining_.empty()) return;
  // Sorted once here, so each list below receives its newcomers already in rank order.
  std::sort(joining_.begin(), joining_.end(),
            [](const Behaviour* a, const Behaviour* b) { return a->hookRank() < b->hookRank(); });
  unstarted_.Join(joining_);
  // Each hook's list gets the newcomers whose class overrides it, in their order.
  std::vector<Behaviour*>& some = joinScratch_;
  for (int hook = 0; hook < kHookCount; ++hook) {
    some.clear();
    for (Behaviour* b : joining_)
      if (b->GetClass().hooks().Has(static_cast<Hook>(hook))) some.push_back(b);
    hookLists_[hook].Join(some);
  }
  joining_.clear();
}

void World::LeaveBehaviour(Behaviour& behaviour) {
  // A behaviour is either still waiting in joining_ or already in the other lists, never both,
  // because JoinBehaviours empties joining_ as it fills them.
  if (auto it = std::find(joining_.begin(), joining_.end(), &behaviour); it != joining_.end()) {
    joining_.erase(it);
  } else {
    unstarted_.Remove(behaviour);
    const HookSet hooks = behaviour.GetClass().hooks();
    for (int hook = 0; hook < kHookCount; ++hook)
      if (hooks.Has(static_cast<Hook>(hook))) hookLists_[hook].Remove(behaviour);
  }
  // Its delayed calls are dropped in either case.
  DropCalls(behaviour.GetObjectId());
}

template <typename F>
void World::RunPass(Hook hook, F&& f) {
  hookLists_[static_cast<int>(hook)].Walk([&f](Behaviour& b) {
    // Tested at each behaviour's turn, so a hook earlier in the pass can still rule out a later
    // one.
    if (b.CanReceiveStepHooks()) f(b);
  });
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
  // A negative scale counts as 0, so game time can stop but not run backwards. A real time of 0.02
  // at scale 0.5 gives a deltaTime of 0.01.
  const double scale = std::max(0.0f, c.timeScale);
  c.deltaTime = real * scale;
  c.time += c.deltaTime;
  // The first frame is taken as it is; later ones move a fifth of the way to the new value, so
  // from 0.010 a frame of 0.020 gives 0.012.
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
  RunPass(Hook::Update, [](Behaviour& b) { b.Update(); });

  // 5. Routines, then delayed calls; what they schedule waits for the next frame.
  phase_ = FramePhase::Routines;
  RunRoutinesAndCalls();

  // 6. Animation.
  phase_ = FramePhase::Animation;
  ForEachSystem([&](WorldSystem& s) { s.Animate(); });

  // 7. Late update.
  phase_ = FramePhase::LateUpdate;
  RunPass(Hook::LateUpdate, [](Behaviour& b) { b.LateUpdate(); });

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
    // Cleared before the load runs, so a request made by a hook during the load is kept for the
    // next frame.
    pendingLoad_.reset();
    PerformLoad(std::move(request), op);
  }
  ForEachSystem([&](WorldSystem& s) { s.EndFrame(); });

  phase_ = FramePhase::Idle;
  CompactRoutines();
}

void World::RunRoutinesAndCalls() {
  inRoutinePass_ = true;
  RunDueRoutines();
  RunDelayedCalls();
  DrainReadyRoutines();
  inRoutinePass_ = false;
  // Comes after the flag is cleared, once this frame's routines and calls have run.
  QueueHeldCalls();
}

void World::RunFirstFrames() {
  JoinBehaviours();
  const std::uint64_t frame = clock_.frameCount;
  // Due are the components enabled and active as the step begins; each is checked again at its turn.
  unstarted_.Walk([frame](Behaviour& b) {
    if (!b.started_ && b.awoken_ && b.isActiveAndEnabled()) b.startDueFrame_ = frame;
  });
  unstarted_.Walk([frame](Behaviour& b) {
    if (b.started_ || b.startDueFrame_ != frame || !b.isActiveAndEnabled()) return;
    b.started_ = true;
    b.Start();
  });
  // Components that were inactive or switched off before their turn stay listed and are considered
  // again next frame.
  unstarted_.Compact([](const Behaviour& b) { return b.started_; });
}

void World::RunPhysicsSteps() {
  Clock& c = clock_;
  if (c.fixedDeltaTime <= 0.0) {
    // No steps: the step clock keeps up with game time, so steps resume at the present.
    c.accumulator = 0.0;
    c.fixedTime = c.time;
    return;
  }
  // While game time stands still no step runs, and the time already accumulated is kept.
  if (c.deltaTime <= 0.0) return;
  c.accumulator += c.deltaTime;
  // Copied before the loop, so a new step length set by a hook takes effect from the next frame.
  const double step = c.fixedDeltaTime;
  // A frame of 0.05 with a step of 0.02 runs two steps and carries about 0.01 over. The tolerance
  // lets 0.019999 count as a full step, so rounding errors don't push a step into the next frame.
  while (c.accumulator >= step * (1.0 - kStepTolerance)) {
    // A step accepted through the tolerance would leave a tiny negative remainder, hence the clamp
    // to 0.
    c.accumulator = std::max(0.0, c.accumulator - step);
    c.lastFixedTime = c.fixedTime;
    c.fixedTime += step;
    // The flag covers the hooks, the systems and the routines waiting for a physics step, and is
    // cleared after each step.
    c.inFixedTimeStep = true;
    RunPass(Hook::FixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
    ForEachSystem([&](WorldSystem& s) { s.PhysicsStep(static_cast<float>(step)); });
    RunRoutinePass(WaitKind::PhysicsStep);
    c.inFixedTimeStep = false;
  }
}

}  // namespace engine
