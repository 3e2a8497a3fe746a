#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/file_store.h"
#include "engine/storage/preference_store.h"
#include "framework/game_types.h"
#include "framework/input/input_manager.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/time/delta_realtime.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace popup_testing {

// Frames of 1/32 s: game and real time add up exactly.
constexpr float kFrame = 1.0f / 32.0f;
constexpr int kUILayer = 5;
constexpr int kDisabledLayer = 9;

inline int FramesFor(float seconds) { return static_cast<int>(seconds / kFrame + 0.5f); }

// A folder for preference files that outlives the stores opened on it, so that a second world
// can read what the first one wrote.
class PreferenceFolder {
 public:
  PreferenceFolder() : folder_(MakeFolder()) {}
  ~PreferenceFolder() {
    engine::PreferenceStore::SetInstance(nullptr);
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  PreferenceFolder(const PreferenceFolder&) = delete;
  PreferenceFolder& operator=(const PreferenceFolder&) = delete;

  // Opens a store on the folder (closing the previous one, which writes what it held) and makes
  // it the instance.
  engine::PreferenceStore& Open() {
    engine::PreferenceStore::SetInstance(nullptr);
    store_.reset();
    store_ = std::make_unique<engine::PreferenceStore>(engine::FileStore(folder_));
    engine::PreferenceStore::SetInstance(store_.get());
    return *store_;
  }
  engine::PreferenceStore& store() { return *store_; }

 private:
  static std::filesystem::path MakeFolder() {
    static std::atomic<int> counter{0};
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("coverfire_popup_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    return folder;
  }

  std::filesystem::path folder_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

// A world with the layers "UI" and "Disabled", the real-time clock, the input manager, the pool
// and its bin, and a preference store in a fresh folder.
struct PopupWorld : testing::Test {
  PopupWorld() {
    game::RegisterGameTypes();
    preferences.Open();
    MakeWorld();
  }

  void MakeWorld() {
    world = std::make_unique<engine::World>();
    world->SetLayerName(kUILayer, "UI");
    world->SetLayerName(kDisabledLayer, "Disabled");
    world->SetDefinedTags({"Untagged", "DynamicBin", "SceneTransferData", "NodeA", "NodeB", "NodeC"});
    engine::GameObject* managers = world->CreateGameObject("Managers");
    managers->AddComponent<game::DeltaRealtime>();
    managers->AddComponent<game::InputManager>();
    managers->AddComponent<game::ObjectPoolManager>();
    engine::GameObject* bin = world->CreateGameObject("DynamicBin");
    bin->SetTag("DynamicBin");
    bin->AddComponent<game::DynamicBin>();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world->Step(kFrame);
  }
  void Seconds(float seconds) { Frames(FramesFor(seconds)); }

  engine::AnimationClip* MakeClip(const std::string& name, float length) {
    auto clip = std::make_unique<engine::AnimationClip>(name);
    clip->SetLength(length);
    return world->AdoptAsset(std::move(clip));
  }

  // A menu with a Forward entry of one on and one off clip, hidden until a manager shows it.
  game::UIMenu* MakeMenu(const std::string& name, engine::GameObject* parent = nullptr) {
    world->BeginBuild();
    engine::GameObject* object = world->CreateGameObject(name);
    if (parent) object->transform()->SetParent(parent->transform());
    auto* animation = object->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    engine::AnimationClip* on = MakeClip(name + "_On", 0.25f);
    engine::AnimationClip* off = MakeClip(name + "_Off", 0.25f);
    animation->clips = {on, off};
    auto* menu = object->AddComponent<game::UIMenu>();
    menu->transitions.emplace_back(game::TransitionType::Forward, std::vector<engine::Ref<engine::AnimationClip>>{on},
                                   std::vector<engine::Ref<engine::AnimationClip>>{off});
    menu->transitions.emplace_back(game::TransitionType::ForwardAlternative,
                                   std::vector<engine::Ref<engine::AnimationClip>>{on},
                                   std::vector<engine::Ref<engine::AnimationClip>>{off});
    world->EndBuild();
    return menu;
  }

  // A menu manager over the menus, every menu hidden at the start.
  game::UIMenuManager* MakeManager(const std::string& name, const std::vector<game::UIMenu*>& menus, bool main) {
    world->BeginBuild();
    engine::GameObject* object = world->CreateGameObject(name);
    auto* manager = object->AddComponent<game::UIMenuManager>();
    manager->mainUIMenuManager = main;
    manager->hideAllOnStart = true;
    for (game::UIMenu* menu : menus) manager->menus.emplace_back(menu);
    world->EndBuild();
    return manager;
  }

  [[nodiscard]] static std::vector<std::string> Stack(const game::UIMenuManager& manager) {
    std::vector<std::string> names;
    for (const auto& entry : manager.menuStack)
      if (entry.Get()) names.push_back(entry->gameObject()->name());
    return names;
  }

  PreferenceFolder preferences;
  std::unique_ptr<engine::World> world;
};

}  // namespace popup_testing
