/*
 * Tests how the hero runs, jumps, takes cover, dies, respawns and lands, mostly by sending his
 * object the messages that grounds, covers and checkpoints would send. Touches and keys are read
 * in the frame step, where a jump is only noted in willJump; the physics step then carries it out
 * or drops it. A test of the request itself therefore steps with no physics, while tests of the
 * outcome use Frame and read the body, the state, or the recorded messages and reports. Cases that
 * share one hero put back what they changed before the next begins.
 */
#include "hero/movement/player_movement.h"

#include <algorithm>
#include <ostream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/animation/animation.h"
#include "engine/core/execution_order.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "framework/scene_behaviours/ground.h"
#include "hero/animation/player_animation.h"
#include "hero/combat/health.h"
#include "engine/services/platform.h"
#include "engine/time/time.h"
#include "framework/input/input_manager.h"
#include "levels/level_objects/cover.h"
#include "levels/level_start/chopper_drop_off.h"
#include "tests/hero/hero_fixture.h"
#include "tests/ui/note_recorder.h"
#include "ui/controls/ui_button.h"

namespace {

using game::MovementState;
using game::PlayerMovement;
using hero_testing::HeroFixture;

// Claims the first `count` records of the frame, as the UI dispatch would, before the movement.
class TouchClaimer : public engine::Behaviour {
 public:
  int count = 0;
  void Update() override {
    // Counts down over the records in order: with 2 asked for and three records, the first two are
    // claimed and the third is left. A count above the number of records claims all of them.
    int left = count;
    for (const auto& record : game::InputManager::inputData())
      if (left-- > 0) record->processed = true;
  }
  // Must run before a TouchClaimer is added to an object. The class table outlives a single test,
  // so the flag keeps later fixtures from registering the class again.
  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<TouchClaimer, engine::Behaviour>("TouchClaimer");
    engine::ExecutionOrder::Set("TouchClaimer", -600);
  }
};

struct PlayerMovementTest : HeroFixture {
  PlayerMovementTest() {
    TouchClaimer::Register();
    MakeAchievementManager();
    hero = MakeMovingHero();
    movement = hero->GetComponent<PlayerMovement>();
    body = hero->GetComponent<engine::Rigidbody>();
    Frame();
  }

  [[nodiscard]] std::vector<bool> Claims() const {
    std::vector<bool> out;
    for (const auto& record : game::InputManager::inputData()) out.push_back(record->processed);
    return out;
  }

  engine::GameObject* hero = nullptr;
  PlayerMovement* movement = nullptr;
  engine::Rigidbody* body = nullptr;
};

TEST_F(PlayerMovementTest, JumpInputNeedsTwoUnclaimedFingersAndClaimsTheWholeFrame) {
  struct Case {
    const char* name;
    int fingers;
    int claimedByUi;
    bool inGestureZone;
    bool jumps;
    bool gesture;  // the zone's gesture fires instead of the jump
    std::vector<bool> claims;
  };
  // Three fingers with two claimed leave one free, which is too few for a jump, so its record
  // stays unclaimed. In a gesture zone two free fingers are still claimed, but they press the
  // zone's button instead of jumping.
  const Case cases[] = {
      {"OneFinger", 1, 0, false, false, false, {false}},
      {"TwoFingers", 2, 0, false, true, false, {true, true}},
      {"ThreeWithTwoClaimedByTheUi", 3, 2, false, false, false, {true, true, false}},
      {"TwoFingersInAGestureZone", 2, 0, true, false, true, {true, true}},
  };
  engine::Platform::SetPlatform(engine::RuntimePlatform::Android);
  ui_testing::NoteRecorder::Register();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The notes are shared by the cases, so one left from the last would spoil the count below.
    ui_testing::Notes().Clear();
    engine::GameObject* zone = nullptr;
    if (c.inGestureZone) {
      zone = Make("Zone", [&](engine::GameObject& o) {
        o.AddComponent<ui_testing::NoteRecorder>();
        auto* button = o.AddComponent<game::UIButton>();
        button->onDownEvent.listeners.push_back(ui_testing::NoteListener(&o, "gesture"));
        auto* enabler = o.AddComponent<game::UIElementEnabler>();
        enabler->button = button;
      });
      movement->OnUIEnablerZoneEnter(zone->GetComponent<game::UIElementEnabler>());
      ASSERT_EQ(movement->uiEnablerZone.Get(), zone->GetComponent<game::UIElementEnabler>());
    }
    auto* claimer = Make("Claimer", [&](engine::GameObject& o) { o.AddComponent<TouchClaimer>()->count = c.claimedByUi; });
    for (int f = 0; f < c.fingers; ++f) Touch(f, engine::TouchPhase::Began, {100.0f + 50.0f * f, 100.0f});
    // A request left over from the last case would pass for a new one.
    movement->willJump = false;
    // Only the frame step runs: a frame with no physics step keeps the request visible.
    world.Step(0.0f);
    EXPECT_EQ(movement->willJump, c.jumps);
    EXPECT_EQ(Claims(), c.claims);
    EXPECT_EQ(ui_testing::Notes().entries.size(), c.gesture ? 1u : 0u) << "the zone's button pressed by the gesture";
    if (zone) {
      // The movement lets go of the zone before it is destroyed, so it isn't left pointing at an
      // object that has gone.
      movement->OnUIEnablerZoneExit(zone->GetComponent<game::UIElementEnabler>());
      world.DestroyImmediate(zone);
    }
    world.DestroyImmediate(claimer);
    // The fingers lift and two frames pass, so the next case begins with new touches and not with
    // these still held.
    for (int f = 0; f < c.fingers; ++f) Touch(f, engine::TouchPhase::Ended, {100.0f + 50.0f * f, 100.0f});
    Frame();
    Frame();
  }
}

