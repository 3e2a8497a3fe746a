#include <gtest/gtest.h>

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
  bool scheduleInCall = false;
  void Tick() {
    ++ticks;
    lastTickTime = engine::Time::time();
    if (scheduleInCall) Invoke("Tick", 0.0f);
  }
  void Other() { ++other; }
};

void RegisterTimer() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::ClassDB::Class<Timer, Behaviour>("Timer").Method("Tick", &Timer::Tick).Method("Other", &Timer::Other);
}

struct DelayedCallsTest : testing::Test {
  DelayedCallsTest() {
    RegisterTimer();
    timer = world.CreateGameObject("T")->AddComponent<Timer>();
  }
  World world;
  Timer* timer;
};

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
  for (int i = 0; i < 3; ++i) world.Step(0.02f);
  EXPECT_EQ(timer->ticks, 1);
}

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
  world.Step(0.02f);
}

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

}  // namespace
