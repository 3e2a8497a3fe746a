/*
 * Pins down the order in which a World runs hooks, delayed calls, coroutines and fixed steps
 * across frames. Recorder logs what it receives through g_log, and the tests compare the log with
 * a full sequence or look for single entries. The parameterised test brings a template to life in
 * three ways and expects the same two opening frames and the same final frame from each. The other
 * tests take narrower rules, such as deferred starts, priorities, time scaling and builds.
 */
#include <gtest/gtest.h>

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

// Records every hook as "<tag>:<hook>".
class Recorder : public Behaviour {
 public:
  // Registered as a field, so a copy already carries the template's label when its Awake logs.
  std::string label = "r";
  void Awake() override { g_log->Add(label + ":Awake"); }
  void OnEnable() override { g_log->Add(label + ":OnEnable"); }
  void Start() override {
    g_log->Add(label + ":Start");
    // The coroutine runs up to its first co_await at once, so RoutineStep1 directly follows Start.
    // The call below has no delay, yet it waits until after Update in the same frame.
    StartCoroutine(Routine());
    Invoke("Delayed", 0.0f);
  }
  void FixedUpdate() override { g_log->Add(label + ":FixedUpdate"); }
  void Update() override { g_log->Add(label + ":Update"); }
  void LateUpdate() override { g_log->Add(label + ":LateUpdate"); }
  void OnDisable() override { g_log->Add(label + ":OnDisable"); }
  void OnDestroy() override { g_log->Add(label + ":OnDestroy"); }
  void Delayed() { g_log->Add(label + ":Delayed"); }
  // Resumes after Update in the next frame and again after LateUpdate of that same frame, which
  // gives the last two steps their places in kFirstFrames.
  engine::Routine Routine() {
    g_log->Add(label + ":RoutineStep1");
    co_await engine::NextFrame();
    g_log->Add(label + ":RoutineStep2");
    co_await engine::WaitForEndOfFrame();
    g_log->Add(label + ":EndOfFrame");
  }
};

// Registers once per process. Invoke looks up Delayed by name, so it has to be listed here.
void RegisterRecorder() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::ClassDB::Class<Recorder, Behaviour>("Recorder")
      .Field("label", &Recorder::label)
      .Method("Delayed", &Recorder::Delayed);
}

// Spawns a copy of the template during its first Update.
class Spawner : public Behaviour {
 public:
  GameObject* templ = nullptr;
  bool spawnInactive = false;
  GameObject* spawned = nullptr;
  void Update() override {
    // The spawned pointer doubles as the done flag, which limits the spawner to one copy.
    if (spawned || !templ) return;
    // The state is set on the template, so the copy is born with it; an inactive copy runs no
    // Awake until it is activated.
    templ->SetActive(!spawnInactive);
    // Logged before Instantiate, because Awake and OnEnable run inside that call and would
    // otherwise come ahead of the marker.
    g_log->Add("spawned");
    spawned = gameObject()->world().Instantiate(*templ);
  }
};

struct LifecycleTest : testing::Test {
  LifecycleTest() {
    RegisterRecorder();
    g_log = &log;
    // One fixed step matches the 0.02f used for most frames here, so kFirstFrames has one
    // FixedUpdate per frame.
    world.clock().fixedDeltaTime = 0.02;
  }
  EventLog log;
  World world;
};

std::vector<std::string> WithPrefix(const EventLog& log, const std::string& prefix) {
  std::vector<std::string> out;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // two marker lines pass whatever the prefix is.
  for (const auto& e : log.entries)
    if (e.rfind(prefix, 0) == 0 || e == "spawned" || e == "activated") out.push_back(e);
  return out;
}

struct LifecycleCase {
  const char* name;
  enum class Mode { LoadedActive, InstantiatedMidFrame, InstantiatedInactiveThenActivated } mode;
  std::vector<std::string> expected;
};

