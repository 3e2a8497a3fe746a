/*
 * Runs a sequence of three popups through a show-once spawner and checks when each appears, where
 * it is placed and when the start and finish events fire. The fixture builds one object carrying
 * the spawner, the sequence and a recorder that notes each event as text. The tests then end the
 * current popup in different ways and step frames to see the next one take its place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "levels/level_objects/spawn_object.h"
#include "framework/invoker/invoker_component.h"
#include "tests/ui/note_recorder.h"
#include "tests/ui/popups/popup_fixture.h"
#include "ui/popups/popup_sequence.h"
#include "ui/popups/show_once_popup_spawner.h"

namespace {

using game::PopupSequence;

struct PopupSequenceTest : popup_testing::PopupWorld {
  PopupSequenceTest() {
    for (const char* tag : {"NodeA", "NodeB", "NodeC"}) {
      engine::GameObject* node = world->CreateGameObject(tag);
      node->SetTag(tag);
      // The x position is the node's index, 0, 1 or 2, so a popup's position tells which node it
      // was spawned at.
      node->transform()->SetPosition({static_cast<float>(nodes.size()), 0.0f, 0.0f});
      nodes.push_back(node);
    }
    engine::LogCapture quiet;  // no registry here: the spawner's warning is expected
    world->BeginBuild();
    engine::GameObject* object = world->CreateGameObject("Tutorial");
    auto* spawnObject = object->AddComponent<game::SpawnObject>();
    // Keeps the spawn object from spawning by itself; popups come only when the sequence asks for
    // them.
    spawnObject->spawnOn = game::SpawnObject::SpawnOn::CustomEvent;
    spawner = object->AddComponent<game::ShowOncePopupSpawner>();
    spawner->spawnObject = spawnObject;
    sequence = object->AddComponent<PopupSequence>();
    sequence->popupSpawner = spawner;
    sequence->sequenceStartDelay = 0.5f;
    for (const char* name : {"First", "Second", "Third"})
      sequence->popupSequence.emplace_back(world->CreateAssetObject(name));
    sequence->spawnNodes = {"NodeA", "NodeB", "NodeC"};
    ui_testing::NoteRecorder::Register();
    // The notes are reached through a free function rather than the fixture, so entries from an
    // earlier test are cleared first.
    ui_testing::Notes().Clear();
    object->AddComponent<ui_testing::NoteRecorder>();
    sequence->onSequenceStart = Event(object, "started");
    sequence->onSequenceFinished = Event(object, "finished");
    world->EndBuild();
    Frames(1);
  }

  // An event on `object` that notes `text` through the object's NoteRecorder.
  static game::InvokerComponent* Event(engine::GameObject* object, const std::string& text) {
    auto* invoker = object->AddComponent<game::InvokerComponent>();
    invoker->invoker.listeners.push_back(ui_testing::NoteListener(object, text));
    return invoker;
  }
  // Null until the first popup has spawned, so the tests check it before using the popup.
  engine::GameObject* Current() const { return sequence->currentPopup.Get(); }
  static std::vector<std::string> Events() { return ui_testing::Notes().entries; }

  std::vector<engine::GameObject*> nodes;
  game::ShowOncePopupSpawner* spawner = nullptr;
  PopupSequence* sequence = nullptr;
};

// The three popups leave in three different ways: deactivated, moved to the disabled layer and
// destroyed. Each has to count as gone.
TEST_F(PopupSequenceTest, EachPopupFollowsInTheFrameAfterThePreviousGoes) {
  sequence->StartSequence();
  Seconds(0.4375f);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(Events(), std::vector<std::string>{}) << "the start event waits for the start delay";
  // Brings the time from 0.4375 s to the 0.5 s start delay, where the event and the first popup
  // come together.
  Frames(2);
  ASSERT_NE(Current(), nullptr);
  // Compares only the start of the name, because a spawned copy's name may carry a suffix after
  // the template's.
  EXPECT_EQ(Current()->name().rfind("First", 0), 0u);
  EXPECT_EQ(Events(), std::vector<std::string>{"started"});
  EXPECT_EQ(Current()->transform()->position().x, 0.0f);

  engine::GameObject* first = Current();
  Frames(3);
  EXPECT_EQ(Current(), first) << "waits while the popup shows";
  first->SetActive(false);
  Frames(1);
  ASSERT_NE(Current(), first);
  EXPECT_EQ(Current()->name().rfind("Second", 0), 0u);
  EXPECT_EQ(Current()->transform()->position().x, 1.0f);

  Frames(1);
  Current()->SetLayer(popup_testing::kDisabledLayer);  // moved out of sight counts as gone
  Frames(1);
  EXPECT_EQ(Current()->name().rfind("Third", 0), 0u);

  Frames(1);
  EXPECT_EQ(Events(), std::vector<std::string>{"started"}) << "not finished while the last popup shows";
  world->Destroy(Current());
  Frames(2);
  EXPECT_FALSE(sequence->enabled()) << "finished after the last popup";
  // The index ends past the three popups rather than on the last one.
  EXPECT_EQ(sequence->nextIndex, 4);
  EXPECT_EQ(Events(), (std::vector<std::string>{"started", "finished"}));
}

TEST_F(PopupSequenceTest, AShortSpawnNodeListAndAPopupThatNeverSpawnsDoNotStopTheSequence) {
  sequence->spawnNodes = {"NodeA"};
  sequence->popupSequence[1] = nullptr;  // spawns nothing
  engine::LogCapture log;
  sequence->StartSequence();
  Seconds(0.5625f);
  ASSERT_NE(Current(), nullptr);
  Current()->SetActive(false);
  // Enough frames to step over the empty second entry, so the popup found next is the third.
  Frames(3);
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->name().rfind("Third", 0), 0u);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "no spawn node for popup 2"));
}

}  // namespace
