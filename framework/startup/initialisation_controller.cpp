/*
 * Keeps one registry of post-load callbacks for all controllers and prepares the scene's manager
 * objects. Awake settles which controller is the lasting one, finds or creates the managers and
 * passes tags to the unique-tag cache; Start then runs both callback phases. The shared flag
 * postLoadingCalled links the two: while it is false, registrations only queue, and once it is
 * true they are also called at once.
 */
#include "framework/startup/initialisation_controller.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/startup/initialisation_parameters.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

struct Registry {
  engine::Ref<InitialisationController> instance;
  std::vector<PostLoadCallback> onPostLoad;
  std::vector<PostLoadCallback> onPostLoad2;
  bool postLoadingCalled = false;
};

Registry g_registry;
// Puts every field of the registry back to its initial state; a field added to Registry needs its
// line here too.
engine::ResetOnWorld reset([] {
  g_registry.instance.Reset();
  g_registry.onPostLoad.clear();
  g_registry.onPostLoad2.clear();
  g_registry.postLoadingCalled = false;
});

InitialisationController* LiveInstance() { return Live(g_registry.instance); }

void Register(std::vector<PostLoadCallback>& list, const PostLoadCallback& callback) {
  if (!callback.IsSet()) return;
  list.push_back(callback);
  // The callback stays in the list even when called here, so the next PostLoad calls it again
  // while its owner exists.
  if (g_registry.postLoadingCalled) callback.Invoke();
}

void RemoveLast(std::vector<PostLoadCallback>& list, const PostLoadCallback& callback) {
  auto found = std::find(list.rbegin(), list.rend(), callback);
  // The base of a reverse iterator lies one past its element, so one more step is needed to erase
  // the right one. Removing A from A, B, A erases the last and leaves A, B.
  if (found != list.rend()) list.erase(std::next(found).base());
}

// Registrations whose component has been freed can never be called again.
void DropFreed(std::vector<PostLoadCallback>& list) {
  std::erase_if(list, [](const PostLoadCallback& c) { return !c.HasOwner(); });
}

void RunPhase(const std::vector<PostLoadCallback>& list) {
  // A snapshot: registrations added while the phase runs were called at once by the registration;
  // ones removed while it runs are still called by this run.
  const std::vector<PostLoadCallback> snapshot = list;
  for (const PostLoadCallback& callback : snapshot) callback.Invoke();
}

bool Holds(const std::vector<std::string>& list, const std::string& tag) {
  return std::find(list.begin(), list.end(), tag) != list.end();
}

}  // namespace

InitialisationController* InitialisationController::instance() { return LiveInstance(); }
bool InitialisationController::postLoadingCalled() { return g_registry.postLoadingCalled; }
const std::vector<PostLoadCallback>& InitialisationController::onPostLoad() { return g_registry.onPostLoad; }
const std::vector<PostLoadCallback>& InitialisationController::onPostLoad2() { return g_registry.onPostLoad2; }

void InitialisationController::RegisterPostLoadMessageObject(const PostLoadCallback& callback) {
  Register(g_registry.onPostLoad, callback);
}

void InitialisationController::RegisterPostLoadMessageObject2(const PostLoadCallback& callback) {
  Register(g_registry.onPostLoad2, callback);
}

void InitialisationController::UnregisterPostLoadMessageObject(const PostLoadCallback& callback) {
  RemoveLast(g_registry.onPostLoad, callback);
  RemoveLast(g_registry.onPostLoad2, callback);
}

void InitialisationController::PostLoad() {
  // The lists carry over from earlier scenes, so entries of freed components are dropped before
  // anything is copied or called.
  DropFreed(g_registry.onPostLoad);
  DropFreed(g_registry.onPostLoad2);
  // Phase 1's snapshot is taken before the flag is set.
  const std::vector<PostLoadCallback> phase1 = g_registry.onPostLoad;
  g_registry.postLoadingCalled = true;
  for (const PostLoadCallback& callback : phase1) callback.Invoke();
  // The second list is copied only after phase 1 has finished, so it includes what phase 1
  // callbacks added to it.
  RunPhase(g_registry.onPostLoad2);
}

void InitialisationController::Awake() {
  InitialisationController* first = LiveInstance();
  InitialisationController* working = this;
  if (first && first != this) {
    // Clearing the flag makes later registrations wait for this controller's Start. The first
    // controller stays in the registry and remains the parent for lasting managers.
    g_registry.postLoadingCalled = false;
    working = first;
  } else {
    // With no live controller before it, this one takes the role; it is marked to survive scene
    // loads only if it has no parent.
    g_registry.instance = engine::Ref<InitialisationController>(this);
    if (!transform()->parent()) gameObject()->world().DontDestroyOnLoad(gameObject());
    g_registry.postLoadingCalled = false;
    cacheTagsList.insert(cacheTagsList.end(), cacheTags.begin(), cacheTags.end());
  }

  for (const engine::Ref<InitialisationParameters>& ref : initialisationOrder) {
    InitialisationParameters* entry = Live(ref);
    if (!entry) continue;
    engine::GameObject* manager = entry->Instance();
    // An existing manager is used whether or not its entry is activated; the flag only decides if
    // a missing one is created. An entry still without a manager is skipped.
    if (!manager && entry->activated) {
      entry->Instantiate();
      manager = entry->Instance();
    }
    if (!manager) continue;
    if (entry->dontDestroyOnLoad) {
      // The parent is the first controller, not necessarily this one, so the manager lives on with
      // it when a later scene is loaded.
      manager->transform()->SetParent(working->transform(), true);
      manager->transform()->SetLocalPosition(engine::Vector3(0.0f));
    }
    // The default tag is borne by every untagged object: cached, it would answer any of them.
    if (entry->uniquelyTagged && !manager->CompareTag(InitialisationParameters::kDefaultTag) &&
        !Holds(working->cacheTagsList, manager->tag())) {
      working->cacheTagsList.push_back(manager->tag());
    }
  }

  CachedUniqueTagObjectMap::AquireCachedObjects(cacheTagsList);
}

void InitialisationController::Start() { PostLoad(); }

void RegisterInitialisationControllerClass() {
  // The list cacheTagsList is left out because Awake builds it at run time.
  engine::ClassDB::Class<InitialisationController, engine::Behaviour>("InitialisationController")
      .Field("initialisationOrder", &InitialisationController::initialisationOrder)
      .Field("cacheTags", &InitialisationController::cacheTags);
}

}  // namespace game