// Frame 1: the first frame; a routine's next-frame wait and its end-of-frame wait come in frame 2.
const std::vector<std::string> kFirstFrames = {
    "a:Start",       "a:RoutineStep1", "a:FixedUpdate",    "a:Update",     "a:Delayed", "a:LateUpdate",
    "a:FixedUpdate", "a:Update",       "a:RoutineStep2",   "a:LateUpdate", "a:EndOfFrame"};

// Takes the first list by value, so calls can be nested on the shared constants without changing
// them.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// LifecycleTest already derives from testing::Test, so the parameter comes from WithParamInterface
// rather than from TestWithParam, which would add a second such base.
class LifecycleOrderTest : public LifecycleTest, public testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleOrderTest, HooksRunInFrameOrder) {
  const LifecycleCase& c = GetParam();
  GameObject* templ = world.CreateAssetObject("Template");
  templ->AddComponent<Recorder>()->label = "a";

  switch (c.mode) {
    case LifecycleCase::Mode::LoadedActive: {
      // No marker is logged in this mode, so its expected list starts at Awake.
      world.LoadFirstScene({"scene", "", 0, engine::LoadSceneMode::Single,
                            [&](World& w, const engine::Scene&) { w.Instantiate(*templ); }});
      break;
    }
    case LifecycleCase::Mode::InstantiatedMidFrame:
    case LifecycleCase::Mode::InstantiatedInactiveThenActivated: {
      auto* spawner = world.CreateGameObject("Spawner")->AddComponent<Spawner>();
      spawner->templ = templ;
      spawner->spawnInactive = c.mode == LifecycleCase::Mode::InstantiatedInactiveThenActivated;
      world.Step(0.02f);  // the spawner starts and spawns in its Update
      if (spawner->spawnInactive) {
        // A whole frame with an inactive copy must add nothing between "spawned" and "activated".
        world.Step(0.02f);
        log.Add("activated");
        spawner->spawned->SetActive(true);
      }
      break;
    }
  }
  // In all modes the copy has been created but not started by now, so these two steps are the two
  // frames in kFirstFrames.
  world.Step(0.02f);
  world.Step(0.02f);
  // Looked up by name, because the scene callback keeps no pointer to its copy.
  world.Destroy(world.Find("Template(Clone)"));
  world.Step(0.02f);
  EXPECT_EQ(WithPrefix(log, "a:"), c.expected) << c.name;
}

// Destroyed between frames: no step hook in the next frame, then disable and destroy at its end.
const std::vector<std::string> kDestroyFrame = {"a:OnDisable", "a:OnDestroy"};

// GoogleTest finds this by argument-dependent lookup and uses it to print a case, so it must stay
// in the same namespace as LifecycleCase.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Modes, LifecycleOrderTest,
    testing::Values(
        LifecycleCase{"loaded active", LifecycleCase::Mode::LoadedActive,
                      Concat(Concat({"a:Awake", "a:OnEnable"}, kFirstFrames), kDestroyFrame)},
        LifecycleCase{"instantiated mid-frame", LifecycleCase::Mode::InstantiatedMidFrame,
                      Concat(Concat({"spawned", "a:Awake", "a:OnEnable"}, kFirstFrames), kDestroyFrame)},
        LifecycleCase{"instantiated inactive, activated later",
                      LifecycleCase::Mode::InstantiatedInactiveThenActivated,
                      Concat(Concat({"spawned", "activated", "a:Awake", "a:OnEnable"}, kFirstFrames),
                             kDestroyFrame)}),
    [](const testing::TestParamInfo<LifecycleCase>& info) {
      std::string n = info.param.name;
      // Test names may not contain spaces, commas or hyphens, so "loaded active" becomes
      // "loaded_active". The cast matters because isalnum is undefined for negative char values.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(LifecycleTest, CreationHooksAllRunBeforeEnableHooksInPreOrder) {
  GameObject* templ = world.CreateAssetObject("Root");
  templ->AddComponent<Recorder>()->label = "root";
  GameObject* child = world.CreateAssetObject("Child");
  child->AddComponent<Recorder>()->label = "child";
  child->transform()->SetParent(templ->transform());
  world.Instantiate(*templ);
  // Two sweeps, each parent first: an OnEnable can rely on every Awake in the copied tree having
  // run.
  EXPECT_EQ(log.entries,
            (std::vector<std::string>{"root:Awake", "child:Awake", "root:OnEnable", "child:OnEnable"}));
}