TEST_F(PlayerMovementTest, TheGraceWindowAcceptsOneLateJumpAfterRunningOffAnEdge) {
  struct Case {
    const char* name;
    float afterLeaving;
    bool canJump;
  };
  // The window is 0.1 s, so the cases fall 0.05 s either side of its end.
  const Case cases[] = {{"Early", 0.05f, true}, {"Late", 0.15f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero->SendMessage("OnGroundEnter", engine::Value(hero));
    Frames(30);  // past any earlier window
    hero->SendMessage("OnGroundExit", engine::Value(hero));
    // Stepping stops 0.0001 s early so that rounding can't add a frame: five steps of 0.01 s make
    // 0.05 s, without a sixth.
    const double left = Now();
    while (Now() - left < c.afterLeaving - 1e-4) Frame(0.01f);
    EXPECT_EQ(movement->CanJump(), c.canJump);
  }
  // A bounce inside the window does not renew it: it still closes 0.1 s after the first departure.
  hero->SendMessage("OnGroundEnter", engine::Value(hero));
  Frames(30);
  hero->SendMessage("OnGroundExit", engine::Value(hero));
  const double departed = Now();
  while (Now() - departed < 0.05 - 1e-4) Frame(0.01f);
  // The bounce comes 0.05 s after leaving. At 0.12 s the first window has closed, but one renewed
  // by the bounce would be only 0.07 s old and still open, so the check below tells them apart.
  hero->SendMessage("OnGroundEnter", engine::Value(hero));
  hero->SendMessage("OnGroundExit", engine::Value(hero));
  while (Now() - departed < 0.12 - 1e-4) Frame(0.01f);
  EXPECT_FALSE(movement->CanJump()) << "the bounce gave no second window";
  // Once per departure: a jump closes the window.
  hero->SendMessage("OnGroundEnter", engine::Value(hero));
  Frames(30);
  hero->SendMessage("OnGroundExit", engine::Value(hero));
  Frame(0.02f);
  ASSERT_TRUE(movement->Jump());
  Frame(0.02f);
  EXPECT_TRUE(movement->Jumped());
  // Only 0.04 s have passed since he left the ground, so time alone would still allow a jump; it
  // is the jump already made that forbids it.
  EXPECT_FALSE(movement->CanJump());
  EXPECT_EQ(HeardOf("OnJump").size(), 1u);
}

TEST_F(PlayerMovementTest, ADeadHeroDoesNotJump) {
  struct Row {
    const char* name;
    void (*kill)(PlayerMovementTest&);
    void (*revive)(PlayerMovementTest&);
  };
  const Row rows[] = {
      {"KilledNotYetRespawned", [](PlayerMovementTest& t) { t.hero->SendMessage("OnKill", engine::Value(false)); },
       [](PlayerMovementTest& t) { t.movement->tempDeath = false; }},
      {"NoHealthLeft", [](PlayerMovementTest& t) { t.hero->GetComponent<game::Health>()->health = 0.0f; },
       [](PlayerMovementTest& t) { t.hero->GetComponent<game::Health>()->health = 2.0f; }},
  };
  // He stands on ground throughout, so death is the sole reason for a refusal.
  hero->SendMessage("OnGroundEnter", engine::Value(hero));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.kill(*this);
    EXPECT_FALSE(movement->Jump());
    EXPECT_FALSE(movement->willJump);
    Frame();
    EXPECT_TRUE(HeardOf("OnJump").empty());
    row.revive(*this);
    EXPECT_TRUE(movement->Jump()) << "alive again, he may";
    // The request is withdrawn before a physics step can carry it out, so OnJump has still not
    // been heard when the next row checks for it.
    movement->willJump = false;
  }
}

