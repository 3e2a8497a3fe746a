// The frame visits a behaviour in a pass only when its class overrides that hook; the passes keep
// the order of priority, then creation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/execution_order.h"
#include "engine/core/world.h"
#include "support/event_log.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::Hook;
using engine::HookSet;
using engine::World;
using testing_support::EventLog;

// Set by the fixture's constructor. The hooks below use it without a null check, so none of them
// may run before that.
EventLog* g_log = nullptr;

// Overrides no hook, which makes it the empty case in the table below. The label tells instances
// of one class apart in the log.
class Labelled : public Behaviour {
 public:
  std::string label = "x";
};

class LateOnly : public Labelled {
 public:
  void LateUpdate() override { g_log->Add(label + ":LateUpdate"); }
};

// Adds Update to a class that had only LateUpdate.
class LateThenUpdate : public LateOnly {
 public:
  void Update() override { g_log->Add(label + ":Update"); }
};

// Declares nothing itself: inherits both hooks.
class InheritsBoth : public LateThenUpdate {};

// Logs in all three step passes, so a test can read the order across passes as well as within one.
class EveryStep : public Labelled {
 public:
  void FixedUpdate() override { g_log->Add(label + ":FixedUpdate"); }
  void Update() override { g_log->Add(label + ":Update"); }
  void LateUpdate() override { g_log->Add(label + ":LateUpdate"); }
};

// Overrides it cannot name from outside still count.
class HiddenOverrides : public Behaviour {
 protected:
  void FixedUpdate() override {}

 private:
  void OnApplicationPause(bool /*paused*/) override {}
};

class FocusOnly : public Behaviour {
 public:
  void OnApplicationFocus(bool focused) override { g_log->Add(focused ? "focus:on" : "focus:off"); }
};

// Builds the expected sets. An empty list returns a default HookSet, which the "Plain" case takes
// to mean no hooks.
HookSet Of(std::initializer_list<Hook> hooks) {
  HookSet set;
  for (Hook h : hooks) set.Add(h);
  return set;
}

// Each case needs a different template argument, so the call is wrapped in a captureless lambda,
// which converts to this plain function pointer. The expected set includes inherited hooks:
// LateThenUpdate writes only Update itself but must report LateUpdate too.
struct HookCase {
  const char* name;
  HookSet (*declared)();
  HookSet expected;
};

const HookCase kHookCases[] = {
    {"Plain", [] { return engine::HooksDeclaredBy<Labelled>(); }, Of({})},
    {"LateOnly", [] { return engine::HooksDeclaredBy<LateOnly>(); }, Of({Hook::LateUpdate})},
    {"SubclassAddsUpdate", [] { return engine::HooksDeclaredBy<LateThenUpdate>(); },
     Of({Hook::Update, Hook::LateUpdate})},
    {"InheritedFromTwoLevelsUp", [] { return engine::HooksDeclaredBy<InheritsBoth>(); },
     Of({Hook::Update, Hook::LateUpdate})},
    {"HiddenOverrides", [] { return engine::HooksDeclaredBy<HiddenOverrides>(); },
     Of({Hook::FixedUpdate, Hook::ApplicationPause})},
    {"ApplicationFocus", [] { return engine::HooksDeclaredBy<FocusOnly>(); }, Of({Hook::ApplicationFocus})},
};

class HookDetectionTest : public testing::TestWithParam<HookCase> {};

TEST_P(HookDetectionTest, TheClassTableKnowsWhichHooksAClassOverrides) {
  EXPECT_TRUE(GetParam().declared() == GetParam().expected);
}

// GoogleTest builds test names from these, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Classes, HookDetectionTest, testing::ValuesIn(kHookCases),
                         [](const testing::TestParamInfo<HookCase>& info) { return std::string(info.param.name); });

struct HookListsTest : testing::Test {
  HookListsTest() {
    g_log = &log;
    // Matches the 0.02f that the first test passes to Step, for which it expects one FixedUpdate
    // per behaviour.
    world.clock().fixedDeltaTime = 0.02;
  }
  // Priorities are static and would carry over into the next test. Clearing them in the destructor
  // also covers a test that ends early.
  ~HookListsTest() override { engine::ExecutionOrder::Clear(); }
  // Gives each behaviour its own object. The label is set only after AddComponent returns, so an
  // Awake or OnEnable would still see "x", while the step hooks see the real one.
  template <typename T>
  T* Add(const std::string& label) {
    auto* b = world.CreateGameObject(label)->AddComponent<T>();
    b->label = label;
    return b;
  }
  EventLog log;
  World world;
};

