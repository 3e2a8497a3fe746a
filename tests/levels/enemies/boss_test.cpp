/*
 * Exercises a boss that travels along a timed route clip and can be held in a phase until its kill
 * goals are dead. The fixture builds a set, a boss root with two goals and two phases, and the
 * controller that plays the route and a looping end clip. Tests start the boss, move it through
 * phases by index, by kills or by events on the route, and read the route's speed, the scheduled
 * end loop and a note sent when a phase completes. The last test covers a boss body that glides to
 * a crash site once killed.
 */
#include "levels/enemies/multi_phase_boss_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_state.h"
#include "framework/scene_behaviours/follow_rotation_xyz.h"
#include "framework/scene_behaviours/follow_xyz.h"
#include "levels/enemies/boss_phase.h"
#include "levels/enemies/final_boss_body_death.h"
#include "levels/enemies/zone_fixture.h"

namespace {

using engine::GameObject;
using game::BossPhase;
using game::Health;
using game::MultiPhaseBossController;
using zone_testing::Notes;

constexpr float kRouteLength = 4.0f;

// A boss whose 4 s route has a freezing phase with two kill goals and a phase that does not freeze.
struct BossTest : zone_testing::ZoneFixture {
  BossTest() {
    // The route plays once and so has an end, at 4 s, for the looping clip to follow.
    route = MakeClip("Route", kRouteLength, engine::WrapMode::Once);
    endLoop = MakeClip("EndLoop", 1.0f, engine::WrapMode::Loop);
    Scene([&] {
      set = MakeSet("BossSet", nullptr);
      GameObject* root = Make("Boss", set->gameObject());
      g1 = MakeGoal("g1", root);
      g2 = MakeGoal("g2", root);
      freezing = Make("Freezing", [](GameObject& o) { o.AddComponent<BossPhase>(); }, root)->GetComponent<BossPhase>();
      freezing->phaseKillGoals = {g1, g2};
      running = Make("Running", [](GameObject& o) { o.AddComponent<BossPhase>()->freezeProgress = false; }, root)
                    ->GetComponent<BossPhase>();
      boss = Make(
                 "Controller",
                 [&](GameObject& o) {
                   // Playback must not begin by itself; the route starts only when the boss is
                   // started.
                   o.AddComponent<engine::Animation>()->playAutomatically = false;
                   auto* c = o.AddComponent<MultiPhaseBossController>();
                   c->mainAnimation = route;
                   c->endLoopingAnimation = endLoop;
                   // The position in this list is the index that StartPhase takes: 0 freezes the
                   // route, 1 does not.
                   c->phases = {freezing, running};
                 },
                 root)
                 ->GetComponent<MultiPhaseBossController>();
    });
    // Only the freezing phase carries a note, so the tests' count of "complete" says nothing about
    // the other phase.
    freezing->onPhaseComplete = MakeNote(freezing->gameObject(), "complete");
  }
  Health* MakeGoal(const std::string& name, GameObject* parent) {
    return Make(name, [](GameObject& o) { o.AddComponent<Health>()->deathOption = game::DeathOptions::Nothing; }, parent)
        ->GetComponent<Health>();
  }
  [[nodiscard]] engine::AnimationState* Route() const { return boss->animationNode->GetState("Route"); }
  [[nodiscard]] bool EndLoopPlaying() const { return boss->animationNode->IsPlaying("EndLoop"); }
  // Starts the boss without going through its set and gives it two frames to begin the route.
  // Tests that start phases call this first.
  void Spawned() {
    boss->StartSpawn();
    Frames(2);
  }

