// The shipped timebomb level, started as `coverfire --scene 50` starts it (the start-up scene's
// persistent set first, then the level) and played with the game's own classes: the bomb ends a
// hero who does nothing, and the screen that follows depends on the mode; the waves he clears
// bring the next ones on without touching the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/expected_errors.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene_manager.h"
#include "framework/game_types.h"
#include "hero/combat/health.h"
#include "hero/pickups/pickup_grenade.h"
#include "hero/weapons/players_grenade.h"
#include "levels/arena/charlie_zone_arena_activator.h"
#include "levels/arena/charlie_zone_set.h"
#include "levels/effects/set_piece_trigger.h"
#include "levels/enemies/charlie_set.h"
#include "levels/enemies/charlie_zone.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_objects/cover.h"
#include "levels/timers/timebomb_timer.h"
#include "ui/elements/ui_element.h"
#include "ui/menus/ui_menu_manager.h"

namespace {

constexpr int kTimebombScene = 50;
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kArenaExhausted = "CharlieZoneArenaActivator.SpawnNewZone(): No more zones to spawn.";

struct TimebombLevelTest : testing::Test {
  TimebombLevelTest() {
    game::RegisterGameTypes();
    engine::Random::InitState(5);
    loaded = engine::ContentLoader::Load(world, COVERFIRE_SOURCE_CONTENT);
  }

  // The start-up scene, the mode the player picked there, then the level, loaded at the end of
  // the first frame as the runner's --scene asks for it.
  void StartLevel(game::GameModes mode) {
    ASSERT_TRUE(loaded);
    engine::SceneManager::LoadFirstScene();
    game::GameModeManager::SetGameMode(mode);
    engine::SceneManager::LoadScene(kTimebombScene);
    world.Step(kFrame);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex, kTimebombScene);
    world.Step(kFrame);  // the level's start-up controller runs its post-load phase
    timer = world.FindObjectOfType<game::TimebombTimer>(true);  // the HUD may be hidden yet
    arena = world.FindObjectOfType<game::CharlieZoneArenaActivator>();
    cover = world.FindObjectOfType<game::Cover>();
    hero = world.FindWithTag("Player");
    ASSERT_NE(timer, nullptr) << "the HUD's timebomb digits";
    ASSERT_NE(arena, nullptr);
    ASSERT_NE(cover, nullptr);
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(timer->coverPoint.Get(), cover) << "the bomb holds the level's cover";
    ASSERT_EQ(timer->charlieZoneArea.Get(), arena);
  }

  // Frames until `done` holds, for at most `seconds` of play; whether it held.
  bool PlayUntil(const std::function<bool()>& done, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      if (done()) return true;
      world.Step(kFrame);
    }
    return done();
  }

  // Where the run stands, for failure messages.
  [[nodiscard]] std::string State() const {
    return "hero at x=" + std::to_string(hero->transform()->position().x) + (HeroInCover() ? " in cover" : "") +
           (HeroAlive() ? "" : " dead") + ", sets in play " + std::to_string(game::CharlieSet::activeSets().size()) +
           ", groups left " + std::to_string(arena->spawnZoneSetsList.size()) + ", bomb at " +
           std::to_string(timer->counter);
  }
  // The cover holds the collider that reached it: his main collider.
  [[nodiscard]] bool HeroInCover() const {
    const engine::GameObject* inCover = cover->objectInCover.Get();
    return inCover && inCover->transform()->IsChildOf(hero->transform());
  }
  [[nodiscard]] bool HeroAlive() const { return hero->GetComponent<game::Health>()->health > 0.0f; }
  // The HUD shows the bomb's digits.
  [[nodiscard]] bool DigitsShown() const {
    const game::UIElement* element = timer->uiElement.Get();
    return element && element->State() != game::UIElement::UIElementState::Disabled;
  }
  [[nodiscard]] static bool MenuShows(const char* name) {
    const game::UIMenuManager* menus = game::UIMenuManager::GetInstance();
    return menus && menus->IsCurrentMenu(name);
  }

  // Whether the camera on the hero shows the point.
  [[nodiscard]] static bool OnScreen(const engine::Vector3& at) {
    const engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 seen = camera ? camera->WorldToViewportPoint(at) : engine::Vector3(-1.0f);
    return seen.x >= 0.05f && seen.x <= 0.95f && seen.y >= 0.05f && seen.y <= 0.95f && seen.z > 0.0f;
  }
  // The Charlies in play that the camera does not show (their chests, a metre above the feet).
  [[nodiscard]] static std::vector<std::string> CharliesOffScreen() {
    std::vector<std::string> out;
    for (const engine::GameObject* charlie : game::CharlieSet::GetActiveCharlies())
      if (!OnScreen(charlie->transform()->position() + engine::Vector3(0.0f, 1.0f, 0.0f)))
        out.push_back(charlie->transform()->parent()->gameObject()->name() + "/" + charlie->name());
    return out;
  }

  // Errors the game does not log by design, and warnings other than `allowed`.
  [[nodiscard]] std::vector<std::string> Faults(const std::set<std::string>& allowed = {}) const {
    std::vector<std::string> out;
    for (const engine::LogLine& line : log.Lines()) {
      if (line.level == engine::LogLevel::Info || allowed.count(line.text)) continue;
      if (line.level == engine::LogLevel::Error && coverfire::IsExpectedError(line.text)) continue;
      out.push_back(line.text);
    }
    return out;
  }

  engine::LogCapture log;
  engine::World world;
  bool loaded = false;
  game::TimebombTimer* timer = nullptr;
  game::CharlieZoneArenaActivator* arena = nullptr;
  game::Cover* cover = nullptr;
  engine::GameObject* hero = nullptr;
};