TEST_F(PlayerMovementTest, TwoGroundsHoldTheHeroUntilBothContactsEnd) {
  hero->SendMessage("OnGroundEnter", engine::Value(hero));
  hero->SendMessage("OnGroundEnter", engine::Value(hero));
  EXPECT_EQ(HeardOf("OnGrounded").size(), 1u) << "only the first contact lands";
  hero->SendMessage("OnGroundExit", engine::Value(hero));
  // Twenty frames are a third of a second, well past the 0.1 s grace window, so the answer rests
  // on the ground contact that is left.
  Frames(20);
  EXPECT_TRUE(movement->CanJump()) << "still on the second ground";
  hero->SendMessage("OnGroundExit", engine::Value(hero));
  Frames(20);
  EXPECT_FALSE(movement->CanJump());
}

TEST_F(PlayerMovementTest, AJumpRequestedInCoverOrStaticIsDroppedAtTheNextPhysicsStep) {
  hero->SendMessage("OnGroundEnter", engine::Value(hero));
  for (MovementState state : {MovementState::Cover, MovementState::Static}) {
    SCOPED_TRACE(static_cast<int>(state));
    movement->ChangeState(state);
    // Jump takes the request in both states; the physics step is what looks at Cover or Static and
    // drops it.
    EXPECT_TRUE(movement->Jump());
    EXPECT_TRUE(movement->Jump()) << "a second request changes nothing and still answers true";
    Frame();
    EXPECT_FALSE(movement->willJump);
    EXPECT_TRUE(HeardOf("OnJump").empty());
  }
}

TEST_F(PlayerMovementTest, ACoverReachedWithAPendingJumpJumpsFirstThenStops) {
  hero->SendMessage("OnGroundEnter", engine::Value(hero));
  Frames(10);
  EXPECT_NEAR(body->velocity().x, 5.0f, 1e-4f);
  engine::GameObject* coverObject = Make("Cover", [](engine::GameObject& o) { o.AddComponent<game::Cover>(); });
  auto* cover = coverObject->GetComponent<game::Cover>();
  // The jump and the cover both arrive before the same physics step. Had he been in cover already,
  // the jump would be dropped as in the test above.
  movement->Jump();
  hero->SendMessage("OnCoverEnter", engine::Value(cover));
  Frame();
  EXPECT_EQ(HeardOf("OnJump").size(), 1u);
  EXPECT_NEAR(body->velocity().y, 4.0f, 1e-4f);
  EXPECT_EQ(movement->State(), MovementState::Cover);
  EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f) << "x follows the stop curve";
  EXPECT_EQ(movement->currentCover.Get(), cover);
}

TEST_F(PlayerMovementTest, CoverIsLeftOnlyWhenTheHeroIsAliveAndAble) {
  engine::GameObject* coverObject = Make("Cover", [](engine::GameObject& o) { o.AddComponent<game::Cover>(); });
  auto* cover = coverObject->GetComponent<game::Cover>();
  hero->SendMessage("OnCoverEnter", engine::Value(cover));
  Frame();
  ASSERT_EQ(movement->State(), MovementState::Cover);
  hero->SendMessage("OnKill", engine::Value(false));
  // No trigger contact took place, so the cover is told by hand whom it holds; Disable then asks
  // him to run on.
  cover->objectInCover = hero;
  cover->Disable();
  Frames(3);
  EXPECT_EQ(movement->State(), MovementState::Cover);
  EXPECT_TRUE(movement->willRun) << "the request waits";
  movement->tempDeath = false;
  Frame();
  EXPECT_EQ(movement->State(), MovementState::Run);
  EXPECT_FALSE(movement->willRun);
}

