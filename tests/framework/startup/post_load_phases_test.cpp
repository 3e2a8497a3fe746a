/*
 * Checks when the two post-load phases of InitialisationController call the methods registered
 * with it. A component registers a method for phase 1 or phase 2, and the controller of each newly
 * loaded scene runs both phases in that scene's first frame. Registrations outlast the phases, so
 * a persistent component is called again after the next load. The first suite counts calls over
 * two scenes for each way of registering, the second checks the order of calls and the static flag
 * that tells whether the phases have begun. Counter and log are globals shared by the components
 * and the tests.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "framework/game_types.h"
#include "framework/startup/initialisation_controller.h"
#include "support/event_log.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::World;
using game::InitialisationController;

// Selects the moment and the phase list for which a Registrant registers its counted method, and
// what it takes back afterwards.
enum class When {
  AwakePhase1,
  AwakePhase2,
  InPhase1ForPhase1,
  InPhase1ForPhase2,
  InPhase2ForPhase2,
  AfterPhases,
  AwakeTwice,
  AwakeTwiceUnregisteredOnce,
  BothPhasesUnregisteredOnce,
  UnregisteredOtherMethod,
  DestroyedBeforePhases,
};

int g_calls = 0;
// Points at a log owned by the running test. OrderProbe uses it without a null check, so it must
// be set before a scene with probes takes its first step.
testing_support::EventLog* g_order = nullptr;

// Registers its OnPostLoad the way its case says, and counts the calls.
class Registrant : public Behaviour {
 public:
  When when = When::AwakePhase1;

  void Awake() override {
    switch (when) {
      case When::AwakePhase1:
        InitialisationController::RegisterPostLoadMessageObject(this, &Registrant::OnPostLoad);
        break;
      case When::AwakePhase2:
        InitialisationController::RegisterPostLoadMessageObject2(this, &Registrant::OnPostLoad);
        break;
      case When::InPhase1ForPhase1:
      case When::InPhase1ForPhase2:
        // Trigger is what gets registered here, so that the registration under test happens while
        // this phase is calling its methods.
        InitialisationController::RegisterPostLoadMessageObject(this, &Registrant::Trigger);
        break;
      case When::InPhase2ForPhase2:
        InitialisationController::RegisterPostLoadMessageObject2(this, &Registrant::Trigger);
        break;
      case When::AfterPhases:
        break;
      case When::AwakeTwice:
        InitialisationController::RegisterPostLoadMessageObject(this, &Registrant::OnPostLoad);
        InitialisationController::RegisterPostLoadMessageObject(this, &Registrant::OnPostLoad);
        break;
      case When::AwakeTwiceUnregisteredOnce:
        InitialisationController::RegisterPostLoadMessageObject(this, &Registrant::OnPostLoad);
        InitialisationController::RegisterPostLoadMessageObject(this, &Registrant::OnPostLoad);
        // Takes back one of two equal registrations, which leaves 2 - 1 = 1 call per scene.
        InitialisationController::UnregisterPostLoadMessageObject(this, &Registrant::OnPostLoad);
        break;
      case When::BothPhasesUnregisteredOnce:
        InitialisationController::RegisterPostLoadMessageObject(this, &Registrant::OnPostLoad);
        InitialisationController::RegisterPostLoadMessageObject2(this, &Registrant::OnPostLoad);
        // One call clears the method from both phase lists, hence no calls at all in this case.
        InitialisationController::UnregisterPostLoadMessageObject(this, &Registrant::OnPostLoad);
        break;
      case When::UnregisteredOtherMethod:
        InitialisationController::RegisterPostLoadMessageObject(this, &Registrant::OnPostLoad);
        // Trigger was never registered. The object matches but the method does not, so the entry
        // for OnPostLoad has to stay.
        InitialisationController::UnregisterPostLoadMessageObject(this, &Registrant::Trigger);
        break;
      case When::DestroyedBeforePhases:
        InitialisationController::RegisterPostLoadMessageObject(this, &Registrant::OnPostLoad);
        // The owner goes away between registering and the phases, which must then pass its entry
        // over.
        gameObject()->world().Destroy(gameObject());
        break;
    }
  }

  // The first Update comes after the phases of the same frame, so this registration is late and is
  // answered at once. The guard keeps later frames from registering again.
  void Update() override {
    if (when != When::AfterPhases || armed_) return;
    armed_ = true;
    InitialisationController::RegisterPostLoadMessageObject(this, &Registrant::OnPostLoad);
  }

  void OnPostLoad() { ++g_calls; }

  // Registers the counted callback from inside a phase, once in the run.
  void Trigger() {
    // Trigger stays registered and is called again in the second scene. Without this guard it
    // would add a further registration there and raise the count above the expected 1.
    if (armed_) return;
    armed_ = true;
    if (when == When::InPhase1ForPhase1) {
      InitialisationController::RegisterPostLoadMessageObject(this, &Registrant::OnPostLoad);
    } else {
      InitialisationController::RegisterPostLoadMessageObject2(this, &Registrant::OnPostLoad);
    }
  }

 private:
  bool armed_ = false;
};

struct PostLoadCase {
  const char* name;
  When when;
  int firstScene;
  int secondScene;
};

// gtest prints a failing parameter through this operator, which gives the case name in place of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const PostLoadCase& c) { return out << c.name; }

// The two numbers are the calls in the first and in the second scene. A method registered for
// phase 2 during phase 1 is called at once and again when phase 2 comes, so 2. In the second scene
// it is simply on the phase 2 list, so 1. Registering for the phase that is running gives only the
// immediate call in that scene.
constexpr PostLoadCase kCases[] = {
    {"RegisteredBeforeThePhasesForPhase1", When::AwakePhase1, 1, 1},
    {"RegisteredBeforeThePhasesForPhase2", When::AwakePhase2, 1, 1},
    {"RegisteredDuringPhase1ForPhase1IsCalledOnceAtOnce", When::InPhase1ForPhase1, 1, 1},
    {"RegisteredDuringPhase1ForPhase2IsCalledAtOnceAndInPhase2", When::InPhase1ForPhase2, 2, 1},
    {"RegisteredDuringPhase2ForPhase2IsCalledOnceAtOnce", When::InPhase2ForPhase2, 1, 1},
    {"RegisteredAfterThePhasesIsCalledAtOnce", When::AfterPhases, 1, 1},
    {"RegisteredTwiceIsCalledTwicePerPhase", When::AwakeTwice, 2, 2},
    {"RegisteredTwiceAndUnregisteredOnce", When::AwakeTwiceUnregisteredOnce, 1, 1},
    {"UnregisteringRemovesOneRegistrationFromEachList", When::BothPhasesUnregisteredOnce, 0, 0},
    {"UnregisteringAnotherMethodChangesNothing", When::UnregisteredOtherMethod, 1, 1},
    {"ADestroyedComponentIsNotCalled", When::DestroyedBeforePhases, 0, 0},
};

struct PostLoadPhasesTest : testing::TestWithParam<PostLoadCase> {
  PostLoadPhasesTest() {
    game::RegisterGameTypes();
    // The counter is global and would otherwise carry over from the case before.
    g_calls = 0;
  }

  // A scene of a controller and, in the first scene, one persistent registrant.
  static engine::SceneLoadRequest Scene(std::string name, int index, When* registrant) {
    return {std::move(name), "", index, engine::LoadSceneMode::Single, [registrant](World& w, const engine::Scene&) {
              w.CreateGameObject("Controller")->AddComponent<InitialisationController>();
              if (!registrant) return;
              GameObject* object = w.CreateGameObject("Registrant");
              // The case is set after AddComponent, and Awake switches on it, so Awake must not
              // run before the build function has returned.
              object->AddComponent<Registrant>()->when = *registrant;
              // Keeps the registrant, and with it its registrations, alive through the single-mode
              // load of the second scene.
              w.DontDestroyOnLoad(object);
            }};
  }

  World world;
};

TEST_P(PostLoadPhasesTest, CallsPerScene) {
  When when = GetParam().when;
  world.LoadFirstScene(Scene("First", 0, &when));
  // The phases belong to the first step. The other two would show a method being called again in
  // later frames.
  for (int i = 0; i < 3; ++i) world.Step(0.02f);
  EXPECT_EQ(g_calls, GetParam().firstScene) << "first scene";

  g_calls = 0;
  // No registrant is passed, so every call counted from here on comes from the one that survived
  // the first scene. The load ends the first of the three steps and the phases follow in the
  // second.
  world.RequestSceneLoad(Scene("Second", 1, nullptr));
  for (int i = 0; i < 3; ++i) world.Step(0.02f);
  EXPECT_EQ(g_calls, GetParam().secondScene) << "second scene";
}

// The case names become part of the test names, so they must be unique and hold nothing but
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Registrations, PostLoadPhasesTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PostLoadCase>& info) { return info.param.name; });

// Logs its phase calls and its first frame.
class OrderProbe : public Behaviour {
 public:
  std::string label;
  int phase = 1;

  // Reads phase, which the build function sets after AddComponent, so this too depends on Awake
  // waiting for the build to end.
  void Awake() override {
    if (phase == 1) {
      InitialisationController::RegisterPostLoadMessageObject(this, &OrderProbe::OnPostLoad);
    } else {
      InitialisationController::RegisterPostLoadMessageObject2(this, &OrderProbe::OnPostLoad);
    }
  }
  void Start() override { g_order->Add(label + ".Start"); }
  void OnPostLoad() { g_order->Add(label + ".Phase" + std::to_string(phase)); }
};

TEST(PostLoadOrderTest, Phase2FollowsEveryPhase1CallbackAndBothPrecedeTheSceneFirstFrames) {
  game::RegisterGameTypes();
  testing_support::EventLog order;
  g_order = &order;
  World world;
  auto build = [](World& w, const engine::Scene&) {
    w.CreateGameObject("Controller")->AddComponent<InitialisationController>();
    // A is created first but registers for phase 2. Plain creation order would put it ahead of B
    // and C, so the expected list can tell phase order from creation order.
    const std::vector<std::pair<std::string, int>> probes = {{"A", 2}, {"B", 1}, {"C", 1}};
    for (const auto& [label, phase] : probes) {
      auto* probe = w.CreateGameObject(label)->AddComponent<OrderProbe>();
      probe->label = label;
      probe->phase = phase;
    }
  };
  world.LoadFirstScene({"Scene", "", 0, engine::LoadSceneMode::Single, build});
  world.Step(0.02f);
  // Phase 1 calls B and C in the order they registered, then phase 2 calls A, and only then do the
  // Start calls follow in creation order.
  const std::vector<std::string> expected = {"B.Phase1", "C.Phase1", "A.Phase2", "A.Start", "B.Start", "C.Start"};
  EXPECT_EQ(order.entries, expected);
  // The log is local to this test, so the global must not keep pointing at it. No probe may log
  // after this line.
  g_order = nullptr;
}

TEST(PostLoadOrderTest, TheFlagIsClearedByEachNewControllerAndSetWhenItsPhasesBegin) {
  game::RegisterGameTypes();
  World world;
  // Read before a scene is loaded, so the flag must not carry over from an earlier test in the
  // same process.
  EXPECT_FALSE(InitialisationController::postLoadingCalled());
  auto scene = [](const char* name) {
    return engine::SceneLoadRequest{name, "", 0, engine::LoadSceneMode::Single, [](World& w, const engine::Scene&) {
                                      w.CreateGameObject("Controller")->AddComponent<InitialisationController>();
                                    }};
  };
  world.LoadFirstScene(scene("First"));
  EXPECT_FALSE(InitialisationController::postLoadingCalled()) << "the phases run in the first frame";
  world.Step(0.02f);
  EXPECT_TRUE(InitialisationController::postLoadingCalled());
  world.RequestSceneLoad(scene("Second"));
  // This step still belongs to the first scene and loads the second at its end. The new controller
  // has cleared the flag by then, and its phases wait for the next step.
  world.Step(0.02f);
  EXPECT_FALSE(InitialisationController::postLoadingCalled()) << "the new scene's controller was created";
  world.Step(0.02f);
  EXPECT_TRUE(InitialisationController::postLoadingCalled());
}

}  // namespace
