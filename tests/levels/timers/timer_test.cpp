/*
 * Steps a world with fixed frame times and checks in which frames a countdown runs out and what
 * the timer's clock reads. The fixture puts the timer, an event component and a recorder on one
 * object; the event reaches the recorder by type and method name, and the recorder notes the frame
 * number. A table of cases covers limits, repeats and delays, and single tests cover restarting,
 * changing a running countdown, pausing and scene loads.
 */
#include "levels/timers/timer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "framework/game_types.h"
#include "framework/invoker/invoker_component.h"

namespace {

using engine::GameObject;
using game::Invoker;
using game::Timer;

// Notes the frame of every countdown that ran out.
class ElapsedRecorder final : public engine::Behaviour {
 public:
  std::vector<std::uint64_t> frames;
  void Elapsed() { frames.push_back(engine::Time::frameCount()); }
  static void Register() {
    // Every test builds a new fixture in the same process, so the flag keeps the class from being
    // registered twice.
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<ElapsedRecorder, engine::Behaviour>("TimerTestElapsedRecorder")
        .Method("Elapsed", &ElapsedRecorder::Elapsed);
  }
};

struct TimerTest : testing::Test {
  TimerTest() {
    game::RegisterGameTypes();
    ElapsedRecorder::Register();
    GameObject* object = world.CreateGameObject("Timer");
    recorder = object->AddComponent<ElapsedRecorder>();
    auto* event = object->AddComponent<game::InvokerComponent>();
    Invoker::Listener listener;
    listener.listener = engine::Ref<GameObject>(object);
    // The listener holds no pointer to the recorder: these strings must match the names given to
    // ClassDB in Register, or no frame is noted.
    listener.subListenerTypeName = "TimerTestElapsedRecorder";
    listener.methodName = listener.methodNameSimple = "Elapsed";
    event->invoker.listeners = {listener};
    timer = object->AddComponent<Timer>();
    timer->onElapesed = engine::Ref<game::InvokerComponent>(event);
  }
  void Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) world.Step(dt);
  }

  engine::World world;
  ElapsedRecorder* recorder = nullptr;
  Timer* timer = nullptr;
};

struct TimerCase {
  const char* name;
  bool useTimeLimit;
  float timeLimit;
  // Repeats come on top of the first run: 2 gives three expiries, in frames 4, 8 and 12 for a
  // limit of 1 s at 0.25 s a frame.
  int repeatCount;
  float startDelay;
  float dt;
  int frames;
  // Frames are numbered from 1: a 5 s limit at 0.375 s a frame stands at 0.125 s after frame 13
  // and runs out in frame 14.
  std::vector<std::uint64_t> elapsedFrames;
  bool stopped;
  // The clock's reading after the last frame, without the start delay and without frames after the
  // stop. With a 1 s delay, 8 frames of 0.25 s leave 1 s on the clock.
  float totalTime;
};

std::ostream& operator<<(std::ostream& out, const TimerCase& c) { return out << c.name; }

struct TimerTableTest : TimerTest, testing::WithParamInterface<TimerCase> {};

// Frame times are binary fractions, so that the sums are exact.
const TimerCase kTimerCases[] = {
    {"StopwatchOnly", false, 1.0f, 0, 0.0f, 0.25f, 8, {}, false, 2.0f},
    {"StartDelayUsesUpFramesThatAddNothing", false, 0.0f, 0, 1.0f, 0.25f, 8, {}, false, 1.0f},
    {"CountdownFiresOnceWhenItFallsBelowZeroAndStops", true, 5.0f, 0, 0.0f, 0.375f, 20, {14}, true, 5.25f},
    {"CountdownLandingExactlyOnZeroFires", true, 1.0f, 0, 0.0f, 0.25f, 8, {4}, true, 1.0f},
    {"ZeroLimitNeverFires", true, 0.0f, 0, 0.0f, 0.25f, 8, {}, false, 2.0f},
    {"RepeatsFireThenTheClockStops", true, 1.0f, 2, 0.0f, 0.25f, 16, {4, 8, 12}, true, 3.0f},
    {"OvershootCarriesIntoTheRepeat", true, 1.0f, 1, 0.0f, 0.375f, 10, {3, 6}, true, 2.25f},
    {"CountdownBeginsAfterTheDelay", true, 1.0f, 0, 0.5f, 0.25f, 10, {6}, true, 1.0f},
};

