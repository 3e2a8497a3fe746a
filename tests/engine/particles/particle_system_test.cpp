/*
 * Drives real ParticleSystem components inside a World and checks what particles are left after a
 * known number of frames. A test builds a system through Make, emits by hand, by rate or by burst,
 * advances the world with Steps, then reads the particle count, ages and play state. Time moves
 * only through Steps, so the results follow from lifetime and step count. The later tests cover
 * the choice of clock, deactivation, seeding and access by name through ClassDB.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace {

using engine::Burst;
using engine::GameObject;
using engine::MinMaxCurve;
using engine::ParticleSystem;
using engine::ParticleSystemStopBehavior;
using engine::World;

// Ten steps make one second, so step counts below read as tenths of a second.
constexpr float kFrame = 0.1f;

struct ParticleSystemTest : testing::Test {
  World world;

  // Built as a scene load builds: fields first, hooks after. The default system emits nothing
  // on its own and its particles live 1 s.
  ParticleSystem* Make(const std::function<void(ParticleSystem&)>& configure = {}, GameObject* parent = nullptr) {
    world.BeginBuild();
    GameObject* g = world.CreateGameObject("Effect");
    if (parent) g->transform()->SetParent(parent->transform());
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->rateOverTime = MinMaxCurve::Constant(0.0f);
    ps->startLifetime = MinMaxCurve::Constant(1.0f);
    // Runs after the defaults above so that a test can override them, and before EndBuild so that
    // play on awake already finds the final values.
    if (configure) configure(*ps);
    world.EndBuild();
    return ps;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
};

// At nine steps the age is about 0.9 s, short of the 1 s lifetime; the tenth step reaches it and
// removes all five.
TEST_F(ParticleSystemTest, EmittedParticlesExpireByTheirLifetime) {
  ParticleSystem* ps = Make();
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 5);
  Steps(9);
  EXPECT_EQ(ps->particleCount(), 5);
  // Needs a tolerance because 0.1 has no exact float form and nine additions gather rounding
  // error.
  EXPECT_NEAR(ps->particles()[0].age, 0.9f, 1e-5f);
  Steps(1);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, EachParticleKeepsWhereTheSystemStoodWhenItWasBorn) {
  // The long lifetime keeps both particles through the step, so indices 0 and 1 still refer to the
  // first and second Emit.
  ParticleSystem* ps = Make([](ParticleSystem& p) { p.startLifetime = MinMaxCurve::Constant(100.0f); });
  engine::Transform* at = ps->transform();
  at->SetPosition({1, 2, 3});
  ps->Emit(1);
  const engine::Quaternion turned = engine::EulerToQuaternion({0, 90, 0});
  at->SetPositionAndRotation({-4, 0, 8}, turned);
  ps->Emit(1);
  Steps(1);
  ASSERT_EQ(ps->particleCount(), 2);
  EXPECT_EQ(ps->particles()[0].birthPosition, engine::Vector3(1, 2, 3)) << "not moved with the system";
  // Only the position was set before the first Emit, so this birth rotation is the identity,
  // written with w first.
  EXPECT_EQ(ps->particles()[0].birthRotation, engine::Quaternion(1, 0, 0, 0));
  EXPECT_EQ(ps->particles()[1].birthPosition, engine::Vector3(-4, 0, 8));
  EXPECT_LT(engine::Angle(ps->particles()[1].birthRotation, turned), 1e-2f);
}

// With 200 particles, over 100 distinct lifetimes show that the draw is made per particle and not
// once per Emit. The steps then probe the range: at 0.4 s none may be gone, at 1.0 s some but not
// all, and at 2.0 s even the longest possible life has ended.
TEST_F(ParticleSystemTest, EachParticleDrawsItsLifetimeFromTheRange) {
  ParticleSystem* ps = Make([](ParticleSystem& p) { p.startLifetime = MinMaxCurve::TwoConstants(0.5f, 2.0f); });
  EXPECT_FLOAT_EQ(ps->startLifetime.min(), 0.5f);
  EXPECT_FLOAT_EQ(ps->startLifetime.max(), 2.0f);
  ps->Emit(200);
  std::set<float> lifetimes;
  for (const auto& p : ps->particles()) {
    EXPECT_GE(p.lifetime, 0.5f);
    EXPECT_LE(p.lifetime, 2.0f);
    lifetimes.insert(p.lifetime);
  }
  EXPECT_GT(lifetimes.size(), 100u);
  Steps(4);
  EXPECT_EQ(ps->particleCount(), 200) << "none lives less than 0.5 s";
  Steps(6);
  EXPECT_LT(ps->particleCount(), 200);
  EXPECT_GT(ps->particleCount(), 0);
  Steps(10);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsDrawTheirCountFromMinToMaxInclusive) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.looping = false;
    p.duration = 1.0f;
    // Shorter than one step, yet the count read right after the burst's own step still includes
    // its particles: they are not expired in the step that bears them.
    p.startLifetime = MinMaxCurve::Constant(0.05f);
    p.bursts = {Burst{0.0f, 2, 4}};
  });
  std::set<int> counts;
  // If the three counts are equally likely, 60 rounds miss one of them with a chance below one in
  // ten billion.
  for (int round = 0; round < 60; ++round) {
    // Clears the previous round's particles and rewinds the cycle, so Play meets the burst at time
    // 0 again and the count belongs to this round alone.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->Play();
    Steps(1);
    counts.insert(ps->particleCount());
  }
  EXPECT_EQ(counts, (std::set<int>{2, 3, 4}));
}

// The third step moves the cycle from 0.2 to 0.3 s and crosses 0.25. The next crossing is in the
// thirteenth step, from 1.2 to 1.3 s, as the 1 s cycle repeats. The 100 s lifetime lets the counts
// add up.
TEST_F(ParticleSystemTest, ABurstFiresWhenTheCycleCrossesItsTimeOncePerCycle) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.duration = 1.0f;
    p.startLifetime = MinMaxCurve::Constant(100.0f);
    p.bursts = {Burst{0.25f, 3, 3}};
  });
  Steps(2);
  EXPECT_EQ(ps->particleCount(), 0);
  Steps(1);
  EXPECT_EQ(ps->particleCount(), 3);
  Steps(9);
  EXPECT_EQ(ps->particleCount(), 3);
  Steps(1);
  EXPECT_EQ(ps->particleCount(), 6) << "the second cycle's burst";
}

// At 10 per second the first second gives 10 particles; the next would give 20 but stops at the
// cap of 15. A manual Emit obeys the same cap.
TEST_F(ParticleSystemTest, TheRateEmitsPerSecondAndMaxParticlesCaps) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.rateOverTime = MinMaxCurve::Constant(10.0f);
    p.startLifetime = MinMaxCurve::Constant(100.0f);
    p.maxParticles = 15;
  });
  Steps(10);
  EXPECT_EQ(ps->particleCount(), 10);
  Steps(10);
  EXPECT_EQ(ps->particleCount(), 15);
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 15);
  // Without this the rate would refill the system during the five steps after Clear.
  ps->emissionEnabled = false;
  ps->Clear();
  Steps(5);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying()) << "Clear removes particles and leaves the play state";
}

// A plain Stop ends emission only: the particles go on ageing, and IsAlive stays true until the
// last one expires at 1 s.
TEST_F(ParticleSystemTest, StopLetsParticlesDieWhileClearingStopRemovesThem) {
  ParticleSystem* ps = Make();
  ps->Emit(4);
  ps->Stop();
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  Steps(5);
  EXPECT_EQ(ps->particleCount(), 4);
  Steps(5);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  ps->Emit(4);
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

// After 1 s emission is over, but particles born in the last half second remain, so the system
// counts as playing without emitting. Once they expire it becomes stopped and its time returns to
// 0.
TEST_F(ParticleSystemTest, ASystemThatDoesNotLoopStopsOnceItsLastParticleIsGone) {
  ParticleSystem* ps = Make([](ParticleSystem& p) {
    p.looping = false;
    p.duration = 1.0f;
    p.rateOverTime = MinMaxCurve::Constant(10.0f);
    p.startLifetime = MinMaxCurve::Constant(0.5f);
  });
  Steps(10);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  const int left = ps->particleCount();
  EXPECT_GT(left, 0);
  Steps(5);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_FLOAT_EQ(ps->time(), 0.0f);
}

TEST_F(ParticleSystemTest, PauseHoldsParticlesAndTimeAndPlayResumes) {
  ParticleSystem* ps = Make();
  ps->Emit(2);
  Steps(3);
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  // Two seconds of frames would outlast the 1 s lifetime twice over if the pause did not hold the
  // ages.
  Steps(20);
  EXPECT_EQ(ps->particleCount(), 2);
  EXPECT_NEAR(ps->time(), 0.3f, 1e-5f);
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  // The 0.3 s before the pause and these 0.7 s add up to the full lifetime.
  Steps(7);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_NEAR(ps->time(), 1.0f, 1e-5f);
}

// Play, IsAlive and Clear include children unless told otherwise, while Stop(false) leaves the
// child playing. Play on awake is off so that only the parent's request can have started the
// child.
TEST_F(ParticleSystemTest, RequestsWithChildrenReachTheSystemsBelow) {
  ParticleSystem* parent = Make([](ParticleSystem& p) { p.playOnAwake = false; });
  ParticleSystem* child = Make([](ParticleSystem& p) { p.playOnAwake = false; }, parent->gameObject());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  parent->Stop(false);
  EXPECT_TRUE(parent->isStopped());
  EXPECT_TRUE(child->isPlaying());
  EXPECT_TRUE(parent->IsAlive(true));
  EXPECT_FALSE(parent->IsAlive(false));
  child->Stop();
  // A stopped system still accepts a manual Emit, and that one particle is enough to make the
  // parent report alive.
  child->Emit(1);
  EXPECT_TRUE(parent->IsAlive());
  parent->Clear();
  EXPECT_FALSE(parent->IsAlive());
}

struct ClockCase {
  const char* name;
  bool useUnscaledTime;
  float timeScale;
  // How many of three particles with a 1 s lifetime remain after ten frames: 0 if a full second
  // counted for them, 3 if less did.
  int expectedAfterOneSecond;
};

// GoogleTest finds this by argument type and prints the case name instead of the struct's bytes.
void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }

// At half speed the particles reach only 0.5 s and survive; at scale 0 they do not age at all
// unless the system follows unscaled time.
constexpr ClockCase kClockCases[] = {
    {"game time", false, 1.0f, 0},
    {"game time, slowed", false, 0.5f, 3},
    {"game time, stopped", false, 0.0f, 3},
    {"real time, stopped game", true, 0.0f, 0},
};

// Adds only the parameter interface, because the fixture already derives from testing::Test and
// TestWithParam would bring in a second copy of that base.
struct ParticleClockTest : ParticleSystemTest, testing::WithParamInterface<ClockCase> {};

TEST_P(ParticleClockTest, ParticlesAgeByTheClockTheSystemFollows) {
  ParticleSystem* ps = Make([](ParticleSystem& p) { p.useUnscaledTime = GetParam().useUnscaledTime; });
  engine::Time::SetTimeScale(GetParam().timeScale);
  ps->Emit(3);
  Steps(10);
  EXPECT_EQ(ps->particleCount(), GetParam().expectedAfterOneSecond);
}

INSTANTIATE_TEST_SUITE_P(Clocks, ParticleClockTest, testing::ValuesIn(kClockCases));

// Deactivating the object both stops and clears the system. While it is inactive Play and Emit
// have no effect, and reactivating starts it again by play on awake.
TEST_F(ParticleSystemTest, ADisabledSystemEmitsNothingAndDisablingClearsIt) {
  ParticleSystem* ps = Make([](ParticleSystem& p) { p.rateOverTime = MinMaxCurve::Constant(10.0f); });
  Steps(3);
  ps->Emit(2);
  EXPECT_GT(ps->particleCount(), 2);
  ps->gameObject()->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  ps->Emit(3);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying()) << "play on awake again";
}

// All of a's draws come before b's, so the lifetimes can match only if each system has its own
// random sequence started from the seed. Exact equality is right because the same draws go through
// the same arithmetic.
TEST_F(ParticleSystemTest, AFixedSeedRepeatsTheSameParticles) {
  const auto make = [this] {
    return Make([](ParticleSystem& p) {
      p.useAutoRandomSeed = false;
      p.randomSeed = 1234;
      p.startLifetime = MinMaxCurve::TwoConstants(1.0f, 3.0f);
    });
  };
  ParticleSystem* a = make();
  ParticleSystem* b = make();
  a->Emit(10);
  b->Emit(10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a->particles()[i].lifetime, b->particles()[i].lifetime);
}

TEST_F(ParticleSystemTest, ScenesSetFieldsAndEventsCallMethodsByName) {
  ParticleSystem* ps = Make();
  const engine::ClassInfo* cls = engine::ClassDB::Find("ParticleSystem");
  ASSERT_NE(cls, nullptr);
  void* field = nullptr;
  const engine::FieldInfo* bursts = cls->FindField("bursts", cls->SelfOf(ps), &field);
  // The lookup also hands back the field's address inside this object, which is how a loader can
  // write to it.
  ASSERT_NE(bursts, nullptr);
  EXPECT_EQ(bursts->type->kind, engine::TypeKind::Array);
  void* lifetime = nullptr;
  ASSERT_NE(cls->FindField("startLifetime", cls->SelfOf(ps), &lifetime), nullptr);
  EXPECT_EQ(lifetime, &ps->startLifetime);

  const engine::Value three[] = {engine::Value(3)};
  EXPECT_EQ(cls->Call(ps, "Emit", three), engine::CallStatus::Ok);
  EXPECT_EQ(ps->particleCount(), 3);
  // No arguments are given, so the call falls back on the method's defaults; the later call passes
  // both, with the enum wrapped as a Value.
  EXPECT_EQ(cls->Call(ps, "Stop", {}), engine::CallStatus::Ok);
  EXPECT_TRUE(ps->isStopped());
  const engine::Value clear[] = {engine::Value(true),
                                 engine::Value::FromEnum(ParticleSystemStopBehavior::StopEmittingAndClear)};
  EXPECT_EQ(cls->Call(ps, "Stop", clear), engine::CallStatus::Ok);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(cls->Call(ps, "Play", {}), engine::CallStatus::Ok);
  EXPECT_TRUE(ps->isPlaying());
}

}  // namespace
