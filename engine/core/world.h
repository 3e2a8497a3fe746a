#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/hook_list.h"
#include "engine/core/hooks.h"
#include "engine/core/name.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/static_event.h"
#include "engine/time/clock.h"

namespace engine {

class Behaviour;
class World;

// An engine area driven by the frame loop (physics, animation, input, rendering...). Systems are
// created on first use through World::GetOrAddSystem and called in creation order.
class WorldSystem {
 public:
  explicit WorldSystem(World& world) : world_(world) {}
  virtual ~WorldSystem() = default;
  WorldSystem(const WorldSystem&) = delete;
  WorldSystem& operator=(const WorldSystem&) = delete;

  virtual void BeginFrame() {}              // step 1, after the clocks advanced
  virtual void PhysicsStep(float /*dt*/) {} // step 3, after FixedUpdate: simulate, deliver contacts
  virtual void Animate() {}                 // step 6
  virtual void Visibility() {}              // step 8
  virtual void EndFrame() {}                // after the scene load of step 11

 protected:
  [[nodiscard]] World& world() const { return world_; }

 private:
  World& world_;
};

// Where the frame loop is; systems and tests read it.
enum class FramePhase : std::uint8_t {
  Idle, Input, FirstFrame, Physics, Update, Routines, Animation, LateUpdate, Visibility, EndOfFrame,
  Destruction, SceneLoad
};

enum class TagStatus : std::uint8_t { Found, NotFound, UndefinedTag };

// One request to build a scene. `build` creates the scene's objects (the world runs their hooks
// once it returns); the scene loader fills it from a scene file.
struct SceneLoadRequest {
  std::string name;
  std::string path;
  int buildIndex = -1;
  LoadSceneMode mode = LoadSceneMode::Single;
  std::function<void(World&, const Scene&)> build;
};

// The engine's world: the object table, the scenes, the clocks and the frame loop. One world is
// current at a time (the last created); Refs and the static facades read it.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  [[nodiscard]] static World* Current();

  // One frame, in the order the engine guarantees (see world.cpp, Step).
  void Step(float realDeltaSeconds);
  [[nodiscard]] Clock& clock() { return clock_; }
  [[nodiscard]] const Clock& clock() const { return clock_; }
  [[nodiscard]] FramePhase phase() const { return phase_; }