TEST_F(LifecycleTest, ComponentDueDuringFirstFramePassWaitsForTheNextFrame) {
  GameObject* a = world.CreateGameObject("A");
  auto* first = a->AddComponent<Recorder>();
  first->label = "first";
  auto* second = a->AddComponent<Recorder>();
  second->label = "second";
  // Switched off before its first Step, so it has not started when the Enabler turns it on in the
  // middle of the pass.
  second->SetEnabled(false);

  // The first component's Start enables the second: it must wait for the next frame's Start pass.
  struct Enabler : Behaviour {
    Behaviour* other = nullptr;
    void Start() override { other->SetEnabled(true); }
  };
  auto* enabler = a->AddComponent<Enabler>();
  enabler->other = second;
  world.Step(0.02f);
  EXPECT_FALSE(log.Has("second:Start"));
  EXPECT_FALSE(log.Has("second:Update")) << "no step hook before its first frame";
  world.Step(0.02f);
  EXPECT_TRUE(log.Has("second:Start"));
}

TEST_F(LifecycleTest, DisabledEarlierInThePassIsSkipped) {
  GameObject* a = world.CreateGameObject("A");
  struct Disabler : Behaviour {
    Behaviour* other = nullptr;
    void Start() override { other->SetEnabled(false); }
  };
  // Added before the victim, so its Start comes first; in the other order the victim would already
  // have started.
  auto* disabler = a->AddComponent<Disabler>();
  auto* victim = a->AddComponent<Recorder>();
  victim->label = "victim";
  disabler->other = victim;
  world.Step(0.02f);
  EXPECT_FALSE(log.Has("victim:Start"));
  EXPECT_FALSE(victim->HasStarted());
}

TEST_F(LifecycleTest, CreationHookThatDeactivatesDefersTheRest) {
  struct Hider : Behaviour {
    void Awake() override { gameObject()->SetActive(false); }
  };
  GameObject* templ = world.CreateAssetObject("T");
  // Goes on ahead of the Recorder, so the copy is already inactive when the Recorder's Awake would
  // be due.
  templ->AddComponent<Hider>();
  templ->AddComponent<Recorder>()->label = "later";
  GameObject* copy = world.Instantiate(*templ);
  EXPECT_FALSE(log.Has("later:Awake"));
  // Activation must make up for the creation hook that was held back.
  copy->SetActive(true);
  EXPECT_TRUE(log.Has("later:Awake"));
}

TEST_F(LifecycleTest, StartMessageCountsAsTheFirstFrame) {
  GameObject* a = world.CreateGameObject("A");
  auto* r = a->AddComponent<Recorder>();
  r->label = "m";
  // Start is not among the methods registered for Recorder, so the message has to reach the hook
  // itself.
  a->SendMessage("Start");
  EXPECT_EQ(log.CountOf("m:Start"), 1);
  world.Step(0.02f);
  EXPECT_EQ(log.CountOf("m:Start"), 1) << "the engine does not run it again";
  a->SendMessage("Start");
  EXPECT_EQ(log.CountOf("m:Start"), 2) << "the message runs it again on demand";
}

