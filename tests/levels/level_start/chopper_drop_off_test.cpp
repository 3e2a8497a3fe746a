/*
 * Steps the drop-off chopper through its frames and checks what it does to the hero, camera,
 * menus, skip button and slow motion. A table of flag combinations drives the main test: the first
 * frame either puts the hero on board or, for an instant start, completes the whole sequence.
 * During a flight the test calls OnChopperDropOff itself to hand control back, then steps on until
 * the chopper deactivates itself. Separate tests cover the delayed banner dismissals, the order of
 * post-load and first frame, and a scene that has none of the links.
 */
#include "levels/level_start/chopper_drop_off.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/time/time.h"
#include "hero/movement/player_movement.h"
#include "hero/weapons/player_shooting.h"
#include "tests/levels/chopper_fixture.h"
#include "ui/elements/ui_element.h"

namespace {

using engine::GameObject;
using game::ChopperDropOff;
using State = game::UIElement::UIElementState;

// The first four flags are the input and the rest is the expected outcome. An empty menu name
// means that the chopper opened no menu at all.
struct DropOffCase {
  const char* name;
  bool instant;
  bool onMission;
  bool briefing;
  bool nextUnlocked;
  // What follows.
  bool missionStart;
  const char* menuAtFirstFrame;
  const char* menuAfterDropOff;
  bool respawned;
  State skipButton;
};

std::ostream& operator<<(std::ostream& out, const DropOffCase& c) { return out << c.name; }

// The rows follow a few rules. A mission start is raised only for a flight on a mission without a
// briefing. Off mission no menu changes. The respawn goes with an instant start alone, and the
// skip button becomes Normal only when there is a briefing and the next level is unlocked, on
// mission or off.
const DropOffCase kCases[] = {
    {"AMissionFlight", false, true, false, true, true, "HUDPauseOnly", "HUD", false, State::Disabled},
    {"ABriefingFlightKeepsThePauseOnlyHud", false, true, true, true, false, "HUDPauseOnly", "HUDPauseOnly", false,
     State::Normal},
    {"ABriefingWhoseNextLevelIsLockedHasNoSkip", false, true, true, false, false, "HUDPauseOnly", "HUDPauseOnly", false,
     State::Disabled},
    {"AFlightOffMissionChangesNoMenu", false, false, false, true, false, "", "", false, State::Disabled},
    {"ABriefingFlightOffMission", false, false, true, true, false, "", "", false, State::Normal},
    {"AnInstantMissionStartRespawnsTheHero", true, true, false, true, false, "HUD", "HUD", true, State::Disabled},
    {"AnInstantBriefing", true, true, true, true, false, "HUDPauseOnly", "HUDPauseOnly", true, State::Normal},
    {"AnInstantBriefingWithTheNextLevelLocked", true, true, true, false, false, "HUDPauseOnly", "HUDPauseOnly", true,
     State::Disabled},
    {"AnInstantStartOffMission", true, false, false, true, false, "", "", true, State::Disabled},
    {"AnInstantBriefingOffMission", true, false, true, true, false, "", "", true, State::Normal},
};

struct ChopperDropOffTest : level_testing::ChopperWorld, testing::WithParamInterface<DropOffCase> {};

TEST_P(ChopperDropOffTest, TheFlagsDecideTheMissionStartMenusRespawnAndSkipButton) {
  const DropOffCase& c = GetParam();
  // The level number is what makes a briefing here: level 2 is one and level 5 is not.
  const int level = c.briefing ? 2 : 5;
  MakeLevel(level);
  // Setting the flag on this level is what opens the one after it, which the skip button depends
  // on.
  if (c.nextUnlocked) table->UnlockLevel(level);
  game::UIElementEnabler* skip = MakeEnabler("Skip", "SuperAmmoButton");
  game::UIElementEnabler* action = MakeEnabler("Action", "AirStrikeButton");
  auto* movement = hero->GetComponent<game::PlayerMovement>();
  // Switched on beforehand, so that finding it off after the first frame can only be the chopper's
  // doing.
  movement->SetEnabled(true);
  auto* shooting = hero->GetComponent<game::PlayerShooting>();
  ASSERT_NE(shooting, nullptr);
  ChopperDropOff* chopper = MakeDropOffChopper(c.instant, c.onMission);
  chopper->skipEnabler = skip;
  chopper->actionEnabler = action;
  // Counting has to begin before the first frame, because that is when a mission start is raised.
  int* starts = Count(game::MissionEvents::onMissionStart());
  // Left over from the previous level.
  slowTime->SetTargetTimeScale(0.2f, 0.0f);
  combo->comboGoing = true;

  Frame();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "slow motion is gone from the first frame";
  EXPECT_EQ(slowTime->referenceCount, 0) << "every slow-motion request is dropped";
  EXPECT_FALSE(combo->ComboGoing());
  EXPECT_EQ(action->uiElement->State(), State::Disabled);
  EXPECT_EQ(CurrentMenu(), c.menuAtFirstFrame);
  EXPECT_EQ(*starts, c.missionStart ? 1 : 0);
  // A flight spreads its work over many frames, so each stage is checked in turn; an instant start
  // has already reached its end state after the single frame above.
  if (!c.instant) {
    EXPECT_FALSE(movement->enabled()) << "no running during the flight";
    EXPECT_FALSE(shooting->enabled()) << "and no shooting";
    GameObject* model = world.FindWithTag("HeroModel");
    EXPECT_EQ(model->transform()->parent()->gameObject()->name(), "HeroAttatchPoint");
    EXPECT_EQ(model->transform()->localPosition(), engine::Vector3(0.0f));
    EXPECT_EQ(cameraContainer->transform()->parent()->gameObject()->name(), "CameraAttachNode");
    EXPECT_EQ(skip->uiElement->State(), State::Disabled) << "off until the drop";
    Frames(30);
    // The test triggers the drop directly. Control, the run state and both parents change within
    // this call, before another frame passes.
    chopper->OnChopperDropOff();
    EXPECT_TRUE(movement->enabled());
    EXPECT_TRUE(shooting->enabled());
    EXPECT_EQ(movement->State(), game::MovementState::Run);
    EXPECT_EQ(model->transform()->parent(), hero->transform()) << "the model is back on the hero";
    EXPECT_EQ(cameraContainer->transform()->parent(), cameraParent->transform());
    // The whole list is compared, so each report has to arrive exactly once and in this order,
    // while the chopper is still active.
    Frames(40);
    EXPECT_EQ(ChopperReports(), (std::vector<std::string>{"drop_off=1", "around_the_world=0", "ace=0"}));
    EXPECT_TRUE(chopper->gameObject()->activeSelf()) << "still flying away";
    Frames(70);
    // The model was reparented at the drop, but its offset from the hero shrinks over later
    // frames. That is why its position is checked only now, 110 frames after the drop.
    EXPECT_EQ(model->transform()->localPosition(), engine::Vector3(0.0f)) << "blended home";
  } else {
    EXPECT_TRUE(movement->enabled());
    EXPECT_TRUE(shooting->enabled());
  }
  // Both paths end here with the chopper inactive: the instant one after its first frame, the
  // flight after its departure.
  EXPECT_FALSE(chopper->gameObject()->activeSelf());
  EXPECT_EQ(CurrentMenu(), c.menuAfterDropOff);
  EXPECT_EQ(skip->uiElement->State(), c.skipButton);
  EXPECT_EQ(*starts, c.missionStart ? 1 : 0) << "an instant start raises no mission start";
  const auto respawns = HeardOf("OnRespawn");
  const auto lateRespawns = HeardOf("OnRespawnLate");
  // These sizes are asserted, not just expected, because the lines below read element 0 and an
  // empty list would be read out of bounds.
  ASSERT_EQ(respawns.size(), c.respawned ? 1u : 0u);
  ASSERT_EQ(lateRespawns.size(), c.respawned ? 1u : 0u);
  if (c.respawned) {
    EXPECT_FALSE(respawns[0].argument.AsBool()) << "nothing replenished";
    EXPECT_FALSE(lateRespawns[0].argument.AsBool());
  }
}

INSTANTIATE_TEST_SUITE_P(Flags, ChopperDropOffTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DropOffCase>& info) { return std::string(info.param.name); });

