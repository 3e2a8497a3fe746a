// The first campaign scene played from the drop-off to the pick-up chopper by its scripted input,
// as the game's runner plays it: in this process, to look at the game's own state, and by the built
// program, for what a whole run reports.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>

#include "app/expected_errors.h"
#include "app/run_tally.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/file_store.h"
#include "engine/storage/preference_store.h"
#include "tests/engine/storage/temp_folder.h"
#include "framework/game_types.h"
#include "framework/persistence/save_game_manager.h"
#include "hero/combat/health.h"
#include "hero/pickups/pickup_item.h"
#include "hero/player/player_armour_controller.h"
#include "levels/awards/charlie_awards.h"
#include "levels/cameras/callout_placement.h"
#include "levels/enemies/charlie_set.h"
#include "levels/enemies/charlie_zone.h"
#include "levels/level_end/chopper_reached.h"
#include "ui/hud/info_message.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = COVERFIRE_SOURCE_CONTENT;
const fs::path kScript = kContent / "input" / "scene2_playthrough.json";
constexpr int kScene = 2;
constexpr std::uint32_t kSeed = 7;
constexpr double kFrameTime = 1.0 / 60.0;
// The script reaches the chopper well before this; the take-off and the tally follow.
constexpr int kFrames = 1500;

using Files = std::map<std::string, std::string>;

// Every file under the folder, by path relative to it, with its bytes.
Files FilesUnder(const fs::path& folder) {
  Files out;
  if (!fs::is_directory(folder)) return out;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    out[fs::relative(entry.path(), folder).generic_string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return out;
}

// One game as the runner makes it: the content, the preference store on the data folder, the
// scripted input, the start-up scene and then `scene`.
struct Game {
  explicit Game(const fs::path& data, int scene, const fs::path& script = {}) : preferences(DataStore(data)) {
    engine::Log::SetExpectedErrors(coverfire::ExpectedErrorPrefixes());
    game::RegisterGameTypes();
    world = std::make_unique<engine::World>();
    engine::Random::InitState(kSeed);
    engine::PreferenceStore::SetInstance(&preferences);
    auto& input = world->GetOrAddSystem<engine::InputSystem>();
    if (!script.empty()) scriptLoaded = input.script().LoadFile(script.string());
    loaded = engine::ContentLoader::Load(*world, kContent);
    tally = std::make_unique<coverfire::RunTally>(*world);
    // The level's zones as they stand when it ends: the next level loads soon after.
    game::ChopperReached::onEndMission().Add([this] {
      ++levelEnds;
      zonesAtEnd = Zones();
      zonesNotClearedAtEnd = ZonesNotCleared();
      for (const char* name : {"GrenadePickup", "HeroTimePickup", "SuperAmmoPickup"}) {
        const engine::GameObject* pickup = world->Find(name);
        const auto* item = pickup ? pickup->GetComponent<game::PickupItem>() : nullptr;
        if (item && item->pickedUp) pickedUpAtEnd.emplace_back(name);
      }
    });
    engine::SceneManager::LoadFirstScene();
    if (scene > 0) engine::SceneManager::LoadScene(scene);
  }
  ~Game() {
    world->Quit();
    preferences.Flush();
    tally.reset();
    world.reset();
    engine::PreferenceStore::SetInstance(nullptr);
    engine::FileStore::SetDefaultDataRoot({});
  }

  static engine::FileStore DataStore(const fs::path& data) {
    engine::FileStore::SetDefaultDataRoot(data);
    return engine::FileStore();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      world->Step(static_cast<float>(kFrameTime));
      tally->AfterFrame();
    }
  }

  // The zones of the scene that still hold sets to fight.
  [[nodiscard]] std::vector<std::string> ZonesNotCleared() const {
    std::vector<game::CharlieZone*> zones;
    world->FindObjectsOfType(zones, true);
    std::vector<std::string> out;
    for (const game::CharlieZone* zone : zones)
      if (!zone->charlieSets.empty() || zone->enabled()) out.push_back(zone->gameObject()->name());
    return out;
  }
  [[nodiscard]] std::size_t Zones() const {
    std::vector<game::CharlieZone*> zones;
    world->FindObjectsOfType(zones, true);
    return zones.size();
  }


  // Warnings and errors other than the designed ones.
  [[nodiscard]] std::vector<std::string> Faults() const {
    std::vector<std::string> out;
    for (const engine::LogLine& line : log.Lines()) {
      if (line.level == engine::LogLevel::Info) continue;
      if (line.level == engine::LogLevel::Error && coverfire::IsExpectedError(line.text)) continue;
      out.push_back(line.text);
    }
    return out;
  }

  engine::LogCapture log;
  engine::PreferenceStore preferences;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<coverfire::RunTally> tally;
  bool scriptLoaded = false;
  bool loaded = false;
  int levelEnds = 0;
  std::size_t zonesAtEnd = 0;
  std::vector<std::string> zonesNotClearedAtEnd;
  std::vector<std::string> pickedUpAtEnd;
};

