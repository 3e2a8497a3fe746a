#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "framework/audio/audio_controller_singleton.h"
#include "framework/audio/i_pod_state_manager.h"
#include "framework/audio/qz_ambient_sound_controller.h"
#include "framework/audio/qz_audio_volume_control.h"
#include "framework/audio/qz_music_controller.h"
#include "framework/build_config/build_parameters.h"
#include "framework/game_types.h"
#include "framework/startup/initialisation_controller.h"
#include "levels/level_data.h"
#include "levels/persistant_level_data_manager.h"
#include "tests/framework/audio/audio_test_support.h"

namespace audio_test {

// The run as the game builds it: the first scene (the start screen) holds the start-up controller,
// the build values, the level table on the object tagged "SceneTransferData" and the persistent
// audio root with the music player (music and one-shot sources), the ambient player and the
// volume settings. Levels are scenes with their own controller; the table's records describe
// build indices 2 (theme A), 3 (theme B, faded out after 30 s) and 4 (no theme). The table numbers
// its records by the order of their names, so scenes 0 and 1 have quiet records too; the start
// screen here is kStartScreen, a scene the table has no record for.
struct QzAudioFixture : testing::Test {
  // A build index past the table's records.
  static constexpr int kStartScreen = 7;

  struct Options {
    bool volumeSettings = true;
    bool tableInFirstScene = true;
    game::Quality quality = game::Quality::Mobile;
    int firstSceneIndex = kStartScreen;
  };

  QzAudioFixture() {
    game::RegisterGameTypes();
    world.SetDefinedTags({"Untagged", "SceneTransferData"});
  }

  void Start(Options options) {
    world.LoadFirstScene({"StartScreen", "", options.firstSceneIndex, engine::LoadSceneMode::Single, [this, options](engine::World& w, const engine::Scene&) {
                            MakeController(w);
                            w.CreateGameObject("Build")->AddComponent<game::BuildParameters>()->qualitySetting =
                                options.quality;
                            if (options.tableInFirstScene) w.DontDestroyOnLoad(MakeTable(w));
                            MakeAudioRoot(w, options.volumeSettings);
                          }});
    world.Step(0.25f);
  }

  // A scene load, then the frame whose first step runs the post-load phases.
  void LoadLevel(int buildIndex, bool withTable = false) {
    world.RequestSceneLoad({"Level" + std::to_string(buildIndex), "", buildIndex, engine::LoadSceneMode::Single,
                            [this, withTable](engine::World& w, const engine::Scene&) {
                              MakeController(w);
                              if (withTable) MakeTable(w);
                            }});
    world.Step(0.25f);
    world.Step(0.25f);
  }

  static void MakeController(engine::World& w) {
    w.CreateGameObject("InitialisationController")->AddComponent<game::InitialisationController>();
  }

  engine::GameObject* MakeTable(engine::World& w) {
    engine::GameObject* holder = w.CreateGameObject("SceneTransferData");
    holder->SetTag("SceneTransferData");
    holder->AddComponent<game::PersistantLevelDataManager>();
    auto record = [&](int index, engine::AudioClip* theme, float playTime, engine::AudioClip* ambientLoop) {
      engine::GameObject* child = w.CreateGameObject("Level" + std::to_string(index));
      child->transform()->SetParent(holder->transform());
      auto* data = child->AddComponent<game::LevelData>();
      data->levelID = "level_" + std::to_string(index);
      data->themeMusicLoop = theme;
      data->musicPlayTime = playTime;
      data->ambientSound = ambientLoop;
      return data;
    };
    // The splash and the start screen; no test loads them.
    record(0, nullptr, -1.0f, nullptr);
    record(1, nullptr, -1.0f, nullptr);
    levelA = record(2, themeA, -1.0f, rain);
    levelB = record(3, themeB, 30.0f, wind);
    levelQuiet = record(4, nullptr, -1.0f, nullptr);
    return holder;
  }

  void MakeAudioRoot(engine::World& w, bool volumeSettings) {
    engine::GameObject* root = w.CreateGameObject("AudioRoot");
    root->AddComponent<game::AudioControllerSingleton>();
    if (volumeSettings) settings = root->AddComponent<game::QzAudioVolumeControl>();
    engine::GameObject* musicObject = Child(root, "Music");
    musicSource = musicObject->AddComponent<engine::AudioSource>();
    musicSource->loop = true;
    music = musicObject->AddComponent<game::QzMusicController>();
    oneShot = Child(root, "OneShot")->AddComponent<engine::AudioSource>();
    music->oneShotSoundSource = oneShot;
    music->ignoreActivatedClips = {stinger};
    engine::GameObject* ambientObject = Child(root, "Ambient");
    ambientSource = ambientObject->AddComponent<engine::AudioSource>();
    ambientSource->loop = true;
    ambient = ambientObject->AddComponent<game::QzAmbientSoundController>();
    Child(root, "OutsideMusic")->AddComponent<game::iPodStateManager>();
  }

  static engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    engine::GameObject* child = parent->world().CreateGameObject(name);
    child->transform()->SetParent(parent->transform());
    return child;
  }

  [[nodiscard]] bool Pending(const char* timer) const { return music->IsInvoking(engine::Name(timer)); }

  engine::World world;
  engine::AudioClip* menu = Clip(world, "Menu", 60.0f);
  engine::AudioClip* themeA = Clip(world, "ThemeA", 60.0f);
  engine::AudioClip* themeB = Clip(world, "ThemeB", 60.0f);
  engine::AudioClip* stinger = Clip(world, "Stinger", 2.0f);
  engine::AudioClip* rain = Clip(world, "Rain", 8.0f);
  engine::AudioClip* wind = Clip(world, "Wind", 8.0f);
  game::LevelData* levelA = nullptr;
  game::LevelData* levelB = nullptr;
  game::LevelData* levelQuiet = nullptr;
  game::QzAudioVolumeControl* settings = nullptr;
  game::QzMusicController* music = nullptr;
  engine::AudioSource* musicSource = nullptr;
  engine::AudioSource* oneShot = nullptr;
  game::QzAmbientSoundController* ambient = nullptr;
  engine::AudioSource* ambientSource = nullptr;
};

}  // namespace audio_test