TEST_F(HookListsTest, ALateUpdateOnlyClassGetsLateUpdateInOrderAndNothingElse) {
  Add<EveryStep>("every1");
  Add<LateOnly>("late");
  Add<EveryStep>("every2");
  EXPECT_TRUE(engine::ClassDB::Of<LateOnly>()->hooks() == Of({Hook::LateUpdate}));
  world.Step(0.02f);
  // The object labelled late is created second, so it must land between the other two in the
  // LateUpdate pass although it is absent from the passes before.
  EXPECT_EQ(log.entries, (std::vector<std::string>{"every1:FixedUpdate", "every2:FixedUpdate", "every1:Update",
                                                   "every2:Update", "every1:LateUpdate", "late:LateUpdate",
                                                   "every2:LateUpdate"}));
}

TEST_F(HookListsTest, ASubclassThatAddsUpdateGetsBoth) {
  Add<LateOnly>("late");
  Add<LateThenUpdate>("both");
  Add<InheritsBoth>("inherited");
  world.Step(0.0f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"both:Update", "inherited:Update", "late:LateUpdate",
                                                   "both:LateUpdate", "inherited:LateUpdate"}));
}

TEST_F(HookListsTest, NewcomersJoinEachPassAtTheirRankFromTheNextFrame) {
  struct Joiner : EveryStep {
    bool joined = false;
    void Update() override {
      EveryStep::Update();
      // Without the flag, each further frame would add another "early" object.
      if (joined) return;
      joined = true;
      auto* early = gameObject()->world().CreateGameObject("early")->AddComponent<LateOnly>();
      early->label = "early";
    }
  };
  // Priorities are keyed by class name, which Ensure supplies here. At -10, LateOnly ranks ahead
  // of classes left at the default, so "early" must come first in LateUpdate although it is
  // created last.
  engine::ExecutionOrder::Set(engine::ClassDB::Ensure<LateOnly>().name(), -10);
  Add<Joiner>("joiner");
  Add<EveryStep>("every");
  // No time passes, so no fixed step is due and no FixedUpdate lines disturb the exact comparison
  // below.
  world.Step(0.0f);
  EXPECT_FALSE(log.Has("early:LateUpdate")) << "no step hook before its first frame";
  log.Clear();
  world.Step(0.0f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"joiner:Update", "every:Update", "early:LateUpdate",
                                                   "joiner:LateUpdate", "every:LateUpdate"}));
}

TEST_F(HookListsTest, ABehaviourFreedDuringAPassLeavesTheOthersInOrder) {
  struct Killer : EveryStep {
    GameObject* victim = nullptr;
    void Update() override {
      EveryStep::Update();
      // The victim is freed while the Update pass is under way and before its own turn, so the
      // pass must skip it without losing "after".
      if (victim) gameObject()->world().DestroyImmediate(victim);
      // Cleared so that the next frame does not destroy the freed object again.
      victim = nullptr;
    }
  };
  auto* killer = Add<Killer>("killer");
  // Created between "killer" and "after", which puts its entry in the middle of the lists.
  killer->victim = Add<EveryStep>("victim")->gameObject();
  Add<EveryStep>("after");
  world.Step(0.0f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"killer:Update", "after:Update", "killer:LateUpdate",
                                                   "after:LateUpdate"}));
  log.Clear();
  // A second frame shows that the order also holds in a pass that starts after the removal.
  world.Step(0.0f);
  EXPECT_EQ(log.entries, (std::vector<std::string>{"killer:Update", "after:Update", "killer:LateUpdate",
                                                   "after:LateUpdate"}));
}

TEST_F(HookListsTest, ApplicationNotificationsReachTheClassesThatOverrideThem) {
  auto* focus = world.CreateGameObject("F")->AddComponent<FocusOnly>();
  Add<EveryStep>("every");
  world.Step(0.0f);
  log.Clear();
  world.QueueApplicationFocus(false);
  world.Step(0.0f);
  // The other object logs its step hooks in this frame too, so being at the front means that the
  // notification is delivered before them.
  EXPECT_EQ(log.entries.front(), "focus:off");
  focus->SetEnabled(false);
  world.QueueApplicationFocus(true);
  log.Clear();
  world.Step(0.0f);
  EXPECT_FALSE(log.Has("focus:on")) << "a disabled component gets none";
}

}  // namespace
