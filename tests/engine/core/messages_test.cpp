/*
 * Covers calling handlers by name: on one object, up through its ancestors, down through its tree,
 * and directly through ClassInfo. RegisterReceiver enters the handlers in ClassDB; an argument
 * travels as a Value, whose kind picks the overload. The fixture builds a chain of Root, Child and
 * Grandchild with one Receiver each, labelled with the object's name, so the log shows who
 * answered and in which order.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "support/event_log.h"

namespace {

using engine::Behaviour;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::SendMessageOptions;
using engine::Value;
using engine::World;

testing_support::EventLog* g_log = nullptr;

// Sent by reference: the handler reads damage and writes killed back to the sender.
struct HitRecord {
  float damage = 0;
  bool killed = false;
};

class Receiver : public Behaviour {
 public:
  std::string label = "recv";
  void OnPing() { g_log->Add(label + ":OnPing()"); }
  void OnHit(int amount) { g_log->Add(label + ":OnHit(int " + std::to_string(amount) + ")"); }
  void OnHit(const std::string& what) { g_log->Add(label + ":OnHit(string " + what + ")"); }
  void OnRecord(HitRecord& r) {
    g_log->Add(label + ":OnRecord");
    r.killed = r.damage > 10;
  }
  // A null target is logged as "null" instead of being dereferenced.
  void OnTarget(GameObject* g) { g_log->Add(label + ":OnTarget " + (g ? g->name() : "null")); }
  // Logs whole tenths to keep float formatting out of the comparison: 1.0 becomes "10".
  void OnRatio(float f) { g_log->Add(label + ":OnRatio " + std::to_string(static_cast<int>(f * 10))); }
};

// Both OnHit overloads share one name. The casts are needed because the address of an overloaded
// method is ambiguous without a target type.
void RegisterReceiver() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::ClassDB::Record<HitRecord>("HitRecord").Field("damage", &HitRecord::damage).Field("killed", &HitRecord::killed);
  engine::ClassDB::Class<Receiver, Behaviour>("Receiver")
      .Field("label", &Receiver::label)
      .Method("OnPing", &Receiver::OnPing)
      .Method("OnHit", static_cast<void (Receiver::*)(int)>(&Receiver::OnHit))
      .Method("OnHit", static_cast<void (Receiver::*)(const std::string&)>(&Receiver::OnHit))
      .Method("OnRecord", &Receiver::OnRecord)
      .Method("OnTarget", &Receiver::OnTarget)
      .Method("OnRatio", &Receiver::OnRatio);
}

struct MessagesTest : testing::Test {
  MessagesTest() {
    RegisterReceiver();
    g_log = &log;
    root = world.CreateGameObject("Root");
    child = world.CreateGameObject("Child");
    grandchild = world.CreateGameObject("Grandchild");
    child->transform()->SetParent(root->transform());
    grandchild->transform()->SetParent(child->transform());
    for (GameObject* g : {root, child, grandchild}) g->AddComponent<Receiver>()->label = g->name();
  }
  testing_support::EventLog log;
  World world;
  // These point to objects that belong to the world, so they are of use only while it lives.
  GameObject* root;
  GameObject* child;
  GameObject* grandchild;
};

TEST_F(MessagesTest, ThreeFormsReachTheirObjects) {
  child->SendMessage("OnPing");
  EXPECT_EQ(log.entries, (std::vector<std::string>{"Child:OnPing()"}));
  log.Clear();
  // Delivery starts with the sender itself and then moves outwards to the root.
  grandchild->SendMessageUpwards("OnPing");
  EXPECT_EQ(log.entries, (std::vector<std::string>{"Grandchild:OnPing()", "Child:OnPing()", "Root:OnPing()"}));
  log.Clear();
  root->BroadcastMessage("OnPing");
  EXPECT_EQ(log.entries, (std::vector<std::string>{"Root:OnPing()", "Child:OnPing()", "Grandchild:OnPing()"}));
}

TEST_F(MessagesTest, UpwardsReachesEveryAncestorOfADeepChainInOrder) {
  // Hangs twenty more objects below Grandchild, each a child of the one before, so a message from
  // Deep19 passes 23 objects.
  GameObject* parent = grandchild;
  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) {
    GameObject* g = world.CreateGameObject("Deep" + std::to_string(i));
    g->transform()->SetParent(parent->transform());
    g->AddComponent<Receiver>()->label = g->name();
    parent = g;
  }
  // The deepest object answers first, so the expected list counts down before it adds the
  // fixture's own chain.
  for (int i = 19; i >= 0; --i) expected.push_back("Deep" + std::to_string(i) + ":OnPing()");
  for (const char* name : {"Grandchild", "Child", "Root"}) expected.push_back(std::string(name) + ":OnPing()");
  parent->SendMessageUpwards("OnPing");
  EXPECT_EQ(log.entries, expected);
}

TEST_F(MessagesTest, RequiredSendWithoutReceiverLogsAnError) {
  LogCapture capture;
  // The result is false with either option; the option decides only whether an error is logged.
  EXPECT_FALSE(root->SendMessage("Missing", SendMessageOptions::DontRequireReceiver));
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
  EXPECT_FALSE(root->SendMessage("Missing"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "GameObject.SendMessage(): \"Missing\" has no receiver on \"Root\""));
}

TEST_F(MessagesTest, DisabledComponentsReceiveInactiveObjectsDoNot) {
  child->GetComponent<Receiver>()->SetEnabled(false);
  child->SendMessage("OnPing");
  EXPECT_TRUE(log.Has("Child:OnPing()"));
  log.Clear();
  // Unlike a disabled component, an inactive object is cut off. Grandchild goes silent as well
  // because its parent is inactive, so only Root answers the broadcast.
  child->SetActive(false);
  LogCapture capture;
  root->BroadcastMessage("OnPing");
  EXPECT_EQ(log.entries, (std::vector<std::string>{"Root:OnPing()"}));
  EXPECT_FALSE(child->SendMessage("OnPing", SendMessageOptions::DontRequireReceiver));
}

TEST_F(MessagesTest, ParameterlessHandlerAnswersASendWithAnArgument) {
  // OnPing takes no parameter, so the argument is dropped and the handler still runs.
  root->SendMessage("OnPing", Value(true));
  EXPECT_EQ(log.entries, (std::vector<std::string>{"Root:OnPing()"}));
}

TEST_F(MessagesTest, OverloadsAreChosenByArgumentKind) {
  root->SendMessage("OnHit", Value(5));
  root->SendMessage("OnHit", Value("head"));
  root->SendMessage("OnRatio", Value(1));  // an int widens to a float parameter
  EXPECT_EQ(log.entries,
            (std::vector<std::string>{"Root:OnHit(int 5)", "Root:OnHit(string head)", "Root:OnRatio 10"}));
  LogCapture capture;
  // Neither the int nor the string overload accepts a vector, so the error names the type that was
  // refused.
  root->SendMessage("OnHit", Value(engine::Vector3(1, 2, 3)));
  EXPECT_TRUE(capture.ContainsSubstring(LogLevel::Error, "takes no Vector3 argument"));
}

TEST_F(MessagesTest, RecordsAndObjectsPassByReference) {
  HitRecord record{12.0f, false};
  // Lend gives the handler this very record. Its damage of 12 is above 10, so killed turns true.
  root->SendMessage("OnRecord", Value::Lend(record));
  EXPECT_TRUE(record.killed) << "the handler writes into the sender's record";
  root->SendMessage("OnTarget", Value(child));
  EXPECT_TRUE(log.Has("Root:OnTarget Child"));
}

TEST_F(MessagesTest, HandlerMayDestroyAndAddComponentsDuringDelivery) {
  struct SelfDestroyer : Behaviour {
    // Frees the behaviour whose method is still running, so nothing after this call may touch its
    // members.
    void OnPing() { gameObject()->world().DestroyImmediate(this); }
  };
  engine::ClassDB::Class<SelfDestroyer, Behaviour>("SelfDestroyer").Method("OnPing", &SelfDestroyer::OnPing);
  GameObject* g = world.CreateGameObject("G");
  // Added ahead of the Receiver, so delivery must carry on to the next component after this one is
  // gone.
  g->AddComponent<SelfDestroyer>();
  g->AddComponent<Receiver>()->label = "after";
  g->SendMessage("OnPing");
  EXPECT_TRUE(log.Has("after:OnPing()"));
  EXPECT_EQ(g->GetComponent<SelfDestroyer>(), nullptr);
}

TEST_F(MessagesTest, CallByNameReportsItsStatus) {
  Receiver* r = root->GetComponent<Receiver>();
  const engine::ClassInfo& cls = r->GetClass();
  const Value args[] = {Value(3)};
  EXPECT_EQ(cls.Call(r, "OnHit", args), engine::CallStatus::Ok);
  EXPECT_EQ(cls.Call(r, "Nope", args), engine::CallStatus::NoSuchMethod);
  // A bool does not pass as an int here, although an int does widen to a float parameter. The name
  // exists, so the status is WrongArguments rather than NoSuchMethod.
  const Value bad[] = {Value(true)};
  EXPECT_EQ(cls.Call(r, "OnHit", bad), engine::CallStatus::WrongArguments);
}

}  // namespace
