/*
 * Checks how a water volume treats the bodies that touch it: it spawns splashes and ripples, lifts
 * bodies by their depth, slows and drags them, and reports the hero's wading. The fixture builds
 * the water with two effect templates whose recorder writes each spawned copy to a shared list. A
 * test adds a body, advances a counted number of steps and reads the body's velocity, the list or
 * the water's own per-body records. Two tables supply the depths for the lift and the speeds for
 * the effects.
 */
#include "levels/effects/water_splash_on_contact.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/time/time.h"
#include "framework/time/delta_realtime.h"
#include "hero/hero_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::WaterSplashOnContact;

// Serves both as the fixed physics step and as the frame length. If the two differed, the step
// counts in the tests would no longer count physics updates.
constexpr float kStep = 0.02f;

// Where and when each spawned effect was made.
struct Spawned {
  std::string name;
  float time;
  Vector3 position;
};
// Global because the recorders sit on copies that the water makes, to which no test holds a
// pointer. The fixture empties it before each test.
std::vector<Spawned> g_spawned;

// Logs in Awake, so the position checks also require that a copy is already in place when it
// wakes.
class SpawnRecorder final : public engine::Behaviour {
 public:
  void Awake() override {
    g_spawned.push_back({gameObject()->name(), engine::Time::time(), transform()->position()});
  }
};

// A 10 x 2 x 10 water volume whose surface object sits at y = 0, with splash and ripple
// templates, and one body per test. One physics step per frame.
struct WaterTest : hero_testing::HeroFixture {
  WaterTest() {
    static const bool registered = [] {
      engine::ClassDB::Class<SpawnRecorder, engine::Behaviour>("WaterTestSpawnRecorder");
      return true;
    }();
    (void)registered;
    g_spawned.clear();
    engine::Time::SetFixedDeltaTime(kStep);
    Make("DeltaRealtime", [](GameObject& o) { o.AddComponent<game::DeltaRealtime>(); });
    splash = Template("Splash");
    splash->AddComponent<SpawnRecorder>();
    ripple = Template("Ripple");
    ripple->AddComponent<SpawnRecorder>();
    water = Make("Water", [this](GameObject& o) {
                auto* volume = o.AddComponent<engine::BoxCollider>();
                volume->isTrigger = true;
                volume->size = Vector3(10.0f, 2.0f, 10.0f);
                auto* w = o.AddComponent<WaterSplashOnContact>();
                w->splashEffect = engine::Ref<GameObject>(splash);
                w->rippleEffect = engine::Ref<GameObject>(ripple);
              })->GetComponent<WaterSplashOnContact>();
  }

  // Makes a small sphere with a body. Gravity is off by default, so that a change of velocity
  // comes from the water. The tag separates the hero ("Player") from other bodies ("Untagged").
  engine::Rigidbody* MakeBody(const std::string& tag, Vector3 at, bool gravity = false) {
    GameObject* o = Make(
        "Body",
        [&](GameObject& g) {
          g.transform()->SetPosition(at);
          g.AddComponent<engine::SphereCollider>()->radius = 0.1f;
          g.AddComponent<engine::Rigidbody>()->useGravity = gravity;
        },
        nullptr, tag);
    return o->GetComponent<engine::Rigidbody>();
  }
  void Steps(int count) { Frames(count, kStep); }

  GameObject* splash = nullptr;
  GameObject* ripple = nullptr;
  WaterSplashOnContact* water = nullptr;
};

struct LiftCase {
  const char* name;
  float bodyY;
  float acceleration;
  friend std::ostream& operator<<(std::ostream& os, const LiftCase& c) { return os << c.name; }
};

// The expected lift is 150 per unit of depth, with the depth held between 0 and 0.5: a quarter
// down gives 0.25 x 150 = 37.5, while 0.9 is cut to 0.5 and gives 75. The volume reaches one unit
// above and below the surface, so the body at y = 0.5 is inside it and still gets no lift.
const LiftCase kLiftCases[] = {
    {"DeepIsClampedToHalfAUnit", -0.9f, 75.0f},
    {"HalfAUnitDown", -0.5f, 75.0f},
    {"AQuarterDown", -0.25f, 37.5f},
    {"AtTheSurface", 0.0f, 0.0f},
    {"AboveTheSurface", 0.5f, 0.0f},
};

struct WaterLiftTest : WaterTest, testing::WithParamInterface<LiftCase> {};

