#pragma once

// The shipped content running as the game runs it: its start-up scene at build index 0, then
// small level scenes that the test writes, so that scene loads can be tried before any level of
// the content exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/build_list.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene_manager.h"
#include "framework/game_types.h"

namespace app_testing {

// The smallest level: the start-up controller that runs the scene's post-load phases, and a
// camera. Everything else it uses comes from the persistent set.
inline constexpr const char* kBareLevel = R"({"objects": [
  {"name": "InitialisationController", "components": [{"type": "InitialisationController"}]},
  {"name": "LevelCamera", "tag": "MainCamera", "components": [{"type": "Camera"}]}
]})";

struct PersistentSetFixture : testing::Test {
  static constexpr float kFrame = 1.0f / 60.0f;

  // `levels` are the scene files of build indices 1, 2, ...
  explicit PersistentSetFixture(const std::vector<std::string>& levels = {kBareLevel, kBareLevel}) {
    game::RegisterGameTypes();
    loaded = engine::ContentLoader::Load(world, content);
    UseLevels(levels);
    engine::SceneManager::LoadFirstScene();
    Frames(2);
  }
  ~PersistentSetFixture() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }

  void LoadLevel(int buildIndex) {
    engine::SceneManager::LoadScene(buildIndex);
    Frames(3);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex, buildIndex);
  }

  const std::filesystem::path content = COVERFIRE_SOURCE_CONTENT;
  engine::LogCapture log;
  engine::World world;
  std::filesystem::path folder;
  bool loaded = false;

 private:
  void UseLevels(const std::vector<std::string>& levels) {
    namespace fs = std::filesystem;
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() /
             ("coverfire_" + std::string(test ? test->name() : "levels") + "_" + std::to_string(::getpid()));
    fs::create_directories(folder / "scenes");
    fs::copy_file(content / "scenes" / "00_splash.json", folder / "scenes" / "00_splash.json",
                  fs::copy_options::overwrite_existing);
    std::string list = R"({"scenes": [{"index": 0, "name": "Splash", "file": "scenes/00_splash.json"})";
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const std::string index = std::to_string(i + 1);
      const std::string file = "scenes/level" + index + ".json";
      std::ofstream(folder / file) << levels[i];
      list += R"(, {"index": )" + index + R"(, "name": "Level)" + index + R"(", "file": ")" + file + R"("})";
    }
    list += "]}";
    engine::SceneManager::SetBuildList(world, folder, engine::BuildList::Read(list, "test build list"));
  }
};

}  // namespace app_testing
