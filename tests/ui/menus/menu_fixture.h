#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/game_types.h"
#include "framework/time/delta_realtime.h"
#include "support/event_log.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace menu_testing {

// Frames of 1/32 s: real time adds up exactly, and every clip length below is a whole number of
// frames.
constexpr float kFrame = 1.0f / 32.0f;

inline testing_support::EventLog& Log() {
  static testing_support::EventLog log;
  return log;
}

// Writes what happens to its menu into the log: "A:on", "A:off" for the transition messages,
// "A:shown", "A:hidden" when the menu's object goes on and off.
class MenuRecorder : public engine::Behaviour {
 public:
  void OnTransitionOn(game::TransitionType /*type*/) { Log().Add(gameObject()->name() + ":on"); }
  void OnTransitionOff(game::TransitionType /*type*/) { Log().Add(gameObject()->name() + ":off"); }
  void OnEnable() override { Log().Add(gameObject()->name() + ":shown"); }
  void OnDisable() override { Log().Add(gameObject()->name() + ":hidden"); }

  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<MenuRecorder, engine::Behaviour>("MenuRecorder")
        .Method("OnTransitionOn", &MenuRecorder::OnTransitionOn)
        .Method("OnTransitionOff", &MenuRecorder::OnTransitionOff);
  }
};

struct MenuSpec {
  std::string name;
  float onLength;
  float offLength;
};

// A main menu manager over menus A, B and C (each with a Forward entry of one on and one off clip)
// and a real-time clock; every menu starts hidden and the stack holds one empty entry.
struct MenuFixture : testing::Test {
  MenuFixture() {
    game::RegisterGameTypes();
    MenuRecorder::Register();
    Log().Clear();
    engine::GameObject* clock = world.CreateGameObject("Clock");
    clock->AddComponent<game::DeltaRealtime>();
    world.BeginBuild();
    for (const MenuSpec& spec : Specs()) menus[spec.name] = MakeMenu(spec);
    managerObject = world.CreateGameObject("MenuManager");
    manager = managerObject->AddComponent<game::UIMenuManager>();
    manager->hideAllOnStart = true;
    for (const MenuSpec& spec : Specs()) manager->menus.emplace_back(menus[spec.name]);
    world.EndBuild();
    world.Step(kFrame);
    world.Step(kFrame);
    Log().Clear();
  }

  static const std::vector<MenuSpec>& Specs() {
    static const std::vector<MenuSpec> specs = {{"A", 0.75f, 0.5f}, {"B", 0.25f, 0.375f}, {"C", 0.625f, 0.125f}};
    return specs;
  }

  engine::AnimationClip* MakeClip(const std::string& name, float length) {
    auto clip = std::make_unique<engine::AnimationClip>(name);
    clip->SetLength(length);
    return world.AdoptAsset(std::move(clip));
  }

  game::UIMenu* MakeMenu(const MenuSpec& spec) {
    engine::GameObject* object = world.CreateGameObject(spec.name);
    auto* animation = object->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    engine::AnimationClip* on = MakeClip(spec.name + "_On", spec.onLength);
    engine::AnimationClip* off = MakeClip(spec.name + "_Off", spec.offLength);
    animation->clips = {on, off};
    auto* menu = object->AddComponent<game::UIMenu>();
    menu->transitions.emplace_back(game::TransitionType::Forward, std::vector<engine::Ref<engine::AnimationClip>>{on},
                                   std::vector<engine::Ref<engine::AnimationClip>>{off});
    object->AddComponent<MenuRecorder>();
    return menu;
  }

  // Puts the stack in place as earlier changes would have left it: only its top menu shown.
  void SetStack(const std::vector<std::string>& names) {
    manager->menuStack.clear();
    for (const std::string& name : names) manager->menuStack.emplace_back(name.empty() ? nullptr : menus[name]);
    for (auto& [name, menu] : menus) {
      menu->gameObject()->SetActive(!names.empty() && names.back() == name);
      menu->delayedDeactivate = false;
    }
    Log().Clear();
  }

  [[nodiscard]] std::vector<std::string> Stack() const {
    std::vector<std::string> names;
    for (const auto& entry : manager->menuStack) names.push_back(entry.Get() ? entry->gameObject()->name() : "");
    return names;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  static int FramesFor(float seconds) { return static_cast<int>(seconds / kFrame + 0.5f); }

  engine::World world;
  std::map<std::string, game::UIMenu*> menus;
  engine::GameObject* managerObject = nullptr;
  game::UIMenuManager* manager = nullptr;
};

}  // namespace menu_testing
