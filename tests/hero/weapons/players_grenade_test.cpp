/*
 * Checks a grenade throw from the launch maths up to the weapon swap. The calculator tests call
 * static functions directly, while the fixture tests build a hero, camera and wall, then feed one
 * touch phase per frame and read the state, the shell and the messages that follow. A throw needs
 * the component enabled, then a spawned grenade, then a new touch and its lift, and the tests vary
 * or break that order. Pointers to the shell and the arc are taken before the throw or drop,
 * because the grenade record lets go of the shell at that moment.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/execution_order.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/screen.h"
#include "framework/input/input_data.h"
#include "framework/input/input_manager.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/pooling/object_pool_manager.h"
#include "hero/hero_fixture.h"
#include "hero/projectiles/grenade.h"
#include "hero/weapons/players_grenade.h"
#include "hero/weapons/trajectory_calculator.h"
#include "hero/weapons/trajectory_line.h"
#include "tests/hero/weapons/shooting_fixture.h"

namespace {

using engine::TouchPhase;
using engine::Vector3;
using game::PlayersGrenade;
using game::TrajectoryCalculator;
using State = game::PlayersGrenade::GrenadeThrowState;

TEST(TrajectoryCalculatorTest, TheLaunchVelocityReachesTheTargetInTheFlightTime) {
  engine::World world;
  const Vector3 g = engine::Physics::gravity();
  const Vector3 v = TrajectoryCalculator::GetLaunchVelocity({1, 2, 0}, {7, 2, 3}, 3.0f);
  // Reaching the target in T seconds needs displacement / T minus gravity * T / 2. Here the
  // displacement is (6, 0, 3) and T is 3, which gives (2, 0, 1) - g * 1.5.
  EXPECT_NEAR(glm::length(v - (Vector3(2, 0, 1) - g * 1.5f)), 0.0f, 1e-5f);

  std::array<Vector3, 20> points{};
  TrajectoryCalculator::GetPointsOnTrajectory(v, 3.0f, points);
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Twenty points bound nineteen intervals, so index 0 falls at t = 0 and index 19 exactly at t
    // = 3. Dividing by 20 would stop short of the landing point.
    const float t = 3.0f * static_cast<float>(i) / 19.0f;
    EXPECT_NEAR(glm::length(points[i] - (v * t + g * (t * t / 2))), 0.0f, 1e-4f) << i;
  }
  // The points are offsets from the launch position, which the function is never given. The last
  // one is therefore the displacement (6, 0, 3), not the target (7, 2, 3).
  EXPECT_NEAR(glm::length(points.back() - Vector3(6, 0, 3)), 0.0f, 1e-4f);
}

TEST(TrajectoryCalculatorTest, BadArgumentsAreLoggedAndLeaveSafeValues) {
  engine::World world;
  engine::LogCapture log;
  // With no flight time to divide by, the result is the plain displacement: (4, 2, 0) - (1, 0, 0)
  // = (3, 2, 0).
  EXPECT_EQ(TrajectoryCalculator::GetLaunchVelocity({1, 0, 0}, {4, 2, 0}, 0.0f), Vector3(3, 2, 0));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TrajectoryCalculator::GetLaunchVelocity() flightTime is <= 0"));
  // A single point leaves no interval to split the flight into. The odd starting value (5, 5, 5)
  // shows that the array is left unwritten.
  std::array<Vector3, 1> one{Vector3(5, 5, 5)};
  TrajectoryCalculator::GetPointsOnTrajectory({1, 1, 1}, 3.0f, one);
  EXPECT_EQ(one[0], Vector3(5, 5, 5));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "TrajectoryCalculator::GetPointsOnTrajectory() points.Length must be at least 2"));
}

// Counts the throw's messages to the hero.
class ThrowMessages : public engine::Behaviour {
 public:
  std::vector<std::string> heard;
  void Prepare() { heard.emplace_back("OnGrenadePrepareThrow"); }
  void Release() { heard.emplace_back("OnReleaseGrenade"); }
  void Over() { heard.emplace_back("OnGrenadeThrowOver"); }
  static void Register() {
    // The fixture constructor calls this for each test, and the flag keeps the class from being
    // registered again within the same process.
    static bool done = false;
    if (done) return;
    done = true;
    // The bound names are the messages sent to the hero, and they differ from the method names.
    // Each method records the message name, so the tests can compare both the content and the
    // order of what was heard.
    engine::ClassDB::Class<ThrowMessages, engine::Behaviour>("ThrowMessages")
        .Method("OnGrenadePrepareThrow", &ThrowMessages::Prepare)
        .Method("OnReleaseGrenade", &ThrowMessages::Release)
        .Method("OnGrenadeThrowOver", &ThrowMessages::Over);
  }
};

// Claims the first touch of every frame before the hero's components read it, as a HUD button would.
class GrenadeTouchClaimer : public engine::Behaviour {
 public:
  void Update() override {
    const auto& records = game::InputManager::inputData();
    // The list can be empty when nothing touches the screen, and its entries are pointers, so both
    // are checked before the record is marked.
    if (!records.empty() && records.front()) records.front()->processed = true;
  }
  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<GrenadeTouchClaimer, engine::Behaviour>("GrenadeTouchClaimer");
  }
};

// Used both as a layer index on the wall and as a shift in the mask: 1 << 9 = 512 selects that
// layer alone.
constexpr int kGroundLayer = 9;

// The hero with a 1 s throw clip and a grenade record whose shell is a pooled grenade, facing a
// wall 10 units into the screen; the camera looks along +z from z = -10.
struct PlayersGrenadeTest : hero_testing::HeroFixture {
  PlayersGrenadeTest() {
    ThrowMessages::Register();
    GrenadeTouchClaimer::Register();
    // The lower order makes the claimer update ahead of the hero's components. Run after them, it
    // would mark the touch too late to block the throw.
    engine::ExecutionOrder::Set("GrenadeTouchClaimer", -600);
    // The touch positions depend on this size: at 800 by 600, the default touch (400, 300) is the
    // exact centre of the screen.
    engine::Screen::SetResolution(800, 600, false);
    Make("Camera", [](engine::GameObject& o) {
      o.SetTag("MainCamera");
      o.AddComponent<engine::Camera>();
      o.transform()->SetPosition({0, 0, -10});
    });
    Make("Wall", [](engine::GameObject& o) {
      o.SetLayer(kGroundLayer);
      o.transform()->SetPosition({0, 0, 10});
      // The box is 0.2 thick and centred on z = 10, so the face towards the camera lies at z =
      // 9.9, where a central touch aims.
      o.AddComponent<engine::BoxCollider>()->size = {100, 100, 0.2f};
    });
    shell = Template("GrenadeShell");
    shell->AddComponent<engine::Rigidbody>();
    shell->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    // The fuse far outlasts the frames a test runs, so a thrown shell is still there to be
    // examined.
    shell->AddComponent<game::Grenade>()->fuseTime = 100.0f;
    engine::GameObject* lineTemplate = Template("TrajectoryLine");
    lineTemplate->AddComponent<engine::LineRenderer>();
    lineTemplate->AddComponent<game::TrajectoryLine>();

    hero = MakeMovingHero(3.0f, [&](engine::GameObject& o) {
      engine::AnimationClip* throwClip = MakeClip("Throw", 1.0f, engine::WrapMode::Once);
      auto* node = o.GetComponent<engine::Animation>();
      node->clips.push_back(throwClip);
      o.GetComponent<game::PlayerAnimationSet>()->throwAnimation = throwClip;
      auto* nade = o.AddComponent<PlayersGrenade>();
      nade->grenade.shell = shell;
      nade->grenade.trajectoryLine = lineTemplate;
      nade->ShootableLayers = engine::LayerMask{1 << kGroundLayer};
      // The component starts switched off, as it is before a pickup; PickUp() turns it on.
      nade->SetEnabled(false);
      o.AddComponent<ThrowMessages>();
    });
    // The hand must be the newest child of the hero when children().back() is read below. Another
    // child added in between would be taken for the hand.
    Make("Wrist_Left", hero);
    grenade = hero->GetComponent<PlayersGrenade>();
    messages = hero->GetComponent<ThrowMessages>();
    // The hand node is looked up when the component is created: made after it, ask again.
    grenade->grenadeReleaseNode = hero->transform()->children().back();
    Frame();
  }

  void PickUp() {
    grenade->SetEnabled(true);
    grenade->SpawnGrenade();
  }
  // Queues one phase for finger 0 and runs a frame, so that a press and its lift are seen in
  // separate frames.
  void TouchFrame(TouchPhase phase, engine::Vector2 at = {400, 300}) {
    Touch(0, phase, at);
    Frame();
  }

  engine::GameObject* shell = nullptr;
  engine::GameObject* hero = nullptr;
  PlayersGrenade* grenade = nullptr;
  ThrowMessages* messages = nullptr;
};

TEST_F(PlayersGrenadeTest, ATapAimsAndTheLiftThrowsThenTheHeroSwapsBack) {
  PickUp();
  EXPECT_TRUE(grenade->IsHoldingGrenade());
  // Kept now because the record returns null from ShellInstance() once the grenade has left the
  // hand.
  engine::GameObject* held = grenade->grenade.ShellInstance();
  EXPECT_TRUE(held->GetComponent<engine::Rigidbody>()->isKinematic);

  TouchFrame(TouchPhase::Began);
  EXPECT_EQ(grenade->state, State::ThrowPrepared);
  EXPECT_EQ(messages->heard, std::vector<std::string>{"OnGrenadePrepareThrow"});
  ASSERT_NE(grenade->grenade.trajectoryLineInstance.Get(), nullptr);
  EXPECT_NEAR(grenade->grenade.worldTarget.z, 9.9f, 1e-3f);
  EXPECT_NEAR(grenade->grenade.worldTarget.x, 0.0f, 1e-3f);

  TouchFrame(TouchPhase::Moved, {600, 300});
  EXPECT_GT(grenade->grenade.worldTarget.x, 1.0f);

  TouchFrame(TouchPhase::Ended, {600, 300});
  EXPECT_EQ(grenade->state, State::Throwing);
  EXPECT_FALSE(grenade->IsHoldingGrenade());
  EXPECT_FALSE(held->GetComponent<engine::Rigidbody>()->isKinematic);
  // The thrown shell moves from the hand to the shared bin, so it no longer follows the hero.
  EXPECT_EQ(held->transform()->parent(), game::DynamicBin::GetInstance()->transform());
  EXPECT_TRUE(held->GetComponent<game::Grenade>()->IsInvoking(engine::Name("Explode")));

  // Long enough for the 1 s throw clip to finish, which is when the state returns to Idle and the
  // component switches itself off.
  Frames(60);
  EXPECT_EQ(grenade->state, State::Idle);
  EXPECT_FALSE(grenade->enabled());
  EXPECT_EQ(messages->heard,
            (std::vector<std::string>{"OnGrenadePrepareThrow", "OnReleaseGrenade", "OnGrenadeThrowOver"}));
  EXPECT_TRUE(held->activeSelf());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// With the wall beyond the longest aiming ray, nothing is met: the grenade aims at the ray's end.
TEST_F(PlayersGrenadeTest, AThrowAtTheSkyAimsTheLongestRayAlongTheTouch) {
  // The camera is at z = -10 and the wall face at 9.9, almost 20 units away, so a 12 unit ray ends
  // well before it.
  grenade->maxDistance = 12;
  PickUp();
  const engine::Vector2 at{600.0f, 450.0f};
  TouchFrame(TouchPhase::Began, at);
  // The expected point comes from the camera's own ray, so the test does not depend on the field
  // of view.
  const engine::Ray ray = world.FindWithTag("MainCamera")->GetComponent<engine::Camera>()->ScreenPointToRay(
      engine::Vector3(at, 0.0f));
  const engine::Vector3 expected = ray.origin + glm::normalize(ray.direction) * 12.0f;
  const engine::Vector3 target = grenade->grenade.worldTarget;
  EXPECT_NEAR(target.x, expected.x, 1e-4f);
  EXPECT_NEAR(target.y, expected.y, 1e-4f);
  EXPECT_NEAR(target.z, expected.z, 1e-4f);
  EXPECT_GT(target.x, 0.5f) << "right of and above the screen's centre";
  EXPECT_GT(target.y, 0.5f);
}

TEST_F(PlayersGrenadeTest, OnlyAnUnclaimedNewTouchStartsAThrow) {
  // This touch begins before there is a grenade in hand. Its later move and lift must not count as
  // a throw, although the component is enabled by then.
  TouchFrame(TouchPhase::Began);
  PickUp();
  TouchFrame(TouchPhase::Moved);
  TouchFrame(TouchPhase::Ended);
  EXPECT_EQ(grenade->state, State::Idle);
  EXPECT_TRUE(grenade->IsHoldingGrenade());

  auto* claimer = Make("HudButton", [](engine::GameObject& o) { o.AddComponent<GrenadeTouchClaimer>(); })
                      ->GetComponent<GrenadeTouchClaimer>();
  TouchFrame(TouchPhase::Began);
  TouchFrame(TouchPhase::Ended);
  EXPECT_EQ(grenade->state, State::Idle);
  EXPECT_TRUE(grenade->IsHoldingGrenade());
  EXPECT_TRUE(messages->heard.empty());

  claimer->SetEnabled(false);
  TouchFrame(TouchPhase::Began);
  // A cancelled touch does not release the grenade: the throw stays prepared, and the next full
  // tap completes it.
  TouchFrame(TouchPhase::Canceled);
  EXPECT_EQ(grenade->state, State::ThrowPrepared);
  EXPECT_TRUE(grenade->IsHoldingGrenade());
  TouchFrame(TouchPhase::Began);
  TouchFrame(TouchPhase::Ended);
  EXPECT_EQ(grenade->state, State::Throwing);
}

TEST_F(PlayersGrenadeTest, AMovementStateChangeDropsTheHeldGrenadeAtOnce) {
  PickUp();
  TouchFrame(TouchPhase::Began);
  engine::GameObject* held = grenade->grenade.ShellInstance();
  engine::GameObject* line = grenade->grenade.trajectoryLineInstance.Get();
  // No frame runs after this call, so the checks below prove that the drop happens inside the
  // state change itself. The shell and the arc are deactivated, which is why the saved pointers
  // can still be read.
  hero->GetComponent<game::PlayerMovement>()->ChangeState(game::MovementState::Run);
  EXPECT_FALSE(grenade->enabled());
  EXPECT_FALSE(grenade->IsHoldingGrenade());
  EXPECT_FALSE(held->activeSelf());
  EXPECT_FALSE(line->activeSelf());
}

TEST_F(PlayersGrenadeTest, EnabledWithoutAGrenadeALiftThrowsNothing) {
  grenade->SetEnabled(true);
  TouchFrame(TouchPhase::Began);
  TouchFrame(TouchPhase::Ended);
  // Only Throwing is ruled out; the test leaves open whether the press moved the state to
  // ThrowPrepared.
  EXPECT_NE(grenade->state, State::Throwing);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(PlayersGrenadeTest, TheArcGrowsToFullLengthAndFadesAfterTheThrow) {
  PickUp();
  TouchFrame(TouchPhase::Began);
  auto* line = grenade->grenade.trajectoryLineInstance->GetComponent<game::TrajectoryLine>();
  auto* renderer = line->GetComponent<engine::LineRenderer>();
  // Asserted rather than expected, because the lines below read index 19.
  ASSERT_EQ(renderer->positionCount(), 20);
  // The straight distance between the ends of the arc stands in for its length.
  const float early = glm::length(renderer->GetPosition(19) - renderer->GetPosition(0));
  Frames(30);
  const float grown = glm::length(renderer->GetPosition(19) - renderer->GetPosition(0));
  EXPECT_GT(grown, early);
  // Full length: the end of the arc is the target.
  EXPECT_NEAR(glm::length(renderer->GetPosition(19) - grenade->grenade.worldTarget), 0.0f, 0.05f);

  TouchFrame(TouchPhase::Ended);
  // Two checks on the fade: after 10 frames it is under way and partly transparent, and after 30
  // more the line object is inactive.
  Frames(10);
  EXPECT_TRUE(line->fading);
  EXPECT_LT(renderer->startColor.a, 1.0f);
  Frames(30);
  EXPECT_FALSE(line->gameObject()->activeSelf());
}

TEST_F(PlayersGrenadeTest, TheShellRecordWarnsOfUntrackedShellsAndThrowsWithoutALine) {
  game::BallisticShellParameters& record = grenade->grenade;
  engine::Transform* hand = grenade->grenadeReleaseNode.Get();
  // The record is driven directly here, without touches or the component's state. The second spawn
  // replaces the tracked shell, so the first can no longer be reached through the record.
  record.SpawnShell(hand);
  engine::GameObject* first = record.ShellInstance();
  record.SpawnShell(hand);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "shellInstance will not be pooled"));
  EXPECT_NE(record.ShellInstance(), first);
  EXPECT_TRUE(first->activeSelf()) << "the earlier shell stays where it is";

  record.worldTarget = {3, 0, 0};
  // Brings launchVelocity in line with the new worldTarget. It must run before the shell is fired,
  // and the value is copied for comparison afterwards.
  record.Update();
  const Vector3 velocity = record.launchVelocity;
  engine::GameObject* thrown = record.ShellInstance();
  record.FireShell(nullptr);
  EXPECT_EQ(record.ShellInstance(), nullptr);
  EXPECT_EQ(thrown->transform()->parent(), nullptr);
  EXPECT_FALSE(thrown->GetComponent<engine::Rigidbody>()->isKinematic);
  // No frame has passed since the shot, so gravity has not yet changed the velocity.
  EXPECT_NEAR(glm::length(thrown->GetComponent<engine::Rigidbody>()->velocity() - velocity), 0.0f, 1e-4f);
  EXPECT_TRUE(thrown->GetComponent<game::Grenade>()->IsInvoking(engine::Name("Explode")));
  // Nothing in hand: a further throw does nothing.
  record.FireShell(nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// With the hero's shooting: the pickup switches it off, the throw switches it back on.
struct GrenadeSwapTest : hero_testing::ShootingFixture {};

TEST_F(GrenadeSwapTest, AfterTheThrowTheHeroHasHisGunBackRefilled) {
  engine::GameObject* shellTemplate = Template("GrenadeShell");
  shellTemplate->AddComponent<engine::Rigidbody>();
  shellTemplate->AddComponent<engine::SphereCollider>()->radius = 0.1f;
  shellTemplate->AddComponent<game::Grenade>()->fuseTime = 100.0f;
  game::PlayerShooting* shooting = MakeShooter(GunTemplate("Rifle"), [&](game::PlayerShooting& s) {
    // Neither a trajectory line nor a layer mask is set on this grenade, so the whole swap is run
    // without an arc.
    auto* nade = s.gameObject()->AddComponent<PlayersGrenade>();
    nade->grenade.shell = shellTemplate;
    nade->SetEnabled(false);
  });
  auto* grenade = hero->GetComponent<PlayersGrenade>();
  grenade->grenadeReleaseNode = Make("Wrist_Left", hero)->transform();
  engine::GameObject* enemy = MakeTarget("Enemy", 1000.0f, {{"Body", game::VictomType::Generic}});
  engine::GameObject* body = enemy->transform()->children()[0]->gameObject();
  body->SetLayer(kEnemy);
  body->transform()->SetPosition({0, 1, 30});
  body->AddComponent<engine::SphereCollider>()->radius = 1.0f;
  const int full = Clip();
  Hold({0, 1, 30}, 8);
  Release({0, 1, 30});
  // Shots must really have been spent, or the full clip at the end would prove nothing about the
  // refill.
  ASSERT_LT(Clip(), full);

  // These three calls play the part of the pickup. With shooting off, the next hold and release go
  // to the grenade instead of the gun.
  shooting->SetEnabled(false);
  grenade->SetEnabled(true);
  grenade->SpawnGrenade();
  Hold({0, 1, 30});
  Release({0, 1, 30});
  EXPECT_EQ(grenade->state, State::Throwing);
  // The gun stays off while the throw is playing and returns only once it is over.
  EXPECT_FALSE(shooting->enabled());
  Frames(64, kTick);
  EXPECT_FALSE(grenade->enabled());
  EXPECT_TRUE(shooting->enabled());
  EXPECT_EQ(Clip(), full);
}

}  // namespace