// The name of the menu on screen, empty when none is.
std::string CurrentMenu() {
  const game::UIMenuManager* menus = game::UIMenuManager::GetInstance();
  const game::UIMenu* menu = menus ? menus->GetCurrentMenu() : nullptr;
  return menu ? menu->gameObject()->name() : std::string();
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

TEST(PlaythroughTest, TheScriptFightsThroughEveryZoneToThePickUpChopperAndTheSavesReadBackTheSame) {
  engine::test_support::TempFolder folder;
  const fs::path data = folder.Path() / "data";
  fs::create_directories(data);
  Files written;
  {
    Game game(data, kScene, kScript);
    ASSERT_TRUE(game.loaded);
    ASSERT_TRUE(game.scriptLoaded);
    game.Frames(kFrames);
    EXPECT_EQ(game.levelEnds, 1) << "the hero reached the pick-up chopper once";
    EXPECT_EQ(game.tally->levelsCompleted(), 1);
    EXPECT_EQ(game.zonesAtEnd, 2u);
    EXPECT_EQ(game.zonesNotClearedAtEnd, std::vector<std::string>{});
    EXPECT_EQ(game.pickedUpAtEnd, (std::vector<std::string>{"GrenadePickup", "SuperAmmoPickup"}));
    // Straight on to the next level, which the first one unlocked.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, kScene + 1);
    EXPECT_GT(game.tally->kills(), 0);
    EXPECT_GT(game.tally->score(), 0);
    EXPECT_EQ(game.tally->deaths(), 0);
    EXPECT_EQ(game.Faults(), std::vector<std::string>{}) << Lines(game.Faults());
  }
  written = FilesUnder(data);
  EXPECT_FALSE(written.empty()) << "the run saved nothing";

  // A new game reads what the first one wrote; with the files gone, saving what it read writes the
  // same bytes again.
  {
    Game again(data, 0);
    ASSERT_TRUE(again.loaded);
    again.Frames(5);
    for (const auto& [name, bytes] : written) fs::remove(data / name);
    game::SaveGameManager::Trigger(game::SaveGameManager::onLevelEndedEvent(), true);
    again.Frames(2);
    EXPECT_EQ(again.Faults(), std::vector<std::string>{}) << Lines(again.Faults());
  }
  EXPECT_EQ(FilesUnder(data), written);
}

// Scene 3 by its own script, through a slow-motion power-up: a level of the chapter whose end shows
// the score tally (the story mode's) and stays in the scene.
TEST(PlaythroughTest, SceneThreeEndsAtTheScoreTally) {
  engine::test_support::TempFolder folder;
  Game game(folder.Path(), 3, kContent / "input" / "scene3_playthrough.json");
  ASSERT_TRUE(game.loaded);
  ASSERT_TRUE(game.scriptLoaded);
  game.Frames(2400);
  EXPECT_EQ(game.levelEnds, 1);
  EXPECT_EQ(game.zonesAtEnd, 2u);
  EXPECT_EQ(game.zonesNotClearedAtEnd, std::vector<std::string>{});
  EXPECT_EQ(game.pickedUpAtEnd, (std::vector<std::string>{"GrenadePickup", "HeroTimePickup"}));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 3);
  EXPECT_EQ(CurrentMenu(), "ScoreTally");
  EXPECT_GT(game.tally->score(), 0);
  EXPECT_EQ(game.tally->deaths(), 0);
  EXPECT_EQ(game.Faults(), std::vector<std::string>{}) << Lines(game.Faults());
}