TEST_F(LifecycleTest, ExecutionPriorityOrdersHooksAndTiesGoInCreationOrder) {
  struct Early : Behaviour {
    void Update() override { g_log->Add("early"); }
  };
  struct Late : Behaviour {
    void Update() override { g_log->Add("late"); }
  };
  struct Plain : Behaviour {
    std::string n;
    void Update() override { g_log->Add(n); }
  };
  // Priorities are set by class name, so these two get known names. Plain keeps the default and is
  // expected between -100 and 100.
  engine::ClassDB::Class<Early, Behaviour>("PriorityEarly");
  engine::ClassDB::Class<Late, Behaviour>("PriorityLate");
  engine::ExecutionOrder::Set("PriorityEarly", -100);
  engine::ExecutionOrder::Set("PriorityLate", 100);
  GameObject* a = world.CreateGameObject("A");
  a->AddComponent<Late>();
  a->AddComponent<Plain>()->n = "plain1";
  a->AddComponent<Early>();
  world.CreateGameObject("B")->AddComponent<Plain>()->n = "plain2";
  world.Step(0.02f);
  // Priority decides first; the two Plain instances tie and follow creation order even across
  // objects.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"early", "plain1", "plain2", "late"}));
  // Priorities are static and would otherwise affect later tests.
  engine::ExecutionOrder::Clear();
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTimeAndTheFixedStep) {
  struct Counter : Behaviour {
    int steps = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
      ++steps;
      // Read inside a fixed step, this must give the step length of 0.02, not the frame's 0.1.
      seenDelta = engine::Time::deltaTime();
    }
  };
  auto* c = world.CreateGameObject("C")->AddComponent<Counter>();
  world.Step(0.0f);  // starts
  world.clock().fixedDeltaTime = 0.02;
  world.Step(0.1f);
  // 0.1 of frame time at 0.02 per step gives 5 steps.
  EXPECT_EQ(c->steps, 5);
  EXPECT_FLOAT_EQ(c->seenDelta, 0.02f);
  world.clock().fixedDeltaTime = 0.01;
  world.Step(0.1f);
  EXPECT_EQ(c->steps, 15) << "a halved step gives twice the steps";
  engine::Time::SetTimeScale(0.0f);
  world.Step(0.1f);
  EXPECT_EQ(c->steps, 15) << "no steps at time scale 0";
  // Half scale turns 0.1 into 0.05 of game time: 5 steps of 0.01, so 15 becomes 20.
  engine::Time::SetTimeScale(0.5f);
  world.Step(0.1f);
  EXPECT_EQ(c->steps, 20);
  // A step length of zero can never use up the elapsed time, so no step may run and no time may be
  // saved up for later.
  world.clock().fixedDeltaTime = 0.0;
  world.Step(0.1f);
  EXPECT_EQ(c->steps, 20);
  EXPECT_EQ(world.clock().accumulator, 0.0);
}

TEST_F(LifecycleTest, AddComponentOnALiveObjectRunsCreationAndEnableAtOnce) {
  GameObject* a = world.CreateGameObject("A");
  a->AddComponent<Recorder>();
  // The lines carry the default label, since both hooks run before AddComponent returns and a
  // label could be assigned.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(LifecycleTest, DisableAndEnableRunTheirHooksOnce) {
  GameObject* a = world.CreateGameObject("A");
  auto* r = a->AddComponent<Recorder>();
  r->label = "x";
  log.Clear();
  a->SetActive(false);
  r->SetEnabled(false);  // already not enabled-and-active: no second OnDisable
  // The component itself is still disabled, so this fires nothing; OnEnable comes with the next
  // call.
  a->SetActive(true);
  r->SetEnabled(true);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"x:OnDisable", "x:OnEnable"}));
}

}  // namespace

namespace {

TEST_F(LifecycleTest, AChildMadeBeforeItsParentInABuildGoesLiveWithIt) {
  // Hooks are held back until EndBuild. That is why the labels, set after AddComponent, already
  // show in the Awake lines.
  world.BeginBuild();
  GameObject* child = world.CreateGameObject("Child");
  child->AddComponent<Recorder>()->label = "child";
  GameObject* parent = world.CreateGameObject("Parent");
  parent->AddComponent<Recorder>()->label = "parent";
  // Linked after both exist, yet the hierarchy decides the hook order: the parent goes first
  // although the child was created first.
  child->transform()->SetParent(parent->transform());
  world.EndBuild();
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(log.entries, (std::vector<std::string>{"parent:Awake", "child:Awake", "parent:OnEnable", "child:OnEnable"}));
}

}  // namespace
