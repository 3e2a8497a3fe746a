/*
 * Checks components that fire an invoker on contacts, on life-cycle hooks or in the first frame.
 * Load builds a scene with an InvokeTarget in it, Event makes invokers that call Hit on that
 * target by name, and Hit writes to the shared g_calls log. The tests step the world and compare
 * the log, so both the kind and the order of the calls are checked. Event reads target, so it can
 * only be used once Load has created it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/time/time.h"
#include "framework/game_types.h"
#include "framework/invoker/invoker_component.h"
#include "framework/scene_behaviours/activate_script.h"
#include "framework/scene_behaviours/automatic_invoke.h"
#include "framework/scene_behaviours/collision_triggered_invoke.h"
#include "framework/scene_behaviours/invoke_on_start.h"
#include "support/event_log.h"

namespace {

using engine::GameObject;
using engine::World;
using game::InvokerComponent;

// Shared by the whole file because InvokeTarget has no link to the fixture. The fixture's
// constructor clears it, so calls from one test do not show up in the next.
testing_support::EventLog g_calls;

// Writes the name of each call it receives.
class InvokeTarget : public engine::Behaviour {
 public:
  void Hit(const std::string& what) { g_calls.Add(what); }
};

struct InvokerDrivenTest : testing::Test {
  InvokerDrivenTest() {
    game::RegisterGameTypes();
    // The fixture is constructed anew for each test, while the type registration lasts for the
    // whole process, so a static flag lets it run only once.
    static bool registered = false;
    if (!registered) {
      registered = true;
      engine::ClassDB::Class<InvokeTarget, engine::Behaviour>("InvokeTarget").Method("Hit", &InvokeTarget::Hit);
    }
    g_calls.Clear();
  }

  // An event on its own object that calls target.Hit(what).
  InvokerComponent* Event(World& w, const std::string& what) {
    InvokerComponent* event = w.CreateGameObject("Event " + what)->AddComponent<InvokerComponent>();
    game::Invoker::Listener l;
    l.listener = engine::Ref<GameObject>(target->gameObject());
    // The listener is bound by text: this name and the method name below must match the strings
    // given to ClassDB in the constructor.
    l.subListenerTypeName = "InvokeTarget";
    l.methodName = l.methodNameSimple = "Hit";
    game::Invoker::Parameter p;
    p.SetStringParameter(what);
    l.SetParameters({p});
    event->invoker.listeners.push_back(l);
    return event;
  }

  void Load(const std::function<void(World&)>& build) {
    world.LoadFirstScene({"Test", "", 0, engine::LoadSceneMode::Single, [&](World& w, const engine::Scene&) {
                            // Comes before build, whose calls to Event dereference target.
                            target = w.CreateGameObject("Target")->AddComponent<InvokeTarget>();
                            build(w);
                          }});
  }

  World world;
  InvokeTarget* target = nullptr;
};

TEST_F(InvokerDrivenTest, TriggerContactsFireEnterStayAndExitOnlyWhileActivated) {
  game::CollisionTriggeredInvoke* contacts = nullptr;
  GameObject* visitor = nullptr;
  Load([&](World& w) {
    GameObject* zone = w.CreateGameObject("Zone");
    zone->AddComponent<engine::SphereCollider>()->isTrigger = true;
    contacts = zone->AddComponent<game::CollisionTriggeredInvoke>();
    contacts->onEnter = engine::Ref<InvokerComponent>(Event(w, "enter"));
    contacts->onStay = engine::Ref<InvokerComponent>(Event(w, "stay"));
    contacts->onExit = engine::Ref<InvokerComponent>(Event(w, "exit"));
    visitor = w.CreateGameObject("Visitor");
    visitor->transform()->SetPosition({10, 0, 0});
    visitor->AddComponent<engine::SphereCollider>();
    auto* body = visitor->AddComponent<engine::Rigidbody>();
    // The test places the visitor by its transform; a kinematic body is not moved by forces in
    // between.
    body->isKinematic = true;
  });
  engine::Time::SetFixedDeltaTime(0.02f);
  world.Step(0.02f);
  visitor->transform()->SetPosition({0, 0, 0});
  world.Step(0.02f);
  world.Step(0.02f);
  visitor->transform()->SetPosition({10, 0, 0});
  world.Step(0.02f);
  // The first step, 10 units apart, gives nothing. Arriving gives enter, the second step in place
  // gives stay, and the step after leaving gives exit.
  EXPECT_EQ(g_calls.entries, (std::vector<std::string>{"enter", "stay", "exit"}));

  g_calls.Clear();
  // The same trip is repeated with the component deactivated, and none of the three events may
  // fire.
  contacts->Activate(false);
  visitor->transform()->SetPosition({0, 0, 0});
  world.Step(0.02f);
  world.Step(0.02f);
  visitor->transform()->SetPosition({10, 0, 0});
  world.Step(0.02f);
  EXPECT_TRUE(g_calls.entries.empty());
}

TEST_F(InvokerDrivenTest, SolidContactsFireEnterStayAndExitOnlyWhileActivated) {
  game::CollisionTriggeredInvoke* contacts = nullptr;
  engine::Rigidbody* ball = nullptr;
  Load([&](World& w) {
    GameObject* floor = w.CreateGameObject("Floor");
    floor->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
    contacts = floor->AddComponent<game::CollisionTriggeredInvoke>();
    contacts->onEnter = engine::Ref<InvokerComponent>(Event(w, "enter"));
    contacts->onStay = engine::Ref<InvokerComponent>(Event(w, "stay"));
    contacts->onExit = engine::Ref<InvokerComponent>(Event(w, "exit"));
    GameObject* visitor = w.CreateGameObject("Ball");
    visitor->transform()->SetPosition({0, 10, 0});
    visitor->AddComponent<engine::SphereCollider>();
    ball = visitor->AddComponent<engine::Rigidbody>();
    ball->useGravity = false;
    // A threshold of zero keeps the resting ball from falling asleep, so the contact stays live
    // while it lies on the floor.
    ball->sleepThreshold = 0.0f;
  });
  engine::Time::SetFixedDeltaTime(0.02f);
  world.Step(0.02f);
  // Dropped a hair into the floor, the ball rests on it under gravity.
  auto touchDownAndLeave = [&] {
    // The floor's top is at 0.5, so the ball's centre at 0.99 overlaps it by 0.01 for a radius of
    // 0.5.
    ball->SetPosition({0, 0.99f, 0});
    ball->SetVelocity({0, 0, 0});
    ball->useGravity = true;
    for (int i = 0; i < 4; ++i) world.Step(0.02f);
    ball->SetPosition({0, 10, 0});
    ball->SetVelocity({0, 0, 0});
    ball->useGravity = false;
    world.Step(0.02f);
    world.Step(0.02f);
  };
  touchDownAndLeave();
  // Guards the lines below: front, back and the range between them need at least two entries, and
  // the third proves that a stay came too.
  ASSERT_GE(g_calls.entries.size(), 3u);
  EXPECT_EQ(g_calls.entries.front(), "enter");
  EXPECT_EQ(g_calls.entries.back(), "exit");
  const std::vector<std::string> between(g_calls.entries.begin() + 1, g_calls.entries.end() - 1);
  // The number of stays depends on the physics, so the expected list takes its length from the
  // actual one and only the content is checked.
  EXPECT_EQ(between, std::vector<std::string>(between.size(), "stay")) << "the contact lasted while it rested";

  g_calls.Clear();
  contacts->Activate(false);
  touchDownAndLeave();
  EXPECT_TRUE(g_calls.entries.empty());
}

TEST_F(InvokerDrivenTest, AutomaticInvokeFiresAtCreationAndFirstFrameButNotOnEnableByItself) {
  game::AutomaticInvoke* automatic = nullptr;
  Load([&](World& w) {
    automatic = w.CreateGameObject("Auto")->AddComponent<game::AutomaticInvoke>();
    // Set after AddComponent and still in time for the awake call, because in a scene load the
    // hooks run only after the build callback has returned.
    automatic->onAwake = engine::Ref<InvokerComponent>(Event(w, "awake"));
    automatic->onStart = engine::Ref<InvokerComponent>(Event(w, "start"));
    automatic->onEnabled = engine::Ref<InvokerComponent>(Event(w, "enabled"));
    automatic->onDisabled = engine::Ref<InvokerComponent>(Event(w, "disabled"));
  });
  EXPECT_EQ(g_calls.entries, std::vector<std::string>{"awake"});
  world.Step(0.02f);
  // Switching the object off and on fires neither onDisabled nor onEnabled; only the direct calls
  // further down do. The start event does not come a second time either.
  automatic->gameObject()->SetActive(false);
  automatic->gameObject()->SetActive(true);
  world.Step(0.02f);
  EXPECT_EQ(g_calls.entries, (std::vector<std::string>{"awake", "start"}));
  automatic->OnDisabled();
  automatic->OnEnabled();
  EXPECT_EQ(g_calls.entries, (std::vector<std::string>{"awake", "start", "disabled", "enabled"}));
}

TEST_F(InvokerDrivenTest, InvokeOnStartFiresInTheFirstFrameAndActivateScriptEnables) {
  game::ActivateScript* activate = nullptr;
  Load([&](World& w) {
    w.CreateGameObject("Starter")->AddComponent<game::InvokeOnStart>()->startInvoker =
        engine::Ref<InvokerComponent>(Event(w, "first frame"));
    // Has no invoker set, so its first frame must pass without a call and without failing.
    w.CreateGameObject("Empty")->AddComponent<game::InvokeOnStart>();
    activate = w.CreateGameObject("Activator")->AddComponent<game::ActivateScript>();
  });
  EXPECT_TRUE(g_calls.entries.empty());
  world.Step(0.02f);
  EXPECT_EQ(g_calls.entries, std::vector<std::string>{"first frame"});
  target->SetEnabled(false);
  activate->ActivateAttachedScript();  // nothing set: nothing happens
  // The target was disabled above, and the call with an empty reference left it so; now the same
  // call has something to enable.
  activate->activateMe = engine::Ref<engine::Behaviour>(target);
  activate->ActivateAttachedScript();
  EXPECT_TRUE(target->enabled());
}

}  // namespace
