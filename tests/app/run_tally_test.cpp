/*
 * Checks the running totals of score, kills, deaths and ended levels that a RunTally keeps while
 * it watches a world. Each test changes the counters or the hero's health, runs one frame, lets
 * the tally look at the result, and compares its totals with the expected ones. The tests walk
 * through tables whose rows build on one another, so their order matters. Ended levels are the
 * exception: they are read straight after the event, with no frame between.
 */
#include "app/run_tally.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/persistence/save_game_manager.h"
#include "hero/hero_fixture.h"
#include "hero/player/player_death.h"
#include "levels/level_end/chopper_reached.h"

namespace {

using coverfire::RunTally;

struct RunTallyTest : hero_testing::HeroFixture {
  RunTallyTest() {
    world.SetDefinedTags({"Untagged", "DynamicBin", "MainCamera", "Player", "ComboCounter", "AccuracyCounter",
                          "ScoreCounter", "BodyCounter"});
  }

  game::StatCounter* MakeBodyCounter() {
    return Make("BodyCounter", [](engine::GameObject& o) { o.AddComponent<game::StatCounter>(); }, nullptr,
                "BodyCounter")
        ->GetComponent<game::StatCounter>();
  }

  // A frame, then the tally's look at it, as the runner does.
  void Frame() {
    // The qualified name is needed: a plain Frame() here would call itself without end.
    HeroFixture::Frame();
    tally.AfterFrame();
  }

  // Declared in the derived struct, so it is built after the fixture's world and destroyed before
  // it.
  RunTally tally{world};
};

// The expected numbers are totals since the start of the test, not the change made by this step.
struct Step {
  const char* label;
  std::function<void(RunTallyTest&)> act;
  std::int64_t score;
  std::int64_t kills;
};

TEST_F(RunTallyTest, AddsUpScoreAndKillsEarnedButNotResetsReplacementsOrALoadedLifetimeCount) {
  game::ScoreCounter* score = MakeScoreCounter();
  game::StatCounter* body = MakeBodyCounter();
  Frame();
  // The steps capture `score` by reference, so those after the replacement act on the new counter.
  const std::vector<Step> steps = {
      {"a kill and a score", [&](RunTallyTest&) { body->Increment(); score->AddScoreImmediate(5); }, 5, 1},
      {"two kills in one frame", [&](RunTallyTest&) { body->Increment(); body->Increment(); }, 5, 3},
      {"the statistics file loads a lifetime count",
       [&](RunTallyTest&) {
         // The count jumps from 3 to 250 and the event follows before the tally's next look; kills
         // must stay at 3, and the next increment makes 4.
         body->SetCount(250);
         game::SaveGameManager::onAwakeEvent().Invoke("Player 1", "not_used", false);
       },
       5, 3},
      {"a kill after the load", [&](RunTallyTest&) { body->Increment(); }, 5, 4},
      {"the score resets", [&](RunTallyTest&) { score->ResetScore(); }, 5, 4},
      {"and is earned again", [&](RunTallyTest&) { score->AddScoreImmediate(2); }, 7, 4},
      {"a new level's counter starts from a carried score",
       [&](RunTallyTest& t) {
         // All in one frame: the tally first sees the new counter already at 10, which must not be
         // added to the 7 earned (5 before the reset, 2 after).
         world.DestroyImmediate(score->gameObject());
         score = t.MakeScoreCounter();
         score->AddScoreImmediate(10);
       },
       7, 4},
      {"and earns more", [&](RunTallyTest&) { score->AddScoreImmediate(3); }, 10, 4},
      {"no counter in the scene", [&](RunTallyTest&) { world.DestroyImmediate(score->gameObject()); }, 10,
       4},
  };
  for (const Step& step : steps) {
    step.act(*this);
    Frame();
    EXPECT_EQ(tally.score(), step.score) << step.label;
    EXPECT_EQ(tally.kills(), step.kills) << step.label;
  }
}

TEST_F(RunTallyTest, CountsTheHerosRealDeathsAndTheLevelsEnded) {
  engine::GameObject* hero = Make(
      "Hero",
      [](engine::GameObject& o) {
        auto* health = o.AddComponent<game::Health>();
        health->deathOption = game::DeathOptions::Nothing;
        o.AddComponent<game::PlayerDeath>();
      },
      nullptr, "Player");
  auto* health = hero->GetComponent<game::Health>();
  Frame();
  struct DeathStep {
    const char* label;
    std::function<void()> act;
    std::int64_t deaths;
  };
  // Deaths are cumulative too: a death counts once however many frames it lasts, and the respawn
  // between the kills lets the second one count.
  const std::vector<DeathStep> steps = {
      {"a hazard's sham death", [&] { hero->SendMessage(engine::Name("OnKill"), engine::Value(false)); }, 0},
      {"killed", [&] { health->ForceKill(); }, 1},
      {"still dead a frame later", [] {}, 1},
      {"continued", [&] { health->OnRespawn(true); }, 1},
      {"killed again", [&] { health->ForceKill(); }, 2},
  };
  for (const DeathStep& step : steps) {
    step.act();
    Frame();
    EXPECT_EQ(tally.deaths(), step.deaths) << step.label;
  }

  // A body without PlayerDeath under the hero's tag is no hero.
  world.DestroyImmediate(hero);
  auto* other = Make("Decoy", [](engine::GameObject& o) { o.AddComponent<game::Health>(); }, nullptr, "Player")
                    ->GetComponent<game::Health>();
  // Gives the tally a look at the decoy alive, so that the kill is a change it could notice.
  Frame();
  other->ForceKill();
  Frame();
  EXPECT_EQ(tally.deaths(), 2);

  EXPECT_EQ(tally.levelsCompleted(), 0);
  game::ChopperReached::onEndMission().Invoke();
  game::ChopperReached::onEndMission().Invoke();
  EXPECT_EQ(tally.levelsCompleted(), 2);
}

}  // namespace