  // Objects. A new object is a live root of the active scene (of the scene being built during a
  // load), active, with its Transform.
  GameObject* CreateGameObject(std::string name = "GameObject");
  // An object held as an asset (a template): never live, found by no search.
  GameObject* CreateAssetObject(std::string name);
  // Copies the whole hierarchy with every component's fields; references into the copied
  // hierarchy point to the copy, others are kept. Creation and enable hooks run inside the call.
  GameObject* Instantiate(const GameObject& original);
  GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays = false);
  GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  template <typename T>
    requires std::is_base_of_v<Component, T>
  T* Instantiate(const T& original, const Vector3& position, const Quaternion& rotation,
                 Transform* parent = nullptr) {
    GameObject* copy = Instantiate(*original.gameObject(), position, rotation, parent);
    return static_cast<T*>(CounterpartIn(*copy, original));
  }

  // Marks now, frees at the end of the frame (disable, then destroy hooks).
  void Destroy(Object* object);
  // Marks after `delay` seconds of game time.
  void Destroy(Object* object, float delay);
  // Marks and frees at once.
  void DestroyImmediate(Object* object);
  // Keeps a root object (with its children) across single scene loads.
  void DontDestroyOnLoad(GameObject* object);

  // Builds: objects created between BeginBuild and EndBuild get their hooks at EndBuild, all
  // creation hooks first, then all enable hooks. Builds nest.
  void BeginBuild();
  void EndBuild();

  // Searches (live, active objects unless said otherwise; creation order).
  [[nodiscard]] GameObject* FindWithTag(std::string_view tag, TagStatus* status = nullptr) const;
  void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out, TagStatus* status = nullptr) const;
  // By name, or by a path from a root ("Root/Child").
  [[nodiscard]] GameObject* Find(std::string_view nameOrPath) const;
  template <typename T>
  [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const;
  template <typename T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
  // Live root objects of every loaded scene and the persistent ones, in creation order.
  void GetRootObjects(std::vector<GameObject*>& out) const;
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Tags and layers the content defines.
  void SetDefinedTags(std::vector<std::string> tags);
  void DefineTag(std::string_view tag);
  [[nodiscard]] bool IsDefinedTag(std::string_view tag) const;
  [[nodiscard]] const std::vector<std::string>& definedTags() const { return tags_; }
  void SetLayerName(int layer, std::string name);
  [[nodiscard]] const std::string& LayerToName(int layer) const;
  // -1 for a name no layer has.
  [[nodiscard]] int NameToLayer(std::string_view name) const;

  // Scenes.
  [[nodiscard]] Scene activeScene() const;
  [[nodiscard]] std::vector<Scene> loadedScenes() const;
  [[nodiscard]] Scene SceneOf(const GameObject& object) const;
  // A load at step 11 of this frame; the last request of a frame wins.
  AsyncOperationPtr RequestSceneLoad(SceneLoadRequest request);
  // The first scene: runs the start-up hooks, then loads at once (before frame 1).
  AsyncOperationPtr LoadFirstScene(SceneLoadRequest request);
  [[nodiscard]] bool HasPendingSceneLoad() const { return pendingLoad_.has_value(); }
  // The scene-loaded notification (a subscription: reaches subscribers whatever their activity).
  static StaticEvent<Scene, LoadSceneMode>& sceneLoaded();

  // Application notifications, delivered at step 1 of the next frame.
  void QueueApplicationFocus(bool focused);
  void QueueApplicationPause(bool paused);
  // Sends OnApplicationQuit to every live component, in priority order.
  void Quit();

  template <typename T>
  T& GetOrAddSystem();
  template <typename T>
  [[nodiscard]] T* GetSystem() const;

  // The object table.
  [[nodiscard]] Object* Resolve(ObjectId id) const;
  // Registers an object made elsewhere (assets) and takes ownership.
  template <typename T>
  T* AdoptAsset(std::unique_ptr<T> asset) {
    T* raw = asset.get();
    Register(*raw, ClassDB::Ensure<T>());
    assets_.push_back(std::move(asset));
    return raw;
  }

  // Engine internals used by GameObject, Behaviour and the routine awaitables.
  void Register(Object& object, const ClassInfo& cls);
  void OnComponentAttached(Component& component);
  void ListComponent(Component& component);
  void RefreshActivity(GameObject& root);
  void RefreshEnabled(Behaviour& behaviour);
  void ScheduleCall(Behaviour& owner, Name method, double delay, double interval, bool repeating);
  void CancelCalls(const Behaviour& owner, const Name* method);
  [[nodiscard]] bool HasCalls(const Behaviour& owner, const Name* method) const;
  RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutine(const std::shared_ptr<RoutineState>& state);
  void StopRoutines(const Behaviour& owner);
  void SuspendCurrent(RoutineState& state, WaitKind kind, double until);
  [[nodiscard]] std::uint64_t NextWaitSeq() { return ++waitSeq_; }
  [[nodiscard]] bool IsBuilding() const { return buildDepth_ > 0; }

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  // A delayed call's record. Its slot is linked into its target's list, so a component's calls
  // are found without a scan; the queue names it by slot and sequence.
  struct DelayedCall {
    ObjectId target;
    Name method;
    double due = 0.0;
    double interval = 0.0;
    bool repeating = false;
    std::uint64_t seq = 0;  // when it was (re)scheduled; 0 for a free slot
    std::uint32_t prev = kNoCall;
    std::uint32_t next = kNoCall;
  };
  struct QueuedCall {
    double due = 0.0;
    std::uint64_t seq = 0;
    std::uint32_t slot = 0;
  };
  static constexpr std::uint32_t kNoCall = 0xffffffffu;
  struct TimedDestroy {
    ObjectId target;
    double due = 0.0;
  };
  struct SceneRecord {
    Scene scene;
  };
  // Lists lent out and given back with their capacity, so steady work allocates nothing.
  template <typename T>
  class ScratchPool {
   public:
    std::vector<T> Take() {
      if (free_.empty()) return {};
      std::vector<T> v = std::move(free_.back());
      free_.pop_back();
      v.clear();
      return v;
    }
    void Give(std::vector<T>&& v) { free_.push_back(std::move(v)); }

   private:
    std::vector<std::vector<T>> free_;
  };
  // Time comparisons forgive the rounding of summed frame times.
  static constexpr double kTimeEpsilon = 1e-6;

  static void CollectPreOrder(GameObject& root, std::vector<GameObject*>& out);
  // Brings each behaviour's view of its object's liveness up to date.
  static void RefreshLive(GameObject& object);
  template <typename F>
  void RunPass(Hook hook, F&& f);
  template <typename F>
  void ForEachSystem(F&& f);
  template <typename F>
  void ForEachBehaviourOf(ObjectId object, F&& f);
  void JoinBehaviours();
  void LeaveBehaviour(Behaviour& behaviour);
  void RunFirstFrames();
  void RunPhysicsSteps();
  void RunRoutinePass(WaitKind kind);
  void RunDueRoutines();
  void RunRoutinesAndCalls();
  void DrainReadyRoutines();
  void Resume(RoutineState& state);
  void EndRoutine(RoutineState& state);
  void RunDelayedCalls();
  void QueueHeldCalls();
  void QueueCall(QueuedCall call);
  void FreeCall(std::uint32_t slot);
  void DropCalls(ObjectId target);
  void ProcessDestruction();
  void Free(Object& object);
  void FreeGameObject(GameObject& root);
  void MarkDestroyed(GameObject& object);
  void RunHooksAndFree(const std::vector<ObjectId>& roots);
  void PerformLoad(SceneLoadRequest request, const AsyncOperationPtr& op);
  void ActivateHooks(const std::vector<ObjectId>& becameActive);
  GameObject* NewGameObject(std::string name, bool asAsset);
  GameObject* CloneHierarchy(const GameObject& original);
  static Component* CounterpartIn(const GameObject& copyRoot, const Component& original);
  void DeliverApplicationEvents();
  void CompactRoutines();
  int NewSceneHandle() { return ++lastSceneHandle_; }

  Clock clock_;
  FramePhase phase_ = FramePhase::Idle;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<Object>> assets_;
  std::uint64_t nextCreationOrder_ = 1;
  // Behaviours by pass: per hook, those whose class overrides it; and those whose first frame has
  // not come. New ones wait in `joining_` until the next first-frame step.
  HookList hookLists_[kHookCount];
  HookList unstarted_;
  std::vector<Behaviour*> joining_;
  std::vector<Behaviour*> joinScratch_;
  std::vector<ObjectId> destroyQueue_;
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<ObjectId> building_;
  ScratchPool<GameObject*> objectScratch_;
  ScratchPool<ObjectId> idScratch_;
  int buildDepth_ = 0;
  int buildScene_ = 0;

  std::vector<DelayedCall> callSlots_;
  std::vector<std::uint32_t> freeCallSlots_;
  std::vector<std::uint32_t> firstCallOf_;  // by the target's object slot
  std::vector<QueuedCall> callQueue_;       // a heap: soonest due first, ties in scheduling order
  std::vector<QueuedCall> heldCalls_;       // scheduled during step 5, queued at its end
  std::size_t liveCalls_ = 0;
  std::uint64_t callSeq_ = 0;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::vector<RoutineState*> readyNow_;
  std::uint64_t routineSerial_ = 0;
  std::uint64_t waitSeq_ = 0;
  bool inRoutinePass_ = false;
  int resumeDepth_ = 0;

  std::vector<std::string> tags_;
  std::string layers_[32];
  std::vector<SceneRecord> scenes_;
  int activeScene_ = 0;
  int lastSceneHandle_ = 0;
  std::optional<std::pair<SceneLoadRequest, AsyncOperationPtr>> pendingLoad_;

  std::vector<std::pair<bool, bool>> applicationEvents_;  // (is focus, value)
  std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
  bool tearingDown_ = false;
  World* previous_ = nullptr;
};

// Persistent objects live in this pseudo-scene.
inline constexpr int kPersistentSceneHandle = -1;

template <typename T>
T& World::GetOrAddSystem() {
  if (T* s = GetSystem<T>()) return *s;
  auto system = std::make_unique<T>(*this);
  T* raw = system.get();
  systems_.emplace_back(std::type_index(typeid(T)), std::move(system));
  return *raw;
}

template <typename T>
T* World::GetSystem() const {
  for (const auto& [type, system] : systems_)
    if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
  return nullptr;
}

template <typename T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (const auto& g : objects_) {
    if (g->IsDestroyed() || g->isAsset() || g->building_) continue;
    if (!includeInactive && !g->activeInHierarchy()) continue;
    if (T* t = g->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <typename T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
  out.clear();
  std::vector<T*> here;
  for (const auto& g : objects_) {
    if (g->IsDestroyed() || g->isAsset() || g->building_) continue;
    if (!includeInactive && !g->activeInHierarchy()) continue;
    g->GetComponents(here);
    out.insert(out.end(), here.begin(), here.end());
  }
}

}  // namespace engine