TEST_F(PlayerMovementTest, StaticSendsTheInvinciblePairAndSwitchesTheBodyKinematic) {
  movement->ChangeState(MovementState::Static);
  EXPECT_TRUE(body->isKinematic);
  // Asking for Static again isn't ignored. One stay gives a true and a false, and the repeat adds
  // a second pair, so four messages are expected.
  movement->ChangeState(MovementState::Static);
  movement->ChangeState(MovementState::Run);
  EXPECT_FALSE(body->isKinematic);
  std::vector<bool> pairs;
  for (const auto& h : HeardOf("Invincible")) pairs.push_back(h.argument.AsBool());
  EXPECT_EQ(pairs, (std::vector<bool>{true, false, true, false}));
}

TEST_F(PlayerMovementTest, RunningReportsTheDistanceAndALongRunPlaysTheCoverSound) {
  auto* audio = hero->AddComponent<engine::AudioSource>();
  movement->coverSound = engine::AudioClip::Create(world, "Cover", 1.0f);
  Frames(60);  // about a second at 5 units a second
  // Taken before the state changes, and cut to a whole number as the report is. A second at 5
  // units a second may come out just under 5, so 4 is accepted.
  const int ran = static_cast<int>(body->position().x - movement->runStateStart.x);
  ASSERT_GE(ran, 4);
  movement->ChangeState(MovementState::Cover);
  EXPECT_EQ(audio->oneShotsStarted(), 0u) << "a short run plays no cover sound";
  movement->ChangeState(MovementState::Run);
  // Puts him one unit behind where this run started: the distance would be -1, and 0 is reported.
  body->SetPosition(body->position() - engine::Vector3(1.0f, 0.0f, 0.0f));
  movement->ChangeState(MovementState::Cover);
  movement->ChangeState(MovementState::Run);
  Frames(200);
  movement->ChangeState(MovementState::Cover);
  EXPECT_EQ(audio->oneShotsStarted(), 1u);
  const std::vector<std::string> reports = Reports();
  ASSERT_GE(reports.size(), 3u);
  EXPECT_EQ(reports[0], "running_man=" + std::to_string(ran));
  EXPECT_EQ(reports[1], "running_man=0") << "moved back";
}

TEST_F(PlayerMovementTest, RespawnTeleportsAtTheNextPhysicsStepAndResetsTheCameraAfter) {
  hero->SendMessage("OnKill", engine::Value(true));
  const engine::Vector3 spawn = movement->spawnLocation;
  Frames(10);
  hero->SendMessage("OnRespawn", engine::Value(true));
  EXPECT_EQ(movement->State(), MovementState::Static);
  EXPECT_TRUE(movement->waitingForFixedUpdateRespawn);
  // He counts as dead until his body has been moved, which waits for the physics step.
  EXPECT_TRUE(movement->tempDeath);
  const float step = engine::Time::fixedDeltaTime();  // one physics step a frame
  Frame(step);
  EXPECT_FALSE(movement->tempDeath);
  EXPECT_FALSE(movement->waitingForFixedUpdateRespawn);
  // The step that teleports him only asks for the camera reset; the step after it uses the request
  // up.
  EXPECT_TRUE(movement->resetCameraFromRespawn);
  EXPECT_NEAR(body->position().x, spawn.x, 1e-4f);
  Frame(step);
  EXPECT_FALSE(movement->resetCameraFromRespawn);
  Frames(60);
  EXPECT_EQ(movement->State(), MovementState::Run) << "the respawn clip's end hands back control";
}

// A respawn with no death pending (the instant drop-off) leaves no fix-up armed: the next kill
// keeps the hero dead where he fell until his own respawn.
TEST_F(PlayerMovementTest, ADropOffRespawnDoesNotEndTheNextDeathAtOnce) {
  auto* dropOff = Make("DropOff", [](engine::GameObject& o) { o.AddComponent<game::ChopperDropOff>(); })
                      ->GetComponent<game::ChopperDropOff>();
  dropOff->heroNode = hero->transform();
  dropOff->InstantDropOff();
  EXPECT_FALSE(movement->waitingForFixedUpdateRespawn);
  Frames(60);
  hero->SendMessage("OnKill", engine::Value(false));
  // Five frames contain physics steps in which a fix-up left over from the drop-off would have
  // ended this death.
  Frames(5);
  EXPECT_TRUE(movement->tempDeath);
  EXPECT_FALSE(movement->AliveAndAble());
}

