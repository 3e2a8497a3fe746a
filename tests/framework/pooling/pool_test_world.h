#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/game_types.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/pooling/object_pool_manager.h"

namespace pool_testing {

// A world with the persistent dynamic bin and the pool manager made the way the start-up registry
// makes them (the bin first, so the manager finds it by its tag).
struct PoolTestWorld {
  using GameObject = engine::GameObject;

  PoolTestWorld() {
    game::RegisterGameTypes();
    world.SetDefinedTags({"Untagged", "DynamicBin", "MainCamera", "Player", "Ground"});
  }

  void MakeManager() {
    bin = world.CreateGameObject("DynamicBin");
    bin->SetTag("DynamicBin");
    bin->AddComponent<game::DynamicBin>();
    GameObject* managerObject = world.CreateGameObject("ObjectPoolManager");
    world.DontDestroyOnLoad(managerObject);
    manager = managerObject->AddComponent<game::ObjectPoolManager>();
  }

  // A template: never live, copied by the pool.
  GameObject* Template(const std::string& name) { return world.CreateAssetObject(name); }

  void Frames(int count, float dt = 0.1f) {
    for (int i = 0; i < count; ++i) world.Step(dt);
  }

  engine::World world;
  GameObject* bin = nullptr;
  game::ObjectPoolManager* manager = nullptr;
};

}  // namespace pool_testing
