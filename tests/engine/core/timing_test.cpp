// Scenarios that pin the frame's timing rules where they are easiest to get wrong: which hooks come
// first, when delayed calls run, the step clock, searches during destruction and who a send reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/execution_order.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "support/event_log.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::World;
using testing_support::EventLog;

EventLog* g_log = nullptr;

// Base of most test components here: its hooks write their label, and Mark adds the frame number,
// which lets a test check the frame a delayed call ran in. A to D write a bare letter for the test
// of order alone.
class Marker : public Behaviour {
 public:
  std::string label = "m";
  void Awake() override { g_log->Add(label + ":Awake"); }
  void OnEnable() override { g_log->Add(label + ":OnEnable"); }
  void Mark() { g_log->Add(label + ":Mark@" + std::to_string(engine::Time::frameCount())); }
  void A() { g_log->Add("A"); }
  void B() { g_log->Add("B"); }
  void C() { g_log->Add("C"); }
  void D() { g_log->Add("D"); }
};

// Marked in the execution order to be created first, as the start-up controller is.
class FirstMarker : public Marker {};

// Schedules a call from a routine that resumes in step 5.
class Scheduler : public Marker {
 public:
  engine::Routine Later() {
    co_await engine::NextFrame();
    g_log->Add("resumed@" + std::to_string(engine::Time::frameCount()));
    // No delay is left, but the routine resumes after this frame's delayed calls have run, so Mark
    // waits for the next frame.
    Invoke("Mark", 0.0f);
  }
};

// Reads the clock in its physics step and starts a timer from the first one.
class Stepper : public Marker {
 public:
  // Stays at -1 until the first physics step, which a test uses to show that none has run.
  double stepTime = -1.0;
  bool scheduled = false;
  void FixedUpdate() override {
    stepTime = engine::Time::timeAsDouble();
    // One timer is enough: a call per physics step would add further Mark entries.
    if (!scheduled) Invoke("Mark", 0.1f);
    scheduled = true;
  }
};

// A handler that adds a receiver to another object of the same send.
class Grower : public Behaviour {
 public:
  GameObject* other = nullptr;
  void OnGrow() {
    g_log->Add(gameObject()->name() + ":OnGrow");
    if (other) other->AddComponent<Grower>();
    // Cleared after the first use, so that a second send adds no further receiver.
    other = nullptr;
  }
};

void RegisterMarkers() {
  // The class table outlives a single test, so the fixture's repeated calls must register once.
  static bool done = false;
  if (done) return;
  done = true;
  engine::ClassDB::Class<Marker, Behaviour>("TimingMarker")
      .Method("Mark", &Marker::Mark)
      .Method("A", &Marker::A)
      .Method("B", &Marker::B)
      .Method("C", &Marker::C)
      .Method("D", &Marker::D);
  engine::ClassDB::Class<FirstMarker, Marker>("TimingFirstMarker");
  engine::ClassDB::Class<Scheduler, Marker>("TimingScheduler");
  engine::ClassDB::Class<Stepper, Marker>("TimingStepper");
  engine::ClassDB::Class<Grower, Behaviour>("TimingGrower").Method("OnGrow", &Grower::OnGrow);
}

struct TimingTest : testing::Test {
  TimingTest() {
    RegisterMarkers();
    g_log = &log;
    world.clock().fixedDeltaTime = 0.02;
  }
  // The execution order is static and would carry over into the next test.
  ~TimingTest() override { engine::ExecutionOrder::Clear(); }
  EventLog log;
  World world;
};

TEST_F(TimingTest, ACreatedFirstClassGetsItsEnableHookFirstToo) {
  // Plain is created first in the scene, so the expected order comes from this setting alone.
  engine::ExecutionOrder::SetCreatedFirst("TimingFirstMarker");
  world.LoadFirstScene({"scene", "", 0, engine::LoadSceneMode::Single, [](World& w, const engine::Scene&) {
                          // The label is set after AddComponent returns, yet the entries from
                          // Awake carry it, because the hooks wait until this creation function
                          // has ended.
                          w.CreateGameObject("Plain")->AddComponent<Marker>()->label = "plain";
                          w.CreateGameObject("Startup")->AddComponent<FirstMarker>()->label = "startup";
                        }});
  EXPECT_EQ(log.entries, (std::vector<std::string>{"startup:Awake", "plain:Awake", "startup:OnEnable",
                                                   "plain:OnEnable"}));
}