TEST_P(TimerTableTest, FiresAndStops) {
  // The fixture has not stepped the world, so these settings are in place before the timer's first
  // frame.
  const TimerCase& c = GetParam();
  timer->useTimeLimit = c.useTimeLimit;
  timer->TimeLimit = c.timeLimit;
  timer->RepeatCount = c.repeatCount;
  timer->startDelay = c.startDelay;
  Frames(c.frames, c.dt);
  EXPECT_EQ(recorder->frames, c.elapsedFrames);
  EXPECT_EQ(timer->stopped, c.stopped);
  EXPECT_FLOAT_EQ(timer->time(), c.totalTime);
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, TimerTableTest, testing::ValuesIn(kTimerCases),
                         [](const testing::TestParamInfo<TimerCase>& info) { return info.param.name; });

TEST_F(TimerTest, StartTimerBeginsFromItsSettings) {
  timer->startOnStart = false;
  timer->useTimeLimit = true;
  timer->TimeLimit = 2.0f;
  timer->RepeatCount = 3;
  timer->startTime = 10.0f;
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(timer->time(), 0.5f) << "not started: the clock runs from 0";
  timer->StopTimer();
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(timer->time(), 0.5f);
  timer->StartTimer();
  EXPECT_FALSE(timer->stopped);
  // A restart goes back to startTime; it does not go on from the 0.5 s at which the clock was
  // stopped.
  EXPECT_FLOAT_EQ(timer->time(), 10.0f);
  EXPECT_FLOAT_EQ(timer->timeTillElapesed(), 2.0f);
  EXPECT_EQ(timer->runningRepeatCount, 3);
  // The current 2 s plus three repeats of 2 s each.
  EXPECT_FLOAT_EQ(timer->timeTillElapesedTotal(), 8.0f);
}

TEST_F(TimerTest, LimitAndRepeatWritesOnlyLowerTheRunningCountdown) {
  timer->useTimeLimit = true;
  timer->TimeLimit = 4.0f;
  timer->RepeatCount = 3;
  Frames(1, 0.5f);
  EXPECT_FLOAT_EQ(timer->timeTillElapesed(), 3.5f);
  // Only a limit below the time left reaches the running countdown: 5 leaves the 3.5 s alone, 2
  // cuts them to 2. Repeats behave alike, so 5 leaves 3 and 1 lowers them.
  timer->SetTimeLimit(5.0f);
  EXPECT_FLOAT_EQ(timer->timeTillElapesed(), 3.5f);
  timer->SetTimeLimit(2.0f);
  EXPECT_FLOAT_EQ(timer->timeLimit(), 2.0f);
  EXPECT_FLOAT_EQ(timer->timeTillElapesed(), 2.0f);
  timer->SetRepeatCount(5);
  EXPECT_EQ(timer->runningRepeatCount, 3);
  timer->SetRepeatCount(1);
  EXPECT_EQ(timer->repeatCount(), 1);
  EXPECT_EQ(timer->runningRepeatCount, 1);
}

TEST_F(TimerTest, PauseIsTheEnabledFlag) {
  Frames(1, 0.25f);
  EXPECT_TRUE(timer->Pause()) << "true means the clock runs";
  // False disables the component and holds the clock; true lets it run again.
  timer->SetPause(false);
  EXPECT_FALSE(timer->enabled());
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(timer->time(), 0.25f);
  timer->SetPause(true);
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(timer->time(), 0.5f);
}

TEST_F(TimerTest, ASceneLoadStartsAKeptTimerAgainUnlessToldNot) {
  // A single-mode load would otherwise destroy the timer together with its scene.
  world.DontDestroyOnLoad(timer->gameObject());
  timer->startTime = 1.0f;
  Frames(4, 0.25f);
  EXPECT_FLOAT_EQ(timer->time(), 2.0f);
  world.RequestSceneLoad({"Next", "", -1, engine::LoadSceneMode::Single, nullptr});
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(timer->time(), 1.0f) << "the load's frame counted, then the load restarted the clock";
  timer->resetOnLevelLoad = false;
  world.RequestSceneLoad({"Other", "", -1, engine::LoadSceneMode::Single, nullptr});
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(timer->time(), 1.25f);
}

TEST(TimerDeductTest, MovesTheSmallerOutOfBoth) {
  float left = 1.0f;
  float delta = 0.25f;
  Timer::DeductTime(left, delta);
  EXPECT_FLOAT_EQ(left, 0.75f);
  EXPECT_FLOAT_EQ(delta, 0.0f);
  left = 0.5f;
  delta = 2.0f;
  // What exceeds the time left stays in delta: 2 s against 0.5 s leaves 1.5 s to spend elsewhere.
  Timer::DeductTime(left, delta);
  EXPECT_FLOAT_EQ(left, 0.0f);
  EXPECT_FLOAT_EQ(delta, 1.5f);
}

}  // namespace
