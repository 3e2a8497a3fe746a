/*
 * Checks that a set-piece trigger keeps its pieces inactive until it fires, then activates them
 * and starts their scripts. The fixture builds one scene with a trigger volume and two pieces,
 * each with a counter on itself and another on a child, so a test can tell the start the trigger
 * sends from the one the engine gives in the first frame. Tests fire the trigger by a direct call
 * or by moving a body into its volume, step the world and compare the counts.
 */
#include "levels/effects/set_piece_trigger.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "framework/game_types.h"

namespace {

using engine::GameObject;
using game::SetPieceTrigger;

// A set piece's scripted part: counts its creation and its first-frame set-ups.
class SetUpCounter final : public engine::Behaviour {
 public:
  int awakes = 0;
  int starts = 0;
  void Awake() override { ++awakes; }
  void Start() override { ++starts; }
};

struct SetPieceTriggerTest : testing::Test {
  SetPieceTriggerTest() {
    game::RegisterGameTypes();
    // A function-local static runs the registration once per process, although the fixture is
    // constructed anew for every test.
    static const bool registered = [] {
      engine::ClassDB::Class<SetUpCounter, engine::Behaviour>("SetPieceTestSetUpCounter");
      return true;
    }();
    (void)registered;
  }

  // The trigger and two set pieces, each scripted on its own object and on a child, built as
  // one scene: the pieces are active in the scene data.
  void Build(bool disableOnTrigger) {
    world.BeginBuild();
    GameObject* triggerObject = world.CreateGameObject("SetPieceTrigger");
    triggerObject->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    triggerObject->AddComponent<engine::BoxCollider>()->isTrigger = true;
    trigger = triggerObject->AddComponent<SetPieceTrigger>();
    trigger->disableOnTrigger = disableOnTrigger;
    for (int i = 0; i < 2; ++i) {
      pieces[i] = world.CreateGameObject(i == 0 ? "Boulder" : "Bridge");
      counters[i] = pieces[i]->AddComponent<SetUpCounter>();
      GameObject* part = world.CreateGameObject("Rope");
      part->transform()->SetParent(pieces[i]->transform());
      childCounters[i] = part->AddComponent<SetUpCounter>();
      trigger->setPieces.emplace_back(pieces[i]);
    }
    world.EndBuild();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(0.1f);
  }

  engine::World world;
  SetPieceTrigger* trigger = nullptr;
  GameObject* pieces[2] = {};
  SetUpCounter* counters[2] = {};
  SetUpCounter* childCounters[2] = {};
};

TEST_F(SetPieceTriggerTest, PiecesStayHiddenUntilTriggeredThenSetUpExactlyOnce) {
  Build(true);
  // Three frames are ample for an active piece to start, so zero starts shows that the trigger hid
  // the pieces before their first frame.
  Frames(3);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(pieces[i]->activeSelf());
    EXPECT_EQ(counters[i]->starts, 0);
  }
  trigger->Trigger();
  // No frame runs between Trigger() and these checks: the piece's own start happens inside the
  // call, while the child still waits for the engine.
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(childCounters[i]->gameObject()->activeInHierarchy());
    EXPECT_EQ(counters[i]->awakes, 1);
    EXPECT_EQ(counters[i]->starts, 1) << "the \"Start\" of the trigger reaches the piece's own components";
    EXPECT_EQ(childCounters[i]->starts, 0) << "its descendants start in their first frame";
  }
  Frames(3);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(counters[i]->starts, 1) << "the engine's first frame was that \"Start\"";
    EXPECT_EQ(childCounters[i]->starts, 1);
  }
  EXPECT_FALSE(trigger->enabled());
  trigger->Trigger();
  Frames(1);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(counters[i]->starts, 1) << "shown once";
}

TEST_F(SetPieceTriggerTest, AReusableTriggerStartsItsPiecesAgain) {
  Build(false);
  trigger->Trigger();
  Frames(1);
  // The frame before this call lets the children start. The second call then starts only the
  // pieces' own components again, which gives 2 starts on the piece and 1 on the child.
  trigger->Trigger();
  EXPECT_TRUE(trigger->enabled());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(counters[i]->starts, 2);
    EXPECT_EQ(childCounters[i]->starts, 1);
  }
}

TEST_F(SetPieceTriggerTest, ABodyEnteringTheVolumeTriggersIt) {
  Build(true);
  world.BeginBuild();
  GameObject* hero = world.CreateGameObject("Hero");
  hero->transform()->SetPosition({10.0f, 0.0f, 0.0f});
  hero->AddComponent<engine::SphereCollider>();
  // Kinematic, so only the test's own SetPosition calls move the hero: first ten units away from
  // the trigger, then onto it.
  hero->AddComponent<engine::Rigidbody>()->isKinematic = true;
  world.EndBuild();
  Frames(2);
  ASSERT_FALSE(pieces[0]->activeSelf());
  hero->transform()->SetPosition({0.0f, 0.0f, 0.0f});
  Frames(2);
  EXPECT_TRUE(pieces[0]->activeSelf());
  EXPECT_TRUE(pieces[1]->activeSelf());
  EXPECT_EQ(counters[0]->starts, 1);
}

}  // namespace