TEST_F(PlayerMovementTest, CheckpointsAndSpeedZones) {
  engine::GameObject* mark = Make("Mark");
  mark->transform()->SetPosition({20.0f, 3.0f, 0.0f});
  game::Spawn::SpawnParameters at;
  at.spawnLocation = mark->transform();
  // With this off the checkpoint's own position is taken whole; left as it is, as for the second
  // checkpoint, x comes from the hero: 7 from him and 3 from the mark.
  at.usePlayerPosition = false;
  hero->SendMessage("OnSpawnEnter", engine::Value::Lend(at));
  EXPECT_EQ(movement->spawnLocation, engine::Vector3(20.0f, 3.0f, 0.0f));
  game::Spawn::SpawnParameters here;
  here.spawnLocation = mark->transform();
  body->SetPosition({7.0f, 1.0f, 0.0f});
  hero->SendMessage("OnSpawnEnter", engine::Value::Lend(here));
  EXPECT_EQ(movement->spawnLocation, engine::Vector3(7.0f, 3.0f, 0.0f)) << "airborne: y from the checkpoint";
  auto* zone = Make("Slow", [](engine::GameObject& o) { o.AddComponent<game::SpeedModifier>()->speedModifier = 0.5f; })
                   ->GetComponent<game::SpeedModifier>();
  hero->SendMessage("OnSpeedModifierEnter", engine::Value(zone));
  Frame();
  EXPECT_NEAR(body->velocity().x, 2.5f, 1e-4f);
}

TEST_F(PlayerMovementTest, HoldingTheJumpKeyJumpsAgainAsSoonAsTheHeroMayAndClimbingSuspendsEverything) {
  engine::Platform::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  auto& input = world.GetOrAddSystem<engine::InputSystem>();
  hero->SendMessage("OnGroundEnter", engine::Value(hero));
  input.PressKey(engine::KeyCode::Space);
  Frames(2, 0.02f);  // the frame step asks, the next physics step jumps
  EXPECT_EQ(HeardOf("OnJump").size(), 1u);
  hero->SendMessage("OnGroundExit", engine::Value(hero));
  Frames(20, 0.02f);
  EXPECT_EQ(HeardOf("OnJump").size(), 1u) << "airborne after a jump: no second one";
  hero->SendMessage("OnGroundEnter", engine::Value(hero));
  Frame(0.02f);
  EXPECT_EQ(HeardOf("OnJump").size(), 2u) << "landed with the key held: the request waiting in the air jumps";

  movement->SetClimbing(true);
  const std::size_t jumps = HeardOf("OnJump").size();
  // Starting from rest, a speed written by the movement would show at once.
  body->SetVelocity({0.0f, 0.0f, 0.0f});
  Frames(10, 0.02f);
  EXPECT_EQ(HeardOf("OnJump").size(), jumps);
  EXPECT_EQ(body->velocity(), engine::Vector3(0.0f)) << "no speed written while climbing";
  input.ReleaseKey(engine::KeyCode::Space);
  hero->SendMessage("OnRespawn", engine::Value(false));
  EXPECT_FALSE(movement->IsClimbing()) << "a respawn ends the climb";
}


// ---- Roll landing ----

struct RollCase {
  const char* name;
  MovementState state;
  bool ground;
  float landingSpeed;  // the collision's relative velocity, upwards
  bool enabled;
  bool rolls;
};

// GoogleTest prints a failing parameter with this, so a report shows the case's name and not its
// raw bytes.
std::ostream& operator<<(std::ostream& out, const RollCase& c) { return out << c.name; }

// Each row after the first differs from it in one condition, so a failure points to that
// condition. A landing at exactly 1.0 does not roll: the speed must be above the threshold.
const RollCase kRollCases[] = {
    {"AHardLandingRolls", MovementState::Run, true, 3.0f, true, true},
    {"ALandingInCoverDoesNot", MovementState::Cover, true, 3.0f, true, false},
    {"AtTheThresholdItDoesNot", MovementState::Run, true, 1.0f, true, false},
    {"NotOnTheGround", MovementState::Run, false, 3.0f, true, false},
    {"SwitchedOffForAClimb", MovementState::Run, true, 3.0f, false, false},
};

struct RollLandingTest : PlayerMovementTest, testing::WithParamInterface<RollCase> {};

