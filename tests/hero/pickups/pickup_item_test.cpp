/*
 * Builds pickups in a test world, sends them messages such as "OnShot" and "AutoPickup", runs
 * frames, and reads the outcome from recorded events, the banner, the log and the pickup's fields.
 * Fields are set in a callback handed to MakePickup, so that they are in place when the first
 * frame runs. A shot reaches a pickup by message, while the screen edge works through frames
 * alone, so the number of frames run before a check is part of each test. Recorded events add up
 * over a test, which is why later counts include earlier collections.
 */
#include "hero/pickups/pickup_item.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/screen.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/scene_behaviours/blinker_parameters.h"
#include "framework/scene_behaviours/look_at_xyz.h"
#include "framework/time/pause_game_control.h"
#include "hero/pickups/pickup_armour.h"
#include "hero/pickups/pickup_fixture.h"
#include "hero/pickups/pickup_grenade.h"
#include "hero/player/player_armour_controller.h"
#include "hero/projectiles/grenade.h"
#include "hero/weapons/trajectory_line.h"
#include "hero/weapons/players_grenade.h"

namespace {

using game::PickupItem;
using hero_testing::PickupFixture;

// Adds one shared check to the pickup fixture; the parameterised tests and the armour tests derive
// from it.
struct PickupTest : PickupFixture {
  // Whether the pickup can be collected again: shown, and its colliders on.
  static bool Collectable(const PickupItem* pickup) {
    // Reads the active flag of the first renderer's own object. The pickup must have at least one
    // renderer, because front() on an empty list is undefined.
    const bool shown = pickup->renderers.front()->gameObject()->activeSelf();
    return shown && pickup->GetComponent<engine::Collider>()->enabled() && !pickup->pickedUp;
  }
};

// With Shot the test sends "OnShot" itself. With ScreenEdge it sets autoScreenEdgePickup and sends
// nothing, leaving the collection to the frames.
enum class Way { Shot, ScreenEdge };

// One row of the collection table. The rows fill it by position, and heroAlive, onlyIfAlive and
// infinite are three bools in a row, so two swapped values would still compile.
struct CollectionCase {
  const char* name;
  bool heroAlive;
  bool onlyIfAlive;
  bool infinite;
  Way way;
  // 0.5 is the middle of the screen; the edge rows use 0.96 and 0.04, each 4% of the width from
  // its side.
  float viewportX;  // where the pickup sits across the screen
  bool edgeEffect;
  // Ranges from 0 to 2, since the test makes two tries: a one-time pickup stops at 1 and an
  // infinite one reaches 2.
  int collections;  // "OnPickedUp" after two tries
  // Must not be null, because the test builds a std::string from it.
  const char* effect;  // the effect spawned by the first collection, if any
};
// Lets googletest print the case name in a failure message instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const CollectionCase& c) { return out << c.name; }

struct CollectionTest : PickupTest, testing::WithParamInterface<CollectionCase> {};

TEST_P(CollectionTest, ShotsAndTheScreenEdgeCollectAsTheFlagsAllow) {
  const CollectionCase& c = GetParam();
  auto* health = MakeHero()->GetComponent<game::Health>();
  // The hero gets a frame before his health is zeroed, so the zero is written after his own
  // start-up rather than before it.
  Frame();
  if (!c.heroAlive) health->health = 0.0f;
  engine::GameObject* effect = EffectTemplate("Effect");
  engine::GameObject* edge = EffectTemplate("EdgeEffect");
  engine::GameObject* blinker = Template("Blinker");
  auto* pickup = MakePickup<PickupItem>("Pickup", AtViewport(c.viewportX, 0.5f), [&](PickupItem& p) {
    p.pickupEffect = effect;
    // Left unset in the other rows, which is how the "AtTheEdgeWithoutOne" row can expect the
    // plain pickupEffect from an edge collection.
    if (c.edgeEffect) p.auoPickupEffect = edge;
    p.pickupMessage = "Ammo";
    p.PickupOnlyIfAlive = c.onlyIfAlive;
    p.infinitePickups = c.infinite;
    p.autoScreenEdgePickup = c.way == Way::ScreenEdge;
    auto* blink = p.gameObject()->AddComponent<game::BlinkerParameters>();
    blink->startBlinkWhen = game::BlinkerParameters::BlinkEvent::OnBlinkEvent;
    blink->blinker = blinker;
    p.blinkerParameters = blink;
  });
  // A shot pickup is shot after its first frame; one at the edge is collected in its first frames.
  if (c.way == Way::Shot) Frame();
  // The second try tells a one-time pickup from an infinite one. At the edge the two frames are
  // themselves the tries, so no frame may run before this loop in that case or an infinite pickup
  // would count 3.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (c.way == Way::Shot) pickup->gameObject()->SendMessage("OnShot");
    Frame();
  }
  EXPECT_EQ(Count("Pickup", "OnPickedUp"), c.collections);
  // The message is set as "Ammo" and expected as "AMMO": the banner shows it in capitals.
  EXPECT_EQ(Banner(), c.collections > 0 ? "AMMO" : "");
  // A pickup stays collectable if nothing took it or if it is infinite. "ShotWhileAlive" (1, not
  // infinite) must end false, "InfiniteCollectsEveryShot" (2, infinite) true.
  EXPECT_EQ(Collectable(pickup), c.collections == 0 || c.infinite);
  EXPECT_EQ(pickup->blinkerParameters->spawnBlinkOverEffect, c.collections == 0 || c.infinite)
      << "a collected pickup leaves no vanish effect";
  const std::vector<std::string> starts = EventNames("Start");
  const bool spawned = std::string(c.effect).size() > 0;
  // The count matters for rows that name an effect; for the others both sides are false. The list
  // of started objects is printed on failure, to show what was spawned instead.
  EXPECT_EQ(Count(c.effect, "Start") > 0 && spawned, spawned) << ::testing::PrintToString(starts);
  // Checks that the effect not meant for the row stayed away: with an edge effect set, the plain
  // one must not start as well.
  EXPECT_EQ(Count(c.edgeEffect ? "Effect" : "EdgeEffect", "Start"), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

// The two dead-hero rows differ in onlyIfAlive alone, so they isolate that rule: true gives 0
// collections, false gives 1.
INSTANTIATE_TEST_SUITE_P(
    Pickups, CollectionTest,
    testing::Values(
        CollectionCase{"ShotWhileAlive", true, true, false, Way::Shot, 0.5f, false, 1, "Effect"},
        CollectionCase{"ShotWhileDeadIsRefused", false, true, false, Way::Shot, 0.5f, false, 0, ""},
        CollectionCase{"ShotWhileDeadWithoutTheAliveRule", false, false, false, Way::Shot, 0.5f, false, 1, "Effect"},
        CollectionCase{"InfiniteCollectsEveryShot", true, true, true, Way::Shot, 0.5f, false, 2, "Effect"},
        CollectionCase{"AtTheEdgeWithTheEdgeEffect", true, true, false, Way::ScreenEdge, 0.96f, true, 1, "EdgeEffect"},
        CollectionCase{"AtTheEdgeWithoutOneThePlainEffect", true, true, false, Way::ScreenEdge, 0.96f, false, 1,
                       "Effect"},
        CollectionCase{"InfiniteAtTheEdgeEveryFrame", true, true, true, Way::ScreenEdge, 0.04f, true, 2, "EdgeEffect"},
        CollectionCase{"InsideTheScreenStays", true, true, false, Way::ScreenEdge, 0.5f, true, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The auto pickup counts real time from "AutoPickup": slow motion does not stretch it, pause
// holds it.
struct StaggerCase {
  const char* name;
  // Set before the coins exist. At 0.2 a countdown in scaled time would need 0.2 / 0.2 = 1 s of
  // real time for the first coin, longer than the 0.6 s the test waits, so it would be caught.
  float timeScale;
  float pausedFor;  // real seconds of pause right after arming
};
std::ostream& operator<<(std::ostream& out, const StaggerCase& c) { return out << c.name; }

struct StaggerTest : PickupTest, testing::WithParamInterface<StaggerCase> {};

// The expected delay is 0.2 s plus 0.1 s for each index, so coins 0, 1 and 2 are due 0.2, 0.3 and
// 0.4 s after arming.
TEST_P(StaggerTest, DroppedItemsCollectThemselvesAfterTheirIndexDelayInRealTime) {
  const StaggerCase& c = GetParam();
  // A 5 ms step keeps the tolerance, 2.5 steps or 0.0125 s, far below the 0.1 s between two coins.
  constexpr float kStep = 0.005f;
  engine::Time::SetTimeScale(c.timeScale);
  std::vector<PickupItem*> coins;
  for (int i = 0; i < 3; ++i)
    coins.push_back(MakePickup<PickupItem>("Coin" + std::to_string(i), engine::Vector3(0.0f),
                                           [](PickupItem& p) { p.autoPickup = true; }));
  Frame(kStep);
  // Taken once, before the messages and with no frame between them, so all three coins are
  // measured from the same moment.
  const float armed = engine::Time::realtimeSinceStartup();
  for (int i = 0; i < 3; ++i) coins[static_cast<std::size_t>(i)]->gameObject()->SendMessage("AutoPickup", engine::Value(i));
  EXPECT_FALSE(coins[0]->GetComponent<engine::Collider>()->enabled()) << "an armed item is no longer shot";
  if (c.pausedFor > 0.0f) {
    game::PauseGameControl::PauseStatic(true, true);
    // 0.5 s at 5 ms a step is 100 frames of pause, longer than the last coin's whole delay; a
    // countdown that ran on would finish in here.
    Frames(static_cast<int>(c.pausedFor / kStep), kStep);
    game::PauseGameControl::UnpauseStatic();
  }
  // 0.6 s leaves 0.2 s of slack after the last coin is due at 0.4 s.
  Frames(static_cast<int>(0.6f / kStep), kStep);
  std::vector<float> after;
  // Real time goes on during the pause, so its length is taken off again: a coin collected 0.9 s
  // after arming with a 0.5 s pause counts as 0.4 s.
  for (const auto& e : hero_testing::PickupProbe::Events())
    if (e.what == "OnPickedUp") after.push_back(e.realtime - armed - c.pausedFor);
  // Has to be an ASSERT, since the loop below indexes three entries.
  ASSERT_EQ(after.size(), 3u);
  // Events are read in the order they were recorded, so this also checks that the coins go in
  // index order.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(after[i], 0.2f + 0.1f * static_cast<float>(i), 2.5f * kStep) << i;
}

INSTANTIATE_TEST_SUITE_P(Pickups, StaggerTest,
                         testing::Values(StaggerCase{"AtNormalSpeed", 1.0f, 0.0f},
                                         StaggerCase{"InSlowMotion", 0.2f, 0.0f},
                                         StaggerCase{"HeldByAPause", 1.0f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupTest, APooledPickupStartsUncollectedAndANewOneKeepsItsCountdown) {
  auto* templ = MakePickup<PickupItem>("Coin", engine::Vector3(0.0f), [](PickupItem& p) { p.autoPickup = true; },
                                       true);
  const engine::Quaternion none(1.0f, 0.0f, 0.0f, 0.0f);
  // A new instance armed before its first frame: that frame neither re-arms its colliders nor
  // stops the countdown.
  engine::GameObject* fresh = game::ObjectPoolManager::InstantiatePooled(templ->gameObject(), {}, none);
  fresh->SendMessage("AutoPickup", engine::Value(0));
  Frame();
  auto* first = fresh->GetComponent<PickupItem>();
  EXPECT_FALSE(first->GetComponent<engine::Collider>()->enabled());
  Frames(30);
  EXPECT_EQ(Count("Coin", "OnPickedUp"), 1);

  // Given back and handed out again without "AutoPickup": it waits to be shot.
  game::ObjectPoolManager::DestroyPooled(fresh);
  engine::GameObject* reused = game::ObjectPoolManager::InstantiatePooled(templ->gameObject(), {}, none);
  // The pool must hand back the same object. Otherwise the checks below, made through `first`,
  // would not be about the reused instance, so the test stops here.
  ASSERT_EQ(reused, fresh);
  // The same 30 frames were enough to collect it the first time, so an unchanged count shows that
  // no countdown survived the return to the pool.
  Frames(30);
  EXPECT_EQ(Count("Coin", "OnPickedUp"), 1);
  EXPECT_TRUE(Collectable(first));
  EXPECT_FALSE(first->autoPickupActive);

  // Armed again it collects itself once more.
  reused->SendMessage("AutoPickup", engine::Value(1));
  Frames(30);
  // The count covers both uses of the object: one collection before it was given back and one now.
  EXPECT_EQ(Count("Coin", "OnPickedUp"), 2);
}

// The shift is minus half of (z - scaleFrom), and never away from the viewer: (4 - 0) / 2 gives
// -2, (4 - 1) / 2 gives -1.5, and 4 - 6 is negative, so that layer stays at 0.
TEST_F(PickupTest, FakeScaleLayersComeTowardTheViewerByHalfTheDepthBeyondTheirStart) {
  struct Case {
    float z, scaleFrom, expectedShift;
  };
  for (const Case& c : {Case{4.0f, 0.0f, -2.0f}, Case{4.0f, 1.0f, -1.5f}, Case{4.0f, 6.0f, 0.0f}}) {
    engine::GameObject* layer = nullptr;
    auto* pickup = MakePickup<PickupItem>("Pickup", engine::Vector3(1.0f, 0.0f, c.z), [&](PickupItem& p) {
      auto* look = p.gameObject()->AddComponent<game::LookAtXYZ>();
      look->followObject = camera->transform();
      look->followObjectTag = "MainCamera";
      // The pickup turns in its first frame, so its forward direction can be read only after the
      // Frame() below.
      look->lookAtOn = game::LookAtXYZ::LookAtOn::FirstFrame;
      p.lookAt = look;
      p.scaleFrom = c.scaleFrom;
      // Assigned inside the callback through the captured reference; the checks after MakePickup
      // depend on the callback having run.
      layer = world.CreateGameObject("Layer");
      layer->transform()->SetParent(p.transform(), false);
      p.fakeScaleLayers = {layer->transform()};
    });
    Frame();
    // Unit vector from the camera to the pickup. A dot product of 1 with forward means the pickup
    // faces away from the camera, which makes a negative shift along forward a move toward the
    // viewer.
    const engine::Vector3 away = glm::normalize(pickup->transform()->position() - camera->transform()->position());
    const engine::Vector3 forward = pickup->transform()->forward();
    EXPECT_NEAR(glm::dot(forward, away), 1.0f, 1e-4f) << "it turned its back to the camera";
    const engine::Vector3 expected = pickup->transform()->position() + c.expectedShift * forward;
    EXPECT_NEAR(glm::distance(layer->transform()->position(), expected), 0.0f, 1e-4f) << c.z << " from " << c.scaleFrom;
    EXPECT_EQ(layer->transform()->parent(), pickup->transform());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  }
}

// Calls Disable before and after a shot on the same pickup. No frame runs after the shot, so the
// collected state must be set while "OnShot" is being handled.
TEST_F(PickupTest, DisableHidesOnlyACollectedPickup) {
  auto* pickup = MakePickup<PickupItem>("Pickup");
  Frame();
  pickup->Disable();
  EXPECT_TRUE(pickup->gameObject()->activeSelf());
  pickup->gameObject()->SendMessage("OnShot");
  pickup->Disable();
  EXPECT_FALSE(pickup->gameObject()->activeSelf());
}

struct ArmourPickupTest : PickupTest {
  ArmourPickupTest() {
    hero = MakeArmouredHero();
    armour = hero->GetComponent<game::PlayerArmourController>();
    // Lets the hero start before any pickup is made.
    Frame();
  }
  engine::GameObject* hero = nullptr;
  game::PlayerArmourController* armour = nullptr;
};

TEST_F(ArmourPickupTest, TheVestComesFirstThenTheHelmetThenOnlyTheExtras) {
  engine::GameObject* added = EffectTemplate("ArmourAdded");
  struct Step {
    bool vest, helmet;
    const char* banner;
  };
  // Armour expected after each pickup, not before it. The first row has a vest but no helmet, so
  // the hero must begin with neither; the third changes no piece, yet the report, animation and
  // effect are still expected.
  const std::vector<Step> steps = {{true, false, "KEVLAR"}, {true, true, "HELMET"}, {true, true, ""}};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    auto* pickup = MakePickup<game::PickupArmour>("Armour" + std::to_string(i), engine::Vector3(0.0f),
                                                  [&](game::PickupArmour& p) { p.armourAddedEffect = added; });
    Frame();
    // Clears the previous step's text, so that the banner check sees only what this pickup writes.
    bannerText->text.clear();
    pickup->gameObject()->SendMessage("OnShot");
    EXPECT_EQ(armour->HasKevlarOn(), steps[i].vest) << i;
    EXPECT_EQ(armour->HasHelmet(), steps[i].helmet) << i;
    EXPECT_EQ(Banner(), steps[i].banner) << i;
    EXPECT_EQ(Reports().size(), i + 1) << "every pickup reports its achievement";
    auto* animation = hero->GetComponent<game::PlayerAnimation>();
    EXPECT_EQ(animation->currentAnimation, game::PlayerAnimationType::NewWeapon) << i;
    EXPECT_TRUE(hero->GetComponent<engine::Animation>()->IsPlaying("NewWeapon")) << i;
    // Put back to Idle so that the next step passes only if its own pickup sets NewWeapon again.
    animation->currentAnimation = game::PlayerAnimationType::Idle;
    Frame();
    EXPECT_EQ(Count("ArmourAdded", "Start"), static_cast<int>(i + 1)) << "the effect comes every time";
  }
  EXPECT_EQ(Reports().front(), "armour_pickup=1");
  std::size_t underHero = 0;
  // Matches by prefix, so a spawned copy whose name carries a suffix after the template's name is
  // counted too.
  for (engine::Transform* child : hero->transform()->children())
    underHero += child->gameObject()->name().starts_with("ArmourAdded") ? 1 : 0;
  EXPECT_EQ(underHero, 3u) << "the effect follows the hero";
}

// The grenade pickup: a shot hands the hero a grenade only in cover with empty hands; the screen
// edge hands it over whatever he does.
struct GrenadeCase {
  const char* name;
  bool inCover;
  bool holding;
  Way way;
  bool taken;
};
std::ostream& operator<<(std::ostream& out, const GrenadeCase& c) { return out << c.name; }

struct GrenadePickupTest : PickupTest, testing::WithParamInterface<GrenadeCase> {};

TEST_P(GrenadePickupTest, AShotNeedsCoverButTheScreenEdgeDoesNot) {
  const GrenadeCase& c = GetParam();
  engine::GameObject* shell = Template("GrenadeShell");
  shell->AddComponent<engine::Rigidbody>();
  shell->AddComponent<engine::SphereCollider>()->radius = 0.1f;
  // A fuse this long keeps the grenade from going off within the few frames of the test.
  shell->AddComponent<game::Grenade>()->fuseTime = 100.0f;
  engine::GameObject* line = Template("TrajectoryLine");
  line->AddComponent<engine::LineRenderer>();
  line->AddComponent<game::TrajectoryLine>();
  engine::GameObject* hero = MakeMovingHero(3.0f, [&](engine::GameObject& o) {
    auto* nade = o.AddComponent<game::PlayersGrenade>();
    nade->grenade.shell = shell;
    nade->grenade.trajectoryLine = line;
    // Starts with the grenade component off, the empty-handed state; the `holding` rows switch it
    // on later.
    nade->SetEnabled(false);
  });
  Make("Wrist_Left", hero);
  auto* grenade = hero->GetComponent<game::PlayersGrenade>();
  // Takes the last child, so the wrist must be the most recent child added to the hero.
  grenade->grenadeReleaseNode = hero->transform()->children().back();
  Frame();
  auto* movement = hero->GetComponent<game::PlayerMovement>();
  // Gives the cover state animations to play, so it has to come before ChangeState.
  movement->coverAnimations = movement->runAnimations;
  if (c.inCover) movement->ChangeState(game::MovementState::Cover);
  if (c.holding) {
    grenade->SetEnabled(true);
    grenade->SpawnGrenade();
  }
  // Made after the hero's state is set up, because the pickup at the edge is collected in the very
  // next frame.
  auto* pickup = MakePickup<game::PickupGrenade>(
      "Grenade", c.way == Way::ScreenEdge ? AtViewport(0.97f, 0.5f) : AtViewport(0.5f, 0.5f),
      [&](game::PickupGrenade& p) { p.autoScreenEdgePickup = c.way == Way::ScreenEdge; });
  Frame();
  if (c.way == Way::Shot) pickup->gameObject()->SendMessage("OnShot");
  // No frame runs between the shot and this count, so the pickup must decide and report while
  // handling the message.
  EXPECT_EQ(Count("Grenade", "OnPickedUp"), c.taken ? 1 : 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  if (c.taken) {
    EXPECT_TRUE(grenade->enabled());
    EXPECT_TRUE(grenade->IsHoldingGrenade());
  }
}

// Each refused shot differs from "ShotInCover" in one flag, cover or holding, so a failure points
// to the rule that broke.
INSTANTIATE_TEST_SUITE_P(Pickups, GrenadePickupTest,
                         testing::Values(GrenadeCase{"ShotWhileRunningIsRefused", false, false, Way::Shot, false},
                                         GrenadeCase{"ShotInCover", true, false, Way::Shot, true},
                                         GrenadeCase{"ShotInCoverHoldingOneIsRefused", true, true, Way::Shot, false},
                                         GrenadeCase{"AtTheEdgeWhileRunning", false, false, Way::ScreenEdge, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