struct ChopperBannerTest : level_testing::ChopperWorld {};

// Whatever the banner shows is dismissed 0.1 s after the first frame, and on a mission with a
// flight again 0.5 s after it; an instant start has only the first.
TEST_F(ChopperBannerTest, TheBannerIsDismissedAfterATenthAndAgainAfterHalfASecondOfAFlight) {
  MakeLevel(5);
  // Both choppers share one world, so the same frames show the two schedules side by side; pending
  // calls are tracked per component.
  ChopperDropOff* flight = MakeDropOffChopper(false, true);
  ChopperDropOff* instant = MakeDropOffChopper(true, true);
  const engine::Name dismiss("DismissLevelMessage");
  Frame();
  EXPECT_TRUE(flight->IsInvoking(dismiss));
  EXPECT_TRUE(instant->IsInvoking(dismiss)) << "delayed calls run on an inactive chopper too";
  // Eight frames take the clock past 0.1 s but not to 0.5 s. The instant chopper has nothing left
  // to run, while the flight still has its second dismissal pending.
  Frames(8);
  EXPECT_TRUE(flight->IsInvoking(dismiss));
  EXPECT_FALSE(instant->IsInvoking(dismiss));
  // With the eight before, 32 frames have passed since the first one, which is beyond 0.5 s.
  Frames(24);
  EXPECT_FALSE(flight->IsInvoking(dismiss));
}