TEST_P(RollLandingTest, AHardLandingOnTheGroundOutOfCoverRolls) {
  const RollCase& c = GetParam();
  engine::GameObject* floor = Make("Floor", [&](engine::GameObject& o) {
    o.AddComponent<engine::BoxCollider>();
    if (c.ground) o.AddComponent<game::Ground>();
  });
  auto* roll = hero->GetComponent<game::PlayerRollLanding>();
  roll->SetEnabled(c.enabled);
  movement->ChangeState(c.state);
  engine::Collision landing;
  landing.gameObject = floor;
  landing.collider = floor->GetComponent<engine::Collider>();
  landing.relativeVelocity = {0.0f, c.landingSpeed, 0.0f};
  // The handler is called by hand with a made-up collision, so no physics runs, and the row with
  // the component switched off passes only if the handler tests that itself.
  roll->OnCollisionEnter(landing);
  EXPECT_EQ(hero->GetComponent<game::PlayerAnimation>()->CurrentAnimation() == game::PlayerAnimationType::Roll, c.rolls);
  const std::vector<std::string> reports = Reports();
  EXPECT_EQ(std::count(reports.begin(), reports.end(), "rolly_poley=1"), c.rolls ? 1 : 0);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RollLandingTest, testing::ValuesIn(kRollCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Cover boredom ----

// The hero waits at a cover point whose clip set has a boredom clip of 0.5 s; his patience is 1 s.
TEST_F(PlayerMovementTest, InCoverTheBoredomClipPlaysAfterTheIdleTimeAndATouchPutsItOff) {
  struct Row {
    const char* name;
    double touchUntil;  // a finger down from entering cover until then; 0: none
    std::vector<double> bored;  // when the clip starts, seconds after entering cover
  };
  engine::AnimationClip* boredClip = MakeClip("Bored", 0.5f, engine::WrapMode::Once);
  hero->GetComponent<engine::Animation>()->AddClip(boredClip, "Bored");
  engine::AnimationClip* idleClip = hero->GetComponent<game::PlayerAnimationSet>()->idleAnimation.Get();
  auto* cover = Make("Cover", [&](engine::GameObject& o) {
                  auto* set = o.AddComponent<game::PlayerAnimationSet>();
                  set->idleAnimation = idleClip;
                  set->coverBored = boredClip;
                  o.AddComponent<game::Cover>()->coverAnimations = set;
                })->GetComponent<game::Cover>();
  movement->coverBoredAnimationTime = 1.0f;
  auto* animation = hero->GetComponent<game::PlayerAnimation>();
  // Idle for 1 s, the clip, idle for 1 s again; any record of a touch, its lift a frame after
  // 0.6 s the last, restarts the patience.
  for (const Row& row : {Row{"Untouched", 0.0, {1.0, 2.5}}, Row{"TouchedFor0.6s", 0.6, {1.6 + 2 * kFrame}}}) {
    SCOPED_TRACE(row.name);
    // The rows share one hero, so a time kept from the row before is cleared.
    movement->coverBoredActivateTime = 0.0f;
    hero->SendMessage("OnCoverEnter", engine::Value(cover));
    // The message alone would put him in cover at the next step; changing the state here makes the
    // stay begin at the time noted as entered.
    movement->ChangeState(MovementState::Cover);
    const double entered = Now();
    std::vector<double> bored;
    bool wasBored = false;
    bool down = false;
    // Long enough for the second clip at 1.0 + 0.5 + 1.0 = 2.5 s, and too short for a further one:
    // untouched it would come at 4.0 s, and after the touch at about 3.1 s.
    while (Now() - entered < 2.9) {
      if (Now() - entered < row.touchUntil - 1e-4) {
        Touch(0, down ? engine::TouchPhase::Stationary : engine::TouchPhase::Began, {400.0f, 300.0f});
        down = true;
      } else if (down) {
        Touch(0, engine::TouchPhase::Ended, {400.0f, 300.0f});
        down = false;
      }
      Frame();
      const bool isBored = animation->CurrentAnimation() == game::PlayerAnimationType::CoverBored;
      // Notes the frame in which the clip starts, not each frame it plays.
      if (isBored && !wasBored) bored.push_back(Now() - entered);
      wasBored = isBored;
    }
    ASSERT_EQ(bored.size(), row.bored.size());
    for (std::size_t i = 0; i < bored.size(); ++i) EXPECT_NEAR(bored[i], row.bored[i], 1.5 * kFrame) << i;
    movement->ChangeState(MovementState::Run);
    Frames(60);
  }
}

}  // namespace
