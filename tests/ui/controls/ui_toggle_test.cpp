/*
 * Runs a three-state UIToggle through releases, direct sets, bad indices and re-enabling, and
 * checks its index, the layers of its state objects and the events it fires. Make wires each state
 * to two invokers that call Note on a target object, which appends to g_events, so the order of
 * the entries is the order of the calls. Shown reads the other half of the result from the layers.
 * Make has to come first in each test, since it creates the toggle and empties the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/game_types.h"
#include "support/event_log.h"
#include "ui/controls/ui_toggle.h"

namespace {

using engine::GameObject;
using engine::World;
using game::UIToggle;

testing_support::EventLog g_events;

// The invokers find this receiver by class and method name, so both have to be registered before
// an event can reach it.
class ToggleEventTarget : public engine::Behaviour {
 public:
  void Note(const std::string& what) { g_events.Add(what); }
};

constexpr int kUILayer = 5;
constexpr int kDisabledLayer = 9;

// A toggle of three states "S0".."S2", each with a child "Icon", an activated and a deactivated
// event that write "+Sn" and "-Sn"; layer 9 is "Disabled".
struct UIToggleTest : testing::Test {
  void Make(int startIndex, const std::function<void(UIToggle&)>& setUp = {}) {
    game::RegisterGameTypes();
    // Static because each test gets a new fixture while the class registration lasts for the whole
    // process.
    static bool registered = false;
    if (!registered) {
      registered = true;
      engine::ClassDB::Class<ToggleEventTarget, engine::Behaviour>("ToggleEventTarget")
          .Method("Note", &ToggleEventTarget::Note);
    }
    // Emptied before the scene loads, so an event fired while the toggle starts up would still be
    // in the log when a test compares it.
    g_events.Clear();
    world.SetLayerName(kDisabledLayer, "Disabled");
    world.LoadFirstScene({"Test", "", 0, engine::LoadSceneMode::Single, [&](World& w, const engine::Scene&) {
                            target = w.CreateGameObject("Target")->AddComponent<ToggleEventTarget>();
                            GameObject* g = w.CreateGameObject("Toggle");
                            // Kept inactive until the states, the start index and setUp are in
                            // place, so the activation at the end meets a finished toggle.
                            g->SetActive(false);
                            toggle = g->AddComponent<UIToggle>();
                            for (int i = 0; i < 3; ++i) {
                              UIToggle::ToggleState s;
                              s.name = "S" + std::to_string(i);
                              GameObject* o = w.CreateGameObject(s.name);
                              o->SetLayer(kUILayer);
                              GameObject* icon = w.CreateGameObject("Icon");
                              icon->SetLayer(kUILayer);
                              icon->transform()->SetParent(o->transform());
                              o->transform()->SetParent(g->transform());
                              s.toggleStateObject = engine::Ref<GameObject>(o);
                              s.onActivatedEvent = engine::Ref<game::InvokerComponent>(Event(w, "+" + s.name));
                              s.onDeactivatedEvent = engine::Ref<game::InvokerComponent>(Event(w, "-" + s.name));
                              toggle->toggleStates.push_back(s);
                            }
                            toggle->currentToggleStateIndex = startIndex;
                            if (setUp) setUp(*toggle);
                            g->SetActive(true);
                          }});
  }

  // Builds an invoker with one listener and one string argument. The target has to exist already,
  // which is why Make creates it before the toggle.
  game::InvokerComponent* Event(World& w, const std::string& what) {
    auto* event = w.CreateGameObject("Event")->AddComponent<game::InvokerComponent>();
    game::Invoker::Listener l;
    l.listener = engine::Ref<GameObject>(target->gameObject());
    l.subListenerTypeName = "ToggleEventTarget";
    l.methodName = l.methodNameSimple = "Note";
    game::Invoker::Parameter p;
    p.SetStringParameter(what);
    l.SetParameters({p});
    event->invoker.listeners.push_back(l);
    return event;
  }

  // Which states are shown, by their layer and their child's.
  [[nodiscard]] std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (const auto& s : toggle->toggleStates) {
      const GameObject* o = s.toggleStateObject.Get();
      const GameObject* icon = o->transform()->GetChild(0)->gameObject();
      // The icon has to follow its parent's layer; a state that moved just its top object would
      // fail here under its own name.
      EXPECT_EQ(o->layer(), icon->layer()) << s.name;
      shown.push_back(o->layer() == kUILayer);
    }
    return shown;
  }

  World world;
  ToggleEventTarget* target = nullptr;
  UIToggle* toggle = nullptr;
};

TEST_F(UIToggleTest, ReleaseFromTheLastStateWrapsToTheFirstWithEventsInOrder) {
  Make(2);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  // From index 2 of three states the next is (2 + 1) mod 3 = 0. The old state's event comes before
  // the new one's, and a null record is accepted.
  toggle->OnInputUp(nullptr);
  EXPECT_EQ(toggle->CurrentToggleStateIndex(), 0);
  EXPECT_EQ(g_events.entries, (std::vector<std::string>{"-S2", "+S0"}));
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(UIToggleTest, AStartIndexBeyondTheStatesWrapsAround) {
  // 5 mod 3 = 2, so the third state is the one shown.
  Make(5);
  EXPECT_EQ(toggle->CurrentToggleStateIndex(), 2);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(UIToggleTest, QuietSetFiresNothingAndASetFiresBoth) {
  Make(0);
  toggle->QuietlySetToggleState(1);
  EXPECT_TRUE(g_events.entries.empty());
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  // The quiet set did move the index: this call deactivates S1 and not the starting S0.
  toggle->SetToggleState(2);
  EXPECT_EQ(g_events.entries, (std::vector<std::string>{"-S1", "+S2"}));
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(UIToggleTest, AnIndexOutOfRangeChangesNothing) {
  Make(1);
  engine::LogCapture log;
  // The setters reject both ends, 3 and -1, with a warning, whereas a start index beyond the
  // states is wrapped.
  toggle->QuietlySetToggleState(3);
  toggle->SetToggleState(-1);
  EXPECT_EQ(toggle->CurrentToggleStateIndex(), 1);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(g_events.entries.empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Toggle UIToggle.SetToggleState(): state index out of range. stateIndex = 3."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Toggle UIToggle.SetToggleState(): state index out of range. stateIndex = -1."));
}

TEST_F(UIToggleTest, WithoutStatesNothingDividesByZeroAndAReleaseIsReported) {
  // The states are removed before activation while the start index is 4, so wrapping it by a count
  // of zero has to be avoided during Make already.
  Make(4, [](UIToggle& t) { t.toggleStates.clear(); });
  engine::LogCapture log;
  toggle->OnInputUp(nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIToggle.ChangeToggleState(): There are no states defined on Toggle."));
}

TEST_F(UIToggleTest, ResetOnEnableReturnsQuietlyToTheResetState) {
  Make(0, [](UIToggle& t) {
    t.resetOnEnable = true;
    t.resetState = 2;
  });
  g_events.Clear();
  toggle->SetToggleState(1);
  // Drops the entries written by the set, so what is found at the end can come from the
  // re-enabling alone.
  g_events.Clear();
  // Switching the component off and on brings the index from 1 back to the reset state 2.
  toggle->SetEnabled(false);
  toggle->SetEnabled(true);
  EXPECT_EQ(toggle->CurrentToggleStateIndex(), 2);
  EXPECT_TRUE(g_events.entries.empty());
}

}  // namespace