  game::CharlieSet* set = nullptr;
  engine::AnimationClip* route = nullptr;
  engine::AnimationClip* endLoop = nullptr;
  Health* g1 = nullptr;
  Health* g2 = nullptr;
  BossPhase* freezing = nullptr;
  BossPhase* running = nullptr;
  MultiPhaseBossController* boss = nullptr;
};

TEST_F(BossTest, HiddenUntilItsSetStartsItThenRunsItsRoute) {
  EXPECT_FALSE(boss->gameObject()->activeSelf());
  ASSERT_NE(Route(), nullptr) << "the main and end clips are added at creation";
  EXPECT_NE(boss->animationNode->GetState("EndLoop"), nullptr);
  ASSERT_EQ(set->bosses.size(), 1u) << "the set finds its hidden boss";
  set->EnableCharlies();
  Frames(2);
  EXPECT_TRUE(boss->gameObject()->activeSelf());
  EXPECT_TRUE(Route()->enabled());
}

TEST_F(BossTest, FreezingPhasePausesTheRouteAndItsLastGoalResumesItAndSchedulesTheEndLoop) {
  Spawned();
  // Lets the route run for a while, so that it is paused partway and not at its start.
  FramesFor(1.0f);
  boss->StartPhase(0);
  EXPECT_TRUE(freezing->IsPhaseActive());
  EXPECT_EQ(freezing->goalsLeft, 2);
  EXPECT_EQ(Route()->speed(), 0.0f);
  // While the route is held, the time of its end is unknown, and no end loop is scheduled.
  EXPECT_FALSE(boss->IsInvoking("PlayEndLoop"));
  const float pausedAt = Route()->time();
  FramesFor(2.0f);
  EXPECT_FLOAT_EQ(Route()->time(), pausedAt) << "the route holds";

  // The first kill takes goalsLeft from 2 to 1 and the route stays held. The second takes it to 0,
  // which resumes the route, sends the note and schedules the end loop.
  g1->ForceKill();
  EXPECT_EQ(Route()->speed(), 0.0f);
  g2->ForceKill();
  EXPECT_EQ(Route()->speed(), 1.0f);
  EXPECT_EQ(Notes().CountOf("complete"), 1);
  EXPECT_TRUE(boss->IsInvoking("PlayEndLoop"));
  // With the route paused at about 1 s, this runs some 2.8 s and stops 0.2 s short of its end. The
  // next 0.4 s carry it 0.2 s past.
  FramesFor(kRouteLength - pausedAt - 0.2f);
  EXPECT_FALSE(EndLoopPlaying());
  FramesFor(0.4f);
  EXPECT_TRUE(EndLoopPlaying()) << "the end loop follows the end of the route";
}

// A phase's Charlie waits hidden, whatever starts it, until its phase brings it in; the phase's
// end takes it out again.
TEST_F(BossTest, APhaseBringsItsCharliesInAndItsEndTakesThemOut) {
  game::CharlieAnimation* charlie = nullptr;
  Scene([&] {
    charlie = MakeCharlie("PhaseCharlie", nullptr)->GetComponent<game::CharlieAnimation>();
    charlie->stopSpawn = true;
  });
  freezing->animatedPhaseComponents = {charlie};
  Spawned();
  // A direct start must have no effect, as stopSpawn is set; only the phase may bring this Charlie
  // in.
  charlie->StartSpawn();
  Frames(2);
  EXPECT_FALSE(charlie->gameObject()->activeSelf()) << "held back for its phase";

  boss->StartPhase(0);
  Frames(2);
  EXPECT_TRUE(charlie->gameObject()->activeSelf());
  EXPECT_TRUE(charlie->spawned);
  EXPECT_EQ(charlie->gameObject()->layer(), kCharlieLayer);

  freezing->EndPhase();
  Frames(2);
  EXPECT_FALSE(charlie->gameObject()->activeSelf());
  // Being taken out means both an inactive object and the disabled layer, the reverse of the two
  // checks after the phase began.
  EXPECT_EQ(charlie->gameObject()->layer(), kDisabledLayer);
}

TEST_F(BossTest, NonFreezingPhaseKeepsTheRouteGoingAndTheNextPhaseEndsTheLastOne) {
  Spawned();
  boss->StartPhase(0);
  // Phase 0 has already stopped the route. Starting phase 1 leaves it stopped but schedules the
  // end loop all the same.
  boss->StartPhase(1);
  EXPECT_FALSE(freezing->IsPhaseActive()) << "starting a phase ends the active one";
  EXPECT_TRUE(running->IsPhaseActive());
  EXPECT_EQ(Route()->speed(), 0.0f) << "a later phase leaves the speed as it is";
  EXPECT_TRUE(boss->IsInvoking("PlayEndLoop"));
}

TEST_F(BossTest, PhaseOutOfRangeOnlyCancelsTheScheduledCalls) {
  Spawned();
  boss->StartPhase(1);
  ASSERT_TRUE(boss->IsInvoking("PlayEndLoop"));
  // With two phases the valid indexes are 0 and 1, so these are the nearest values beyond either
  // end.
  for (const int phase : {2, -1}) {
    boss->StartPhase(phase);
    EXPECT_FALSE(boss->IsInvoking("PlayEndLoop"));
    EXPECT_EQ(boss->currentPhase, 1);
    EXPECT_TRUE(running->IsPhaseActive());
    // Schedules the end loop again for the next round; without it the check for -1 would pass with
    // nothing to cancel.
    boss->StartPhase(1);
  }
  // An index out of range is ignored silently, without a line in the log.
  EXPECT_TRUE(log.Lines().empty());
}

// Every goal's kill counts against the current phase, whichever phase it belongs to.
TEST_F(BossTest, GoalsDeadBeforeAFreezingPhaseKeepItFrozenUntilAFurtherKillAndEachExtraKillCompletesIt) {
  Spawned();
  boss->StartPhase(1);
  g1->ForceKill();
  g2->ForceKill();
  // This phase has no goals and starts at 0, so the two kills take the count to -2: it is not held
  // at zero.
  EXPECT_EQ(running->goalsLeft, -2);
  EXPECT_EQ(Notes().CountOf("complete"), 0);
  boss->StartPhase(0);
  EXPECT_EQ(freezing->goalsLeft, 0) << "only living goals are counted";
  EXPECT_EQ(Route()->speed(), 0.0f) << "frozen although nothing is left to kill";
  FramesFor(1.0f);
  EXPECT_EQ(Route()->speed(), 0.0f);
  // Stands for the death of some further goal. The count was 0 already, yet it takes a kill to
  // resume the route and send the note, since completion is looked at when a kill arrives.
  boss->OnKill(true);
  EXPECT_EQ(Route()->speed(), 1.0f);
  EXPECT_EQ(Notes().CountOf("complete"), 1);
  boss->OnKill(true);
  EXPECT_EQ(Notes().CountOf("complete"), 2) << "each further kill completes the phase again";
}

TEST_F(BossTest, RouteEventsStartAndEndPhasesAndHideTheBoss) {
  // Adds an event to the route clip that calls the named controller method, with the integer 1 as
  // its argument when `withIndex` is set.
  const auto event = [this](float time, const char* method, bool withIndex) {
    engine::AnimationEvent e;
    e.time = time;
    e.functionName = method;
    if (withIndex) {
      e.parameter = engine::AnimationEventParameter::Int;
      e.intParameter = 1;
    }
    route->AddEvent(e);
  };
  // Index 1 is the phase that does not freeze. Phase 0 would stop the route at 1 s, and the events
  // at 2 s and 3 s would not be reached.
  event(1.0f, "StartPhase", true);
  event(2.0f, "EndPhase", false);
  event(3.0f, "Disable", false);
  Spawned();
  // Each stretch ends just past one event, at about 1.1, 2.1 and 3.1 s of the route.
  FramesFor(1.1f);
  EXPECT_TRUE(running->IsPhaseActive());
  EXPECT_EQ(boss->currentPhase, 1);
  FramesFor(1.0f);
  EXPECT_FALSE(running->IsPhaseActive());
  FramesFor(1.0f);
  EXPECT_FALSE(boss->transform()->parent()->gameObject()->activeSelf());
  EXPECT_FALSE(log.ContainsSubstring(engine::LogLevel::Error, ""));
}

TEST_F(BossTest, DisableHidesTheControllersParent) {
  Spawned();
  boss->Disable();
  // The parent is the boss root, which also holds the goals and the phases, so they disappear
  // along with the controller.
  EXPECT_FALSE(boss->transform()->parent()->gameObject()->activeSelf());
}

TEST_F(BossTest, KilledBodyLetsGoOfItsFollowersAndGlidesToTheCrashSite) {
  GameObject* site = Make("CrashSite");
  site->transform()->SetPosition({10.0f, -2.0f, 5.0f});
  // A parent from which the body must detach; a world without one could not show that.
  GameObject* holder = Make("Holder");
  GameObject* body = nullptr;
  Scene([&] {
    body = Make(
        "Body",
        [&](GameObject& o) {
          o.AddComponent<game::FollowXYZ>();
          o.AddComponent<game::FollowRotationXYZ>();
          auto* death = o.AddComponent<game::FinalBossBodyDeath>();
          death->crashLandingPosition = site->transform();
          death->crashLandingTime = 1.0f;
        },
        holder);
  });
  auto* death = body->GetComponent<game::FinalBossBodyDeath>();
  death->OnKill(true);
  EXPECT_FALSE(body->GetComponent<game::FollowXYZ>()->enabled());
  EXPECT_FALSE(body->GetComponent<game::FollowRotationXYZ>()->enabled());
  EXPECT_EQ(body->transform()->parent(), nullptr);
  // Runs 0.2 s longer than the landing time, so the body must also stay at the site once it has
  // arrived.
  FramesFor(1.2f);
  const engine::Vector3 at = body->transform()->position();
  EXPECT_NEAR(at.x, 10.0f, 1e-3f);
  EXPECT_NEAR(at.y, -2.0f, 1e-3f);
  EXPECT_NEAR(at.z, 5.0f, 1e-3f);
}

}  // namespace
