/*
 * Checks calls that a component schedules by method name and that the world runs during its steps.
 * Tests schedule on a component, step the world by fixed frames and read counters or a list of
 * names the component keeps. Methods must be registered by name before they can be called this
 * way, which the fixture sees to before it adds its component. The last test repeats the ordering
 * checks with up to 100000 other calls waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace {

using engine::Behaviour;
using engine::World;

class Timer : public Behaviour {
 public:
  int ticks = 0;
  int other = 0;
  float lastTickTime = -1;
  // When set, each `Tick` schedules the next with no delay, so the chain goes on for as long as
  // the world steps.
  bool scheduleInCall = false;
  void Tick() {
    ++ticks;
    lastTickTime = engine::Time::time();
    if (scheduleInCall) Invoke("Tick", 0.0f);
  }
  void Other() { ++other; }
};

// Records which of its calls ran, in order; A schedules E with no delay.
class Sequence : public Behaviour {
 public:
  std::vector<std::string> calls;
  void A() {
    calls.emplace_back("A");
    Invoke("E", 0.0f);
  }
  void B() { calls.emplace_back("B"); }
  void C() { calls.emplace_back("C"); }
  void D() { calls.emplace_back("D"); }
  void E() { calls.emplace_back("E"); }
};

// The fixture is built anew for each test, but the flag lets the classes register just once per
// process. The strings given here are the ones `Invoke` must use; the C++ method names do not
// count.
void RegisterTimer() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::ClassDB::Class<Timer, Behaviour>("Timer").Method("Tick", &Timer::Tick).Method("Other", &Timer::Other);
  engine::ClassDB::Class<Sequence, Behaviour>("DelayedSequence")
      .Method("A", &Sequence::A)
      .Method("B", &Sequence::B)
      .Method("C", &Sequence::C)
      .Method("D", &Sequence::D)
      .Method("E", &Sequence::E);
}

struct DelayedCallsTest : testing::Test {
  DelayedCallsTest() {
    RegisterTimer();
    // Runs in the constructor's body, after `world` is built and the class registered; the world
    // makes the component and the fixture only points to it.
    timer = world.CreateGameObject("T")->AddComponent<Timer>();
  }
  World world;
  Timer* timer;
};

// At half speed a step of 0.02 s adds 0.01 s of game time, so nine steps reach 0.09 s and the
// tenth reaches the delay of 0.1 s.
TEST_F(DelayedCallsTest, TimeScaleStretchesTheDelay) {
  engine::Time::SetTimeScale(0.5f);
  timer->Invoke("Tick", 0.1f);
  for (int i = 0; i < 9; ++i) world.Step(0.02f);
  EXPECT_EQ(timer->ticks, 0);
  world.Step(0.02f);
  EXPECT_EQ(timer->ticks, 1) << "0.1 s of game time is 0.2 s of real time at half speed";
}

TEST_F(DelayedCallsTest, PositiveDelaysStopAtTimeScaleZeroButZeroDelaysStillRun) {
  engine::Time::SetTimeScale(0.0f);
  timer->Invoke("Tick", 0.05f);
  timer->Invoke("Other", 0.0f);
  EXPECT_EQ(timer->other, 0) << "never inside the scheduling call";
  world.Step(0.02f);
  EXPECT_EQ(timer->other, 1);
  for (int i = 0; i < 20; ++i) world.Step(0.02f);
  EXPECT_EQ(timer->ticks, 0);
  engine::Time::SetTimeScale(1.0f);
  // The wait resumes where it stopped: three steps add 0.06 s, enough for the delay of 0.05 s.
  for (int i = 0; i < 3; ++i) world.Step(0.02f);
  EXPECT_EQ(timer->ticks, 1);
}

// `Tick` schedules itself again each time it runs, so a pass that also served calls added during
// it would never end.
TEST_F(DelayedCallsTest, ACallScheduledDuringTheCallPassWaitsForTheNextFrame) {
  timer->scheduleInCall = true;
  timer->Invoke("Tick", 0.0f);
  world.Step(0.02f);
  EXPECT_EQ(timer->ticks, 1);
  world.Step(0.02f);
  EXPECT_EQ(timer->ticks, 2);
}

TEST_F(DelayedCallsTest, CancelOneOrAllAndQueryPending) {
  timer->Invoke("Tick", 0.1f);
  timer->Invoke("Other", 0.1f);
  EXPECT_TRUE(timer->IsInvoking("Tick"));
  EXPECT_TRUE(timer->IsInvoking());
  timer->CancelInvoke("Tick");
  EXPECT_FALSE(timer->IsInvoking("Tick"));
  EXPECT_TRUE(timer->IsInvoking("Other"));
  timer->CancelInvoke();
  EXPECT_FALSE(timer->IsInvoking());
  // Steps to 0.2 s, past the 0.1 s at which both calls were due, to show that cancelled calls do
  // not run late either.
  for (int i = 0; i < 10; ++i) world.Step(0.02f);
  EXPECT_EQ(timer->ticks + timer->other, 0);
}

TEST_F(DelayedCallsTest, RunWhileDisabledAndInactiveDroppedAtDestruction) {
  timer->Invoke("Tick", 0.0f);
  timer->SetEnabled(false);
  world.Step(0.02f);
  EXPECT_EQ(timer->ticks, 1);
  timer->Invoke("Tick", 0.0f);
  timer->gameObject()->SetActive(false);
  world.Step(0.02f);
  EXPECT_EQ(timer->ticks, 2);
  timer->gameObject()->SetActive(true);
  timer->Invoke("Tick", 0.0f);
  world.Destroy(timer->gameObject());
  // The component may be gone after this step, so no counter is read; the test is that the step
  // gets through with a call still waiting.
  world.Step(0.02f);
}

// The interval counts from the time a call was due, not from the frame that served it. The first
// call, due at 0, runs in the frame at 0.02 s; counting from there would give 0.02, 0.12 and so on
// to 0.42, five calls instead of six.
TEST_F(DelayedCallsTest, RepeatingCallsKeepTheirInterval) {
  timer->InvokeRepeating("Tick", 0.0f, 0.1f);
  for (int i = 0; i < 25; ++i) world.Step(0.02f);  // to 0.5 s: calls at 0, 0.1, ... 0.5
  EXPECT_EQ(timer->ticks, 6);
  EXPECT_NEAR(timer->lastTickTime, 0.5f, 1e-4f);
  timer->CancelInvoke("Tick");
  for (int i = 0; i < 25; ++i) world.Step(0.02f);
  EXPECT_EQ(timer->ticks, 6);
}

TEST_F(DelayedCallsTest, AMissingMethodIsLogged) {
  engine::LogCapture capture;
  timer->Invoke("Nothing", 0.0f);
  world.Step(0.02f);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                               "Behaviour.Invoke(): \"Timer\" has no method \"Nothing\" without parameters; the call "
                               "was dropped"));
}

struct PendingCase {
  const char* name;
  int pending;
};

class DelayedCallsAmongPendingTest : public DelayedCallsTest, public testing::WithParamInterface<PendingCase> {};

TEST_P(DelayedCallsAmongPendingTest, DueOrderTiesAndTheNextFrameRuleHoldWhateverWaits) {
  // Calls far ahead on several components, some cancelled, so the queue holds dead records too.
  std::vector<Timer*> far;
  for (int i = 0; i < 10; ++i) far.push_back(world.CreateGameObject("Far")->AddComponent<Timer>());
  for (int i = 0; i < GetParam().pending; ++i) {
    // Components with an even index get only `Tick` and those with an odd index only `Other`,
    // because i and i % 10 are both even or both odd. The delays, 1000 s and more, lie far beyond
    // the few frames stepped here.
    far[static_cast<std::size_t>(i % 10)]->Invoke(i % 2 ? "Other" : "Tick", 1000.0f + 0.001f * static_cast<float>(i));
  }
  far[0]->CancelInvoke("Tick");
  auto* seq = world.CreateGameObject("S")->AddComponent<Sequence>();
  world.Step(0.02f);
  // All four fall due within one step of 0.02 s. They run by due time, and B and C, due together,
  // in the order they were scheduled; going by scheduling order alone would put A first.
  seq->Invoke("A", 0.015f);
  seq->Invoke("B", 0.005f);
  seq->Invoke("C", 0.005f);
  seq->Invoke("D", 0.0f);
  world.Step(0.02f);
  EXPECT_EQ(seq->calls, (std::vector<std::string>{"D", "B", "C", "A"}));
  world.Step(0.02f);
  EXPECT_EQ(seq->calls.back(), "E") << "scheduled during the pass, served at the next frame's";
  EXPECT_EQ(seq->calls.size(), 5u);
  int ran = 0;
  for (Timer* t : far) ran += t->ticks + t->other;
  EXPECT_EQ(ran, 0);
  // Ten waiting calls are enough to give each of the ten components one; with none waiting,
  // nothing can be pending on them.
  const bool many = GetParam().pending >= 10;
  EXPECT_FALSE(far[0]->IsInvoking()) << "its only calls were cancelled";
  EXPECT_EQ(far[1]->IsInvoking("Other"), many);
  EXPECT_FALSE(far[1]->IsInvoking("Tick"));
  EXPECT_EQ(far[2]->IsInvoking("Tick"), many);
  for (Timer* t : far) t->CancelInvoke();
  for (Timer* t : far) EXPECT_FALSE(t->IsInvoking());
}

INSTANTIATE_TEST_SUITE_P(Pending, DelayedCallsAmongPendingTest,
                         testing::Values(PendingCase{"None", 0}, PendingCase{"Thousand", 1000},
                                         PendingCase{"HundredThousand", 100000}),
                         [](const testing::TestParamInfo<PendingCase>& info) { return std::string(info.param.name); });

}  // namespace
