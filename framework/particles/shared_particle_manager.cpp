/*
 * Gathers particle templates, instantiates one of each under the manager and hands the copies out
 * by name. Awake publishes the manager in a file-wide reference and then makes the copies; the
 * static lookup goes through that reference, checks that the manager is still live and searches
 * its map. The world reset clears the reference, so a lookup never reaches a manager of an earlier
 * world.
 */
#include "framework/particles/shared_particle_manager.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "framework/utilities/constants.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

engine::Ref<SharedParticleManager> g_instance;
engine::ResetOnWorld reset([] { g_instance.Reset(); });

}  // namespace

SharedParticleManager* SharedParticleManager::GetInstance() {
  SharedParticleManager* manager = g_instance.Get();
  return IsLive(manager) ? manager : nullptr;
}

void SharedParticleManager::Awake() {
  g_instance = engine::Ref<SharedParticleManager>(this);
  transform()->SetPosition(engine::Vector3(100.0f, 100.0f, -100.0f));
  InstantiateParticles(Constants::ResourceFolders::SharedParticles);
}

void SharedParticleManager::InstantiateParticles(std::string_view folder) {
  if (instantiated) return;
  // Set before the work starts, so a nested or later call returns at once; a lookup made meanwhile
  // finds only the copies registered so far.
  instantiated = true;

  std::vector<engine::GameObject*> gathered;
  auto gather = [&gathered](engine::GameObject* templ) {
    // A template that is both in the folder and in particleObjects is the same pointer and gets
    // one copy. Resources that are no GameObject arrive here as null from the cast.
    if (IsLive(templ) && std::find(gathered.begin(), gathered.end(), templ) == gathered.end())
      gathered.push_back(templ);
  };
  for (engine::Object* resource : engine::Resources::LoadAll(folder))
    gather(dynamic_cast<engine::GameObject*>(resource));
  for (const engine::Ref<engine::GameObject>& templ : particleObjects) gather(templ.Get());

  engine::World& world = gameObject()->world();
  for (engine::GameObject* templ : gathered) {
    engine::GameObject* copy = world.Instantiate(*templ, transform()->position(), transform()->rotation());
    copy->transform()->SetParent(transform(), true);
    copy->transform()->SetLocalPosition(engine::Vector3(0.0f));
    // The first template keeps a name. Folder templates are gathered first, so they win over
    // particleObjects.
    if (childMap_.contains(templ->name())) {
      engine::Log::Error(
          "SharedParticleManager.GetSharedEffect() two children have the same name. They must be unique.");
      continue;
    }
    childMap_.emplace(templ->name(), engine::Ref<engine::GameObject>(copy));
  }
}

engine::GameObject* SharedParticleManager::GetSharedEffect(std::string_view name) {
  SharedParticleManager* manager = GetInstance();
  if (!manager) {
    engine::Log::Error("SharedParticleManager.GetSharedEffect() sharedParticlesInstance does not exist");
    return nullptr;
  }
  if (!manager->instantiated) manager->InstantiateParticles(Constants::ResourceFolders::SharedParticles);
  // NameHash and equal_to<> are transparent, so the view is looked up without building a string.
  auto it = manager->childMap_.find(name);
  engine::GameObject* effect = it == manager->childMap_.end() ? nullptr : it->second.Get();
  if (!IsLive(effect)) {
    engine::Log::Error("SharedParticles.GetSharedEffect() shared effect does not exist: {}", name);
    return nullptr;
  }
  return effect;
}

void RegisterSharedParticleManagerClass() {
  engine::ClassDB::Class<SharedParticleManager, engine::Behaviour>("SharedParticleManager")
      .Field("particleObjects", &SharedParticleManager::particleObjects);
}

}  // namespace game
