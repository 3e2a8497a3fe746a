#pragma once

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/game_types.h"
#include "framework/startup/initialisation_controller.h"

namespace follow_testing {

// A world whose first scene holds a start-up controller (so post-load phases run in frame 1)
// and whatever `build` adds, with a fixed step of 0.02 s.
struct FollowWorld {
  explicit FollowWorld(const std::function<void(engine::World&)>& build,
                       std::vector<std::string> tags = {"Untagged", "Target", "Other"}) {
    game::RegisterGameTypes();
    world.SetDefinedTags(std::move(tags));
    engine::Time::SetFixedDeltaTime(0.02f);
    world.LoadFirstScene({"Test", "", 0, engine::LoadSceneMode::Single, [&build](engine::World& w, const engine::Scene&) {
                            w.CreateGameObject("Controller")->AddComponent<game::InitialisationController>();
                            build(w);
                          }});
  }

  static engine::GameObject* At(engine::World& w, const std::string& name, const engine::Vector3& position) {
    engine::GameObject* g = w.CreateGameObject(name);
    g->transform()->SetPosition(position);
    return g;
  }

  engine::World world;
};

}  // namespace follow_testing