// The start-up controller's first frame runs the post-load phase before the chopper's own, even
// when the chopper comes first in the scene; and a hero's movement that the scene data linked is
// switched off for the flight like one the chopper found.
TEST(ChopperDropOffOrderTest, PostLoadRunsBeforeTheChoppersFirstFrameAndTheHeroWaitsOnBoard) {
  game::RegisterGameTypes();
  engine::World world;
  world.SetDefinedTags({"Untagged", "Player", "HeroModel"});
  ChopperDropOff* chopper = nullptr;
  game::PlayerMovement* movement = nullptr;
  GameObject* model = nullptr;
  world.RequestSceneLoad({"Level", "", 5, engine::LoadSceneMode::Single, [&](engine::World& w, const engine::Scene&) {
                            // The chopper is created ahead of the InitialisationController on
                            // purpose: if creation order decided, its first frame would run before
                            // the post-load phase had found the attach point and the model.
                            GameObject* chopperObject = w.CreateGameObject("Chopper");
                            chopper = chopperObject->AddComponent<ChopperDropOff>();
                            GameObject* attach = w.CreateGameObject("HeroAttatchPoint");
                            attach->transform()->SetParent(chopperObject->transform());
                            w.CreateGameObject("InitialisationController")
                                ->AddComponent<game::InitialisationController>();
                            GameObject* heroObject = w.CreateGameObject("Hero");
                            heroObject->SetTag("Player");
                            movement = heroObject->AddComponent<game::PlayerMovement>();
                            model = w.CreateGameObject("Model");
                            model->SetTag("HeroModel");
                            model->transform()->SetParent(heroObject->transform());
                            // Sets the link as scene data would, so the chopper does not have to
                            // find the movement itself.
                            chopper->heroMovement = movement;
                          }});
  // This step only brings the scene in; the first frame of its components comes with the next
  // step.
  world.Step(0.1f);
  ASSERT_NE(chopper, nullptr);
  EXPECT_TRUE(movement->enabled()) << "nothing changes before the first frame";
  world.Step(0.1f);
  EXPECT_FALSE(movement->enabled()) << "scene data's link is switched off too";
  EXPECT_EQ(model->transform()->parent()->gameObject()->name(), "HeroAttatchPoint")
      << "the first frame used the links of the post-load phase";
  // The chopper has to remember the model's parent before moving it to the attach point, or it
  // could not put the model back at the drop.
  EXPECT_EQ(chopper->heroModelDefaultParent->gameObject()->name(), "Hero");
}

}  // namespace

namespace {

// A chopper in a scene that lacks everything it links to says so once and still flies its
// flight: each step that needs a missing link is skipped.
TEST(ChopperDropOffAloneTest, MissingLinksAreReportedAndTheirStepsSkipped) {
  game::RegisterGameTypes();
  engine::World world;
  // Capturing starts before the scene is requested, so the warnings of the post-load phase are
  // caught.
  engine::LogCapture log;
  ChopperDropOff* chopper = nullptr;
  world.RequestSceneLoad({"Level", "", 5, engine::LoadSceneMode::Single, [&](engine::World& w, const engine::Scene&) {
                            w.CreateGameObject("InitialisationController")
                                ->AddComponent<game::InitialisationController>();
                            chopper = w.CreateGameObject("Chopper")->AddComponent<ChopperDropOff>();
                          }});
  world.Step(0.1f);
  world.Step(0.1f);
  ASSERT_NE(chopper, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "ChopperDropOff.OnPostLoad(): no heroMovement, the steps that use it are skipped"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "ChopperDropOff.OnPostLoad(): no hudMenu, the steps that use it are skipped"));
  // With no hero, model or camera to hand back, the drop still has to go through and lead to the
  // chopper's departure within the next second, ten steps of 0.1 s.
  chopper->OnChopperDropOff();
  for (int i = 0; i < 10; ++i) world.Step(0.1f);
  EXPECT_FALSE(chopper->gameObject()->activeSelf()) << "the flight ends all the same";
  // A missing link is worth a warning, not an error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