TEST_F(TimingTest, CallsDueInOneFrameRunInDueOrderTiesInSchedulingOrder) {
  auto* m = world.CreateGameObject("M")->AddComponent<Marker>();
  world.Step(0.02f);
  log.Clear();
  // All four fall due within the next 0.02 s frame: D at 0, B and C at 0.005 in the order of these
  // calls, A at 0.015.
  m->Invoke("A", 0.015f);
  m->Invoke("B", 0.005f);
  m->Invoke("C", 0.005f);
  m->Invoke("D", 0.0f);
  world.Step(0.02f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"D", "B", "C", "A"}));
}

TEST_F(TimingTest, ACallScheduledByARoutineResumingInStepFiveWaitsForTheNextFrame) {
  auto* s = world.CreateGameObject("S")->AddComponent<Scheduler>();
  world.Step(0.02f);
  // The step above was frame 1; the routine resumes in frame 2 and its call runs in frame 3.
  s->StartCoroutine(s->Later());
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"m:Awake", "m:OnEnable", "resumed@2", "m:Mark@3"}));
}

TEST_F(TimingTest, AfterAFixedStepOfZeroPhysicsStepsResumeAtThePresent) {
  world.clock().fixedDeltaTime = 0.0;
  auto* s = world.CreateGameObject("S")->AddComponent<Stepper>();
  // Fifty frames bring the clock to about 1 s without a physics step.
  for (int i = 0; i < 50; ++i) world.Step(0.02f);
  EXPECT_EQ(s->stepTime, -1.0) << "no steps while the fixed step is 0";
  const double resumedAt = world.clock().time;
  world.clock().fixedDeltaTime = 0.02;
  // This is frame 51, whose physics step reads about 1.02 s and starts the timer for about 1.12 s.
  world.Step(0.02f);
  EXPECT_NEAR(s->stepTime, resumedAt + 0.02, 1e-4) << "the step reads the present, not the time steps stopped";
  log.Clear();
  // Frames 52 to 55 end at about 1.10 s; frame 56 reaches 1.12 s and fires the timer.
  for (int i = 0; i < 4; ++i) world.Step(0.02f);
  EXPECT_TRUE(log.entries.empty()) << "a 0.1 s timer started in the step does not fire early";
  world.Step(0.02f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"m:Mark@56"}));
}

TEST_F(TimingTest, FindByPathSkipsAnObjectMarkedForDestruction) {
  GameObject* root = world.CreateGameObject("Root");
  GameObject* doomed = world.CreateGameObject("Child");
  doomed->transform()->SetParent(root->transform());
  // Destroy marks the object, so the path searches have to pass over it before it is gone.
  world.Destroy(doomed);
  EXPECT_EQ(world.Find("Root/Child"), nullptr);
  EXPECT_EQ(world.Find("/Root/Child"), nullptr);
  GameObject* live = world.CreateGameObject("Child");
  live->transform()->SetParent(root->transform());
  EXPECT_EQ(world.Find("Root/Child"), live) << "a live namesake behind the marked one is found";
  world.Step(0.02f);
  EXPECT_EQ(world.Find("Root/Child"), live);
}

struct SendCase {
  const char* name;
  bool upwards;  // sent up from the child, else broadcast down from the parent
};

class SendReceiversTest : public TimingTest, public testing::WithParamInterface<SendCase> {};

TEST_P(SendReceiversTest, AComponentAddedDuringASendDoesNotReceiveIt) {
  GameObject* parent = world.CreateGameObject("Parent");
  GameObject* child = world.CreateGameObject("Child");
  child->transform()->SetParent(parent->transform());
  GameObject* sender = GetParam().upwards ? child : parent;
  // The sender's handler gives a receiver to the object that the same send goes to next: the
  // parent for an upward send, the child for a broadcast.
  sender->AddComponent<Grower>()->other = GetParam().upwards ? parent : child;
  if (GetParam().upwards) {
    child->SendMessageUpwards("OnGrow");
  } else {
    parent->BroadcastMessage("OnGrow");
  }
  EXPECT_EQ(log.entries, (std::vector<std::string>{sender->name() + ":OnGrow"}));
  log.Clear();
  if (GetParam().upwards) {
    child->SendMessageUpwards("OnGrow");
  } else {
    parent->BroadcastMessage("OnGrow");
  }
  // The sender also answers the second send, so the entries of the other object are counted
  // instead of comparing the whole log.
  EXPECT_EQ(log.CountOf((GetParam().upwards ? parent : child)->name() + ":OnGrow"), 1) << "the next send reaches it";
}

INSTANTIATE_TEST_SUITE_P(Sends, SendReceiversTest,
                         testing::Values(SendCase{"Broadcast", false}, SendCase{"Upwards", true}),
                         [](const testing::TestParamInfo<SendCase>& info) { return std::string(info.param.name); });

}  // namespace