TEST_P(WaterLiftTest, BodiesOtherThanTheHeroAreLiftedByTheirDepth) {
  const LiftCase& c = GetParam();
  engine::Rigidbody* body = MakeBody("Untagged", {0.0f, c.bodyY, 0.0f});
  // Step 1: the entry. Step 2: the first lift, collected. Step 3: applied.
  Steps(2);
  const float before = body->velocity().y;
  ASSERT_FLOAT_EQ(before, 0.0f);
  Steps(1);
  // Velocity gained in one step, divided by the step, is the acceleration: 75 shows up as 1.5
  // units a second after 0.02 s. The added constant gives the rows that expect 0 a tolerance of
  // their own.
  EXPECT_NEAR((body->velocity().y - before) / kStep, c.acceleration, 0.05f * c.acceleration + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Depths, WaterLiftTest, testing::ValuesIn(kLiftCases),
                         [](const testing::TestParamInfo<LiftCase>& info) { return std::string(info.param.name); });

TEST_F(WaterTest, TheHeroWadingReportsEachStepAndIsNeverLifted) {
  MakeAchievementManager();
  engine::Rigidbody* hero = MakeBody("Player", {0.0f, -0.9f, 0.0f});
  Steps(1);
  // Counted after the entry step, so the five steps that follow must add exactly one report each.
  const std::size_t before = Reports().size();
  Steps(5);
  EXPECT_EQ(Reports().size(), before + 5);
  for (const std::string& report : Reports()) EXPECT_EQ(report, "splash_around=1");
  // At this depth the lift table expects an acceleration of 75 for an untagged body; the hero must
  // keep a vertical speed of 0.
  EXPECT_FLOAT_EQ(hero->velocity().y, 0.0f);
}

struct EffectCase {
  const char* name;
  float speedX;
  // Names of the spawned effects in the order they appear, without the suffix of the copies.
  std::vector<std::string> effects;
  float minGap;
  friend std::ostream& operator<<(std::ostream& os, const EffectCase& c) { return os << c.name; }
};

const EffectCase kEffectCases[] = {
    // The first contact splashes; a body that barely moves ripples at most every 0.2 s.
    {"StillBodyRipples", 0.0f, {"Splash", "Ripple", "Ripple", "Ripple", "Ripple"}, 0.2f},
    // Entry halves the speed to 2 units a second: far more than 0.2 per step.
    {"MovingBodySplashes", 4.0f, {"Splash", "Splash", "Splash", "Splash", "Splash"}, 0.2f},
};

struct WaterEffectTest : WaterTest, testing::WithParamInterface<EffectCase> {};

TEST_P(WaterEffectTest, EffectsAreThrottledOnTheSurfaceAboveTheBody) {
  const EffectCase& c = GetParam();
  // From x = -4 at no more than 4 units a second, the body covers less than 4 units in 49 steps
  // (0.98 s), so it stays inside the volume, which ends at x = 5. Its z of 1 lets the test tell
  // the effect's place from the water's centre.
  engine::Rigidbody* body = MakeBody("Untagged", {-4.0f, 0.5f, 1.0f});
  body->SetVelocity({c.speedX, 0.0f, 0.0f});
  // The first effect comes at the second step; each gap then takes 10 or 11 steps (0.2 s, or
  // just over as the step times add up), so 49 steps hold four more and no fifth.
  Steps(49);
  std::vector<std::string> names;
  // Cuts the name at the first '('. Without one, find returns npos and substr keeps the whole
  // name.
  for (const Spawned& s : g_spawned) names.push_back(s.name.substr(0, s.name.find('(')));
  EXPECT_EQ(names, c.effects);
  for (std::size_t i = 1; i < g_spawned.size(); ++i)
    EXPECT_GE(g_spawned[i].time - g_spawned[i - 1].time, c.minGap - 1e-4f);
  // Must be fatal: the checks below read the first element, and the comparison of names above lets
  // the test run on when the list is empty.
  ASSERT_FALSE(g_spawned.empty());
  EXPECT_FLOAT_EQ(g_spawned[0].position.y, 0.0f) << "on the water's surface";
  EXPECT_FLOAT_EQ(g_spawned[0].position.z, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, WaterEffectTest, testing::ValuesIn(kEffectCases),
                         [](const testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

TEST_F(WaterTest, ABodyIsSlowedAndDraggedOnEntryAndFreedOnExit) {
  const Vector3 gravity = engine::Physics::gravity();
  // Gravity is removed for the whole world while the body keeps useGravity on, so the body's speed
  // changes only through the water. The old value is kept for the end of the test, as the setting
  // is global.
  engine::Physics::SetGravity({0.0f, 0.0f, 0.0f});
  engine::Rigidbody* body = MakeBody("Untagged", {-6.0f, 0.5f, 0.0f}, true);
  body->SetVelocity({20.0f, 0.0f, 0.0f});
  // At 20 units a second a step covers 0.4, which takes the body from x = -6 to -5.6, still
  // outside the volume that begins at -5. It is inside by the third step, at about -4.8.
  Steps(1);
  ASSERT_FLOAT_EQ(body->velocity().x, 20.0f);
  Steps(5);
  EXPECT_LT(body->velocity().x, 10.0f) << "halved, then dragged";
  EXPECT_GT(body->velocity().x, 5.0f);
  EXPECT_FLOAT_EQ(body->drag, 3.0f);
  EXPECT_FLOAT_EQ(body->angularDrag, 1.0f);
  EXPECT_EQ(water->canSpawnListTimer.size(), 1u);
  // Lifts the body straight out of the volume; the next steps must notice the exit, reset both
  // drags and drop the body from both per-body records.
  body->transform()->SetPosition({0.0f, 10.0f, 0.0f});
  Steps(2);
  EXPECT_FLOAT_EQ(body->drag, 0.0f);
  EXPECT_FLOAT_EQ(body->angularDrag, 0.05f);
  EXPECT_TRUE(water->canSpawnListTimer.empty());
  EXPECT_TRUE(water->canSpawnListSpeed.empty());
  engine::Physics::SetGravity(gravity);
}

TEST_F(WaterTest, AColliderWithoutABodyIsIgnored) {
  Make("Rock", [](GameObject& g) { g.AddComponent<engine::SphereCollider>()->radius = 0.1f; });
  // A static collider inside a static trigger meets nothing; a kinematic carrier on the water
  // makes the pair, so move the water instead.
  water->gameObject()->AddComponent<engine::Rigidbody>()->isKinematic = true;
  Steps(5);
  // The records are kept for bodies, so a bare collider leaves neither an entry nor an effect,
  // although the water itself now carries a body.
  EXPECT_TRUE(water->canSpawnListTimer.empty());
  EXPECT_TRUE(g_spawned.empty());
}

}  // namespace