struct ModeCase {
  game::GameModes mode;
  const char* screen;  // what follows the hero's death
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.screen; }

struct TimebombModeTest : TimebombLevelTest, testing::WithParamInterface<ModeCase> {};

TEST_P(TimebombModeTest, TheBombEndsAHeroWhoDoesNothingAndTheModeChoosesTheScreen) {
  const char* screen = GetParam().screen;
  StartLevel(GetParam().mode);
  if (HasFatalFailure()) return;
  PlayUntil([] { return false; }, 0.2f);
  EXPECT_FALSE(DigitsShown()) << "the drop-off hides the digits";
  ASSERT_TRUE(PlayUntil([&] { return !game::CharlieSet::activeSets().empty(); }, 20.0f)) << State();
  EXPECT_TRUE(DigitsShown()) << "the first wave shows them";
  ASSERT_TRUE(PlayUntil([&] { return HeroInCover(); }, 10.0f)) << State();
  const float limit = timer->timeLimit;
  ASSERT_TRUE(PlayUntil([&] { return timer->counter < limit; }, 5.0f)) << "the bomb ticks";

  ASSERT_TRUE(PlayUntil([&] { return timer->exploded; }, limit + 5.0f));
  EXPECT_TRUE(HeroAlive()) << "in cover the Charlies cannot reach him";
  ASSERT_NE(timer->audioSource.Get(), nullptr);
  const auto playing = timer->audioSource->oneShots();
  EXPECT_TRUE(std::any_of(playing.begin(), playing.end(),
                          [&](const engine::AudioSource::OneShot& shot) { return shot.clip == timer->explodeSound; }))
      << "the bomb is heard";
  EXPECT_EQ(timer->counter, 0.0f);
  EXPECT_EQ(cover->gameObject()->layer(), world.NameToLayer("Disabled")) << "the bomb blows the cover";
  ASSERT_TRUE(PlayUntil([&] { return arena->killedAll; }, 5.0f));
  EXPECT_TRUE(timer->killedAll);
  ASSERT_TRUE(PlayUntil([&] { return !HeroAlive(); }, 1.0f)) << "the blast takes the hero too";
  EXPECT_TRUE(game::CharlieSet::GetActiveCharlies().empty()) << "the wave in play died with the bomb";
  ASSERT_NE(arena->currentSet.Get(), nullptr);
  EXPECT_TRUE(arena->currentSet->IsComplete());

  ASSERT_TRUE(PlayUntil([&] { return MenuShows(screen); }, 10.0f)) << "after the game-over banner";
  PlayUntil([] { return false; }, 1.0f);
  EXPECT_TRUE(MenuShows(screen)) << "and stays";
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// Without continues the run ends on the tally; a mode with continues offers one.
INSTANTIATE_TEST_SUITE_P(Modes, TimebombModeTest,
                         testing::Values(ModeCase{game::GameModes::Timebomb, "TimebombTally"},
                                         ModeCase{game::GameModes::Story, "ContinueScreen"}),
                         [](const testing::TestParamInfo<ModeCase>& info) {
                           return std::string(info.param.screen);
                         });

TEST_F(TimebombLevelTest, ClearedWavesBringTheNextOnesAndTheBombStillEndsTheLevel) {
  StartLevel(game::GameModes::Timebomb);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(PlayUntil([&] { return HeroInCover() && !game::CharlieSet::activeSets().empty(); }, 30.0f)) << State();

  const std::size_t groups = arena->spawnZoneSetsList.size() + 1;
  std::set<const game::CharlieZoneSet*> drawn;
  float lastCounter = timer->counter;
  bool clockOnlyFell = true;
  int kills = 0;
  // Kill what is in play until the arena has nothing more to send.
  while (PlayUntil([&] { return !game::CharlieSet::activeSets().empty() || !arena->currentSet.Get(); }, 5.0f) &&
         arena->currentSet.Get()) {
    drawn.insert(arena->currentSet.Get());
    EXPECT_EQ(CharliesOffScreen(), std::vector<std::string>{}) << "he must see whom he is to shoot";
    for (const auto& set : std::vector<engine::Ref<game::CharlieSet>>(game::CharlieSet::activeSets()))
      for (const auto& health : set->charlieHealthsList)
        if (health->health > 0.0f) {
          health->ForceKill();
          ++kills;
        }
    world.Step(kFrame);
    clockOnlyFell = clockOnlyFell && timer->counter <= lastCounter;
    lastCounter = timer->counter;
    ASSERT_LT(kills, 100) << "the waves never end";
  }
  EXPECT_EQ(drawn.size(), groups) << "every group is drawn once";
  EXPECT_GE(kills, static_cast<int>(groups));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, kArenaExhausted));
  EXPECT_TRUE(clockOnlyFell) << "kills add no time";
  EXPECT_GT(timer->counter, 0.0f);
  EXPECT_TRUE(HeroInCover()) << "the cleared arena leaves the cover to the bomb";
  EXPECT_TRUE(HeroAlive());

  ASSERT_TRUE(PlayUntil([&] { return timer->exploded; }, timer->timeLimit + 5.0f));
  ASSERT_TRUE(PlayUntil([&] { return !HeroAlive(); }, 3.0f));
  ASSERT_TRUE(PlayUntil([] { return MenuShows("TimebombTally"); }, 10.0f));
  EXPECT_EQ(Faults({kArenaExhausted}), std::vector<std::string>{});
}