// Scene 4 by its own script: the hero lands on one hit point in his helmet and vest, two more hits
// to spare, and fights both zones through to the score tally. Its speed zone slows him, so he stops
// in the middle of his covers; the Charlies' bullets never move him sideways out of one.
TEST(PlaythroughTest, SceneFourFightsToThePickUpChopperInHisArmour) {
  engine::test_support::TempFolder folder;
  Game game(folder.Path(), 4, kContent / "input" / "scene4_playthrough.json");
  ASSERT_TRUE(game.loaded);
  ASSERT_TRUE(game.scriptLoaded);
  game.Frames(2);
  const engine::GameObject* hero = game.world->FindWithTag("Player");
  ASSERT_NE(hero, nullptr);
  const auto* armour = hero->GetComponent<game::PlayerArmourController>();
  ASSERT_NE(armour, nullptr);
  EXPECT_TRUE(armour->FullArmour()) << "he lands in his helmet and vest";
  const float depth = hero->transform()->position().z;
  float drift = 0.0f;
  for (int frame = 0; frame < 3000; ++frame) {
    game.Frames(1);
    if (const engine::GameObject* now = game.world->FindWithTag("Player"))
      drift = std::max(drift, std::abs(now->transform()->position().z - depth));
  }
  EXPECT_LT(drift, 1e-3f) << "pushed sideways";
  EXPECT_EQ(game.levelEnds, 1);
  EXPECT_EQ(game.zonesAtEnd, 2u);
  EXPECT_EQ(game.zonesNotClearedAtEnd, std::vector<std::string>{});
  EXPECT_EQ(game.tally->kills(), 9) << "every Charlie of both zones";
  EXPECT_EQ(game.tally->deaths(), 0);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 4);
  EXPECT_EQ(CurrentMenu(), "ScoreTally");
  EXPECT_GT(game.tally->score(), 0);
  EXPECT_EQ(game.Faults(), std::vector<std::string>{}) << Lines(game.Faults());
}

// Scene 3 with no input: the hero runs into the first zone's cover and waits there while its
// enemies shoot at him. The zone's banner is drawn from the entry for its slide-on and display
// time, then slides off and is not drawn again.
TEST(PlaythroughTest, TheZoneBannerSlidesOffAfterItsDisplayTime) {
  engine::test_support::TempFolder folder;
  Game game(folder.Path(), 3);
  ASSERT_TRUE(game.loaded);
  // The level's introduction comes first, then the zone's "ACTION".
  int firstDrawn = -1;
  int lastDrawn = -1;
  for (int frame = 1; frame <= kFrames; ++frame) {
    game.Frames(1);
    const game::InfoMessage* banner = game::InfoMessage::GetInstance();
    const engine::TextMesh* mesh = banner ? banner->currentTextMesh.Get() : nullptr;
    const auto* renderer = mesh ? mesh->gameObject()->GetComponent<engine::Renderer>() : nullptr;
    if (!renderer || !renderer->isVisible() || mesh->text != "ACTION") continue;
    if (firstDrawn < 0) firstDrawn = frame;
    lastDrawn = frame;
  }
  ASSERT_GT(firstDrawn, 0) << "the banner is drawn on the entry";
  // Slide-on and slide-off of 0.3 s each, and the zone's display time of none between them.
  const game::InfoMessage* banner = game::InfoMessage::GetInstance();
  const double shown = banner->GetFullDisplayTime();
  EXPECT_NEAR(shown, 0.6, 1e-4);
  EXPECT_LE(lastDrawn - firstDrawn + 1, static_cast<int>(shown / kFrameTime) + 2)
      << "drawn from frame " << firstDrawn << " to " << lastDrawn;
  EXPECT_LT(lastDrawn, kFrames);
}

