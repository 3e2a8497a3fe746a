/*
 * Runs coroutines on a component and checks when they start, resume and end as World::Step moves
 * the frames on. The routines write to an event log through a global pointer that the fixture
 * sets, so the order of the entries is the order in which the routines ran. Tests start a routine,
 * step the world by 0.02 s a frame and compare the log, often together with the running state of
 * the handle.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "support/event_log.h"

namespace {

using engine::Behaviour;
using engine::Routine;
using engine::RoutineHandle;
using engine::World;

// Valid while a RoutinesTest exists, as it points at a member of that fixture.
testing_support::EventLog* g_log = nullptr;

class Runner : public Behaviour {
 public:
  // Writes an entry before each wait, so count is also the number of frames it needs to end; with
  // 0 it ends without waiting. The name is taken by value because it must live in the coroutine's
  // frame across the waits.
  engine::Routine Steps(std::string name, int count) {
    for (int i = 0; i < count; ++i) {
      g_log->Add(name + std::to_string(i));
      co_await engine::NextFrame();
    }
    g_log->Add(name + ":end");
  }
  engine::Routine GameWait(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    g_log->Add("game");
  }
  engine::Routine RealWait(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    g_log->Add("real");
  }
  engine::Routine WaitOn(RoutineHandle other) {
    co_await other;
    g_log->Add("after");
  }
  engine::Routine Physics() {
    co_await engine::WaitForFixedUpdate();
    g_log->Add(engine::Time::inFixedTimeStep() ? "physics:in-step" : "physics:outside");
  }
  engine::Routine AwaitLoad(engine::AsyncOperationPtr op) {
    co_await engine::WaitForOperation(op);
    g_log->Add("loaded at frame " + std::to_string(engine::Time::frameCount()));
  }
  // Takes a pointer so that the test can change the value while the routine waits; the bool must
  // outlive the wait.
  engine::Routine Until(const bool* flag) {
    co_await engine::WaitUntil([flag] { return *flag; });
    g_log->Add("until");
  }
};

struct RoutinesTest : testing::Test {
  RoutinesTest() {
    g_log = &log;
    runner = world.CreateGameObject("R")->AddComponent<Runner>();
  }
  // Declared before the world and so destroyed after it, which keeps g_log usable while the world
  // is torn down.
  testing_support::EventLog log;
  World world;
  Runner* runner;
};

TEST_F(RoutinesTest, FirstStepRunsInsideTheStartCall) {
  RoutineHandle h = runner->StartCoroutine(runner->Steps("s", 2));
  EXPECT_EQ(log.entries, (std::vector<std::string>{"s0"}));
  EXPECT_TRUE(h.IsRunning());
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"s0", "s1", "s:end"}));
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutinesTest, GameTimeWaitsStopAtScaleZeroRealTimeWaitsDoNot) {
  engine::Time::SetTimeScale(0.0f);
  runner->StartCoroutine(runner->GameWait(0.05f));
  runner->StartCoroutine(runner->RealWait(0.05f));
  // Three steps are 0.06 s of real time, more than the 0.05 s asked for, while game time gains
  // nothing at scale 0.
  for (int i = 0; i < 3; ++i) world.Step(0.02f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"real"}));
  engine::Time::SetTimeScale(1.0f);
  for (int i = 0; i < 3; ++i) world.Step(0.02f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutinesTest, AWaiterResumesInTheSamePassRightAfterTheOtherEnds) {
  RoutineHandle inner = runner->StartCoroutine(runner->Steps("i", 1));
  runner->StartCoroutine(runner->WaitOn(inner));
  world.Step(0.02f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"i0", "i:end", "after"}));
}

TEST_F(RoutinesTest, WaitingOnAnEndedRoutineResumesAtTheNextPass) {
  // With a count of 0 the routine has ended by the time StartCoroutine returns.
  RoutineHandle inner = runner->StartCoroutine(runner->Steps("i", 0));
  EXPECT_FALSE(inner.IsRunning());
  runner->StartCoroutine(runner->WaitOn(inner));
  EXPECT_FALSE(log.Has("after"));
  world.Step(0.02f);
  EXPECT_TRUE(log.Has("after"));
}

TEST_F(RoutinesTest, AStoppedRoutineReleasesItsWaiter) {
  RoutineHandle inner = runner->StartCoroutine(runner->Steps("i", 5));
  runner->StartCoroutine(runner->WaitOn(inner));
  // The waiter is let go by the stop, although the stopped routine writes neither i1 nor i:end.
  runner->StopCoroutine(inner);
  EXPECT_FALSE(inner.IsRunning());
  world.Step(0.02f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"i0", "after"}));
}

TEST_F(RoutinesTest, PhysicsAndConditionWaits) {
  bool flag = false;
  // A fixed step as long as the frame makes the first Step contain a physics step for the routine
  // to resume in.
  world.clock().fixedDeltaTime = 0.02;
  runner->StartCoroutine(runner->Physics());
  runner->StartCoroutine(runner->Until(&flag));
  world.Step(0.02f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"physics:in-step"}));
  flag = true;
  world.Step(0.02f);
  EXPECT_TRUE(log.Has("until"));
}

TEST_F(RoutinesTest, ASceneLoadIsAwaitedUntilTheNextFramesRoutinePass) {
  // A Single load destroys the objects of the old scene, and the waiting routine would end with
  // its runner.
  world.DontDestroyOnLoad(runner->gameObject());
  auto op = world.RequestSceneLoad({"next", "", 1, engine::LoadSceneMode::Single, {}});
  runner->StartCoroutine(runner->AwaitLoad(op));
  world.Step(0.02f);  // frame 1: the load completes at its end
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(log.entries.empty());
  world.Step(0.02f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"loaded at frame 2"}));
}

struct EndCase {
  const char* name;
  void (*end)(World&, Runner&);
  // True if the cause must end the routine; s1, the entry after the first wait, then has to be
  // missing.
  bool ends;
};

class RoutineEndTest : public RoutinesTest, public testing::WithParamInterface<EndCase> {};

TEST_P(RoutineEndTest, EndedByDestructionDeactivationAndStopNotByDisabling) {
  RoutineHandle h = runner->StartCoroutine(runner->Steps("s", 3));
  GetParam().end(world, *runner);
  world.Step(0.02f);
  EXPECT_EQ(h.IsRunning(), !GetParam().ends);
  EXPECT_EQ(log.Has("s1"), !GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, RoutineEndTest,
    testing::Values(EndCase{"destroy", [](World& w, Runner& r) { w.Destroy(r.gameObject()); }, true},
                    EndCase{"deactivate", [](World&, Runner& r) { r.gameObject()->SetActive(false); }, true},
                    EndCase{"stop", [](World&, Runner& r) { r.StopAllCoroutines(); }, true},
                    EndCase{"disable", [](World&, Runner& r) { r.SetEnabled(false); }, false}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(RoutinesTest, StartingOnAnInactiveObjectLogsAndStartsNothing) {
  runner->gameObject()->SetActive(false);
  engine::LogCapture capture;
  // Steps would write s0 inside this call, so the empty log shows that its body was not entered.
  RoutineHandle h = runner->StartCoroutine(runner->Steps("s", 1));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.entries.empty());
  EXPECT_TRUE(capture.ContainsSubstring(engine::LogLevel::Error, "Behaviour.StartCoroutine()"));
}

TEST_F(RoutinesTest, AStopRequestedDuringAStepEndsAtTheNextWait) {
  struct SelfStopper : Behaviour {
    engine::Routine Run() {
      g_log->Add("a");
      // Stopping does not cut off code that is running; the routine is dropped when it reaches the
      // co_await below.
      StopAllCoroutines();
      g_log->Add("b");  // the current step finishes
      co_await engine::NextFrame();
      g_log->Add("never");
    }
  };
  auto* s = world.CreateGameObject("S")->AddComponent<SelfStopper>();
  RoutineHandle h = s->StartCoroutine(s->Run());
  world.Step(0.02f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(h.IsRunning());
}

}  // namespace