TEST_F(TimebombLevelTest, TheArenasSetPieceDropsAGrenadeForTheHeroInCover) {
  StartLevel(game::GameModes::Timebomb);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(PlayUntil([&] { return HeroInCover() && !game::CharlieSet::activeSets().empty(); }, 30.0f)) << State();
  auto* pickup = world.FindObjectOfType<game::PickupGrenade>(true);
  ASSERT_NE(pickup, nullptr);
  // Unless the first draw already brought it (7 draws in 100 do).
  if (!pickup->gameObject()->activeInHierarchy()) {
    ASSERT_EQ(arena->randomTriggerList.size(), 1u);
    arena->randomTriggerList.front()->Trigger();  // what the arena's draw does
  }
  PlayUntil([] { return false; }, 0.5f);
  ASSERT_TRUE(pickup->gameObject()->activeInHierarchy());
  EXPECT_TRUE(OnScreen(pickup->transform()->position())) << "he must see it to shoot it";
  pickup->PickedUp();  // his shot at it
  PlayUntil([] { return false; }, 0.2f);
  EXPECT_TRUE(hero->GetComponent<game::PlayersGrenade>()->IsHoldingGrenade());
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// The HUD outlives the level: the campaign level that follows must put the bomb away again.
TEST_F(TimebombLevelTest, ACampaignLevelAfterTheTimebombHidesTheBomb) {
  constexpr int kCampaignScene = 3;
  StartLevel(game::GameModes::Timebomb);
  if (HasFatalFailure()) return;
  // The first wave shows the digits and starts the bomb: only then has the campaign level
  // something to put away.
  PlayUntil([&] { return DigitsShown() && timer->counter < timer->timeLimit; }, 40.0f);
  ASSERT_TRUE(DigitsShown()) << State();
  ASSERT_LT(timer->counter, timer->timeLimit) << "the bomb ticks before the campaign level loads";
  game::GameModeManager::SetGameMode(game::GameModes::Story);
  engine::SceneManager::LoadScene(kCampaignScene);
  world.Step(kFrame);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex, kCampaignScene);
  arena = nullptr;
  cover = nullptr;
  hero = nullptr;
  PlayUntil([] { return false; }, 20.0f);  // he reaches the level's first cover and waits there
  EXPECT_FALSE(DigitsShown());
  EXPECT_EQ(timer->counter, timer->timeLimit) << "no bomb ticks in a campaign level";
  EXPECT_FALSE(timer->exploded);
}

}  // namespace