// Scene 2's Charlies stand close together and die a few frames apart, so their kill callouts are
// shown at once, each where its victim is seen: separate kills are not merged and their callouts
// may cover one another. What each one owes is its place: on the camera's line of sight through
// the spot where it was spawned, at the distance its depth in the level chooses. Pooled callouts
// used again are placed again.
TEST(PlaythroughTest, EveryKillCalloutIsPlacedInFrontOfTheCameraOnTheLineToItsVictim) {
  engine::test_support::TempFolder folder;
  Game game(folder.Path(), kScene, kScript);
  ASSERT_TRUE(game.loaded);
  ASSERT_TRUE(game.scriptLoaded);
  // Where each victim offered its callout, taken in the frame it died.
  std::map<const game::CharlieAwards*, engine::Vector3> victims;
  std::map<const engine::GameObject*, int> shownSince;
  std::set<const engine::GameObject*> placedBefore;
  int reused = 0;
  for (int frame = 1; frame <= 800; ++frame) {
    game.Frames(1);
    std::vector<game::CharlieAwards*> awards;
    game.world->FindObjectsOfType(awards, true);
    for (const game::CharlieAwards* award : awards) {
      const game::Health* health = award->health.Get();
      const engine::Transform* body = award->rigidbodyNode.Get();
      if (health && body && health->health <= 0.0f && !victims.contains(award))
        victims[award] = body->position() + award->awardSpawnOffset;
    }
    const engine::GameObject* cameraObject = game.world->FindWithTag("MainCamera");
    ASSERT_NE(cameraObject, nullptr);
    const engine::Vector3 camera = cameraObject->transform()->position();
    std::vector<game::CalloutPlacement*> callouts;
    game.world->FindObjectsOfType(callouts, false);
    std::map<const engine::GameObject*, int> shown;
    for (const game::CalloutPlacement* callout : callouts) {
      const engine::GameObject* object = callout->gameObject();
      const auto before = shownSince.find(object);
      const int since = before == shownSince.end() ? frame : before->second;
      shown[object] = since;
      // A new callout takes its place in the frame after it was spawned.
      if (frame != since + 1 || object->name().find("RapidKill") == std::string::npos) continue;
      const engine::Vector3 at = object->transform()->position();
      const engine::Vector3 sight = glm::normalize(at - camera);
      // The victim seen nearest to the callout's line of sight.
      const game::CharlieAwards* victim = nullptr;
      engine::Vector3 spot{0.0f};
      float closest = -2.0f;
      for (const auto& [award, where] : victims) {
        const float along = glm::dot(glm::normalize(where - camera), sight);
        if (along > closest) std::tie(victim, spot, closest) = std::tuple(award, where, along);
      }
      ASSERT_NE(victim, nullptr) << object->name() << " shown with no Charlie dead";
      EXPECT_GT(closest, std::cos(0.01f))
          << object->name() << " in frame " << frame << " is off the line to " << victim->gameObject()->name();
      const float t = std::clamp((spot.z - callout->minZ) / (callout->maxZ - callout->minZ), 0.0f, 1.0f);
      EXPECT_NEAR(glm::distance(at, camera), callout->placementMin + t * (callout->placementMax - callout->placementMin),
                  0.05f)
          << object->name() << " in frame " << frame;
      if (!placedBefore.insert(object).second) ++reused;
    }
    shownSince = std::move(shown);
  }
  EXPECT_GE(placedBefore.size() + reused, 6u) << "the rapid kills of both zones";
  EXPECT_GE(reused, 1) << "a pooled callout shown again";
  EXPECT_EQ(game.Faults(), std::vector<std::string>{}) << Lines(game.Faults());
}

// --- the built program ---

std::string RunProgram(const std::vector<std::string>& arguments, int* status) {
  std::string command = COVERFIRE_BINARY;
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  command += " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int wait = ::pclose(pipe);
  *status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  return out;
}

TEST(PlaythroughTest, TheSameSeedAndInputGiveTheSameSummaryTwice) {
  std::vector<std::string> summaries;
  for (int run = 0; run < 2; ++run) {
    engine::test_support::TempFolder folder;
    int status = -1;
    summaries.push_back(RunProgram({"--frames", std::to_string(kFrames), "--seed", std::to_string(kSeed), "--quiet",
                                    "--data", folder.Path().string(), "--scene", std::to_string(kScene), "--input",
                                    kScript.string()},
                                   &status));
    EXPECT_EQ(status, 0) << summaries.back();
  }
  EXPECT_EQ(summaries[0], summaries[1]);
  EXPECT_NE(summaries[0].find(" errors=0 warnings=0 levels=1 "), std::string::npos) << summaries[0];
  EXPECT_EQ(summaries[0].find(" kills=0 "), std::string::npos) << summaries[0];
}

}  // namespace
