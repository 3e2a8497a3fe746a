/*
 * Checks how a button turns touches and keys into sounds and events, and how it shares a touch
 * with the element behind it. Touches are queued for a frame, the frame runs, and the element
 * under the touch passes its messages on to the button. Two shared logs record the outcome:
 * Messages() holds what elements received and Notes() holds the button's events. Both outlive a
 * single test, so the fixture empties them, and longer tests empty them again between steps.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input_system.h"
#include "tests/ui/elements/touch_fixture.h"
#include "tests/ui/note_recorder.h"
#include "ui/controls/ui_block_input.h"
#include "ui/controls/ui_button.h"

namespace {

using engine::TouchPhase;
using engine::Vector3;
using State = game::UIElement::UIElementState;
using ui_testing::Messages;
using ui_testing::Notes;

// A button in the middle of the screen with its sounds and an audio source, every event noted by
// its name, and behind it a larger "Scroller" element that records what it receives.
struct ButtonFixture : ui_testing::TouchFixture {
  ButtonFixture() {
    ui_testing::NoteRecorder::Register();
    Notes().Clear();
    world.BeginBuild();
    // The larger element lies at depth 12 and the button at depth 10, so the button gets a touch
    // at the centre first and the scroller can receive it just when the button gives it up.
    scroller = MakeElement("Scroller", {0.0f, 0.0f, 12.0f}, {8.0f, 8.0f, 0.2f});
    element = MakeElement("Button", {0.0f, 0.0f, 10.0f});
    engine::GameObject* object = element->gameObject();
    source = object->AddComponent<engine::AudioSource>();
    // Keeps the source quiet at start, so that what Sounds() lists comes from the button.
    source->playOnAwake = false;
    object->AddComponent<ui_testing::NoteRecorder>();
    button = object->AddComponent<game::UIButton>();
    button->onDownSound = engine::AudioClip::Create(world, "Down", 0.5f);
    button->onUpSound = engine::AudioClip::Create(world, "Up", 0.5f);
    button->onTappedSound = engine::AudioClip::Create(world, "Tapped", 0.5f);
    button->onHoverSound = engine::AudioClip::Create(world, "Hover", 0.5f);
    for (game::Invoker* event : {&button->onDownEvent, &button->onUpEvent, &button->onTappedEvent,
                                 &button->onCanceledEvent, &button->onMovedEvent, &button->onStationaryEvent,
                                 &button->onHoverBeginEvent, &button->onHoverEndEvent}) {
      // Each event's listener notes the event's own name, so a wrongly wired event shows up as a
      // wrong entry in Notes().
      event->listeners.push_back(ui_testing::NoteListener(object, event->name));
    }
    world.EndBuild();
    Frames(1);
    // Emptied after the first frame, so that messages from start-up don't count as part of a test.
    Messages().Clear();
  }

  // The list grows over the test and is not cleared between frames, so later checks include the
  // earlier sounds.
  [[nodiscard]] std::vector<std::string> Sounds() const {
    std::vector<std::string> names;
    for (const auto& shot : source->oneShots()) names.push_back(shot.clip->name());
    return names;
  }

  // The button's world position as a screen point, which is what touches are given in.
  [[nodiscard]] Vector3 Centre() const { return ScreenOf({0.0f, 0.0f, 10.0f}); }

  game::UIElement* scroller = nullptr;
  game::UIElement* element = nullptr;
  game::UIButton* button = nullptr;
  engine::AudioSource* source = nullptr;
};

using UIButtonTest = ButtonFixture;

TEST_F(UIButtonTest, ATapPlaysItsSoundsAndFiresDownUpAndTapped) {
  Touch(1, TouchPhase::Began, Centre());
  Frames(1);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Down"});
  EXPECT_EQ(button->firstTouchPosition, Centre());
  Touch(1, TouchPhase::Ended, Centre(), true);
  Frames(1);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"Down", "Up", "Tapped"}));
  // The release frame alone brings three events, in this order: up, tapped, then the end of the
  // hover.
  EXPECT_EQ(Notes().entries, (std::vector<std::string>{"On Down Event", "On Up Event", "On Tapped Event",
                                                       "On Hover End Event"}));
}

struct DragCase {
  const char* label;
  float pixels;
  bool handsOver;
};

std::ostream& operator<<(std::ostream& out, const DragCase& c) { return out << c.label; }

// The two rows sit on either side of the limit: a move of exactly 10 pixels still belongs to the
// button, 10.5 does not. The comparison is therefore strict.
const DragCase kDrags[] = {{"ExactlyTheThresholdKeepsTheTouch", 10.0f, false},
                           {"PastTheThresholdHandsItToTheElementBehind", 10.5f, true}};

struct UIButtonDragTest : ButtonFixture, testing::WithParamInterface<DragCase> {};

TEST_P(UIButtonDragTest, AMovedTouchIsGivenUpOnlyPastTheThreshold) {
  const DragCase& c = GetParam();
  // Switches on the giving up of moved touches, which both rows need: the first shows that the
  // setting alone does not lose the touch.
  button->ignoreInputOnMove = true;
  const Vector3 moved = Centre() + Vector3(c.pixels, 0.0f, 0.0f);
  Touch(1, TouchPhase::Began, Centre());
  Frames(1);
  // The down frame has its own entries. Emptying both logs here leaves just what the move causes.
  Messages().Clear();
  Notes().Clear();
  auto record = Touch(1, TouchPhase::Moved, moved);
  Frames(1);
  auto* behind = scroller->GetComponent<ui_testing::ElementRecorder>();
  if (c.handsOver) {
    // The button sees the move first, then the scroller gets the same touch as a fresh press
    // without waiting for another frame.
    EXPECT_EQ(Messages().entries, (std::vector<std::string>{"Button:Moved", "Scroller:Down"})) << "in the same frame";
    EXPECT_EQ(behind->lastPhase, TouchPhase::Began) << "offered as a new touch";
    // While the touch it gave away is still down, the button's object sits on the disabled layer
    // and its element is back to normal, so it no longer counts as pressed.
    EXPECT_EQ(element->gameObject()->layer(), ui_testing::kDisabledLayer);
    EXPECT_EQ(element->State(), State::Normal);
  } else {
    EXPECT_EQ(Messages().entries, std::vector<std::string>{"Button:Moved"});
    EXPECT_EQ(element->State(), State::Active);
  }
  // True in both rows: the touch is claimed either by the button or by the scroller that took it
  // over.
  EXPECT_TRUE(record->processed);
  EXPECT_EQ(Notes().entries, std::vector<std::string>{"On Moved Event"});

  Messages().Clear();
  Notes().Clear();
  Touch(1, TouchPhase::Ended, moved, true);
  Frames(1);
  if (c.handsOver) {
    EXPECT_TRUE(Notes().entries.empty()) << "neither up nor tapped for a touch it gave away";
    // The scroller completes the tap in place of the button, because it was given the press from
    // its beginning.
    EXPECT_EQ(Messages().entries, (std::vector<std::string>{"Scroller:Up", "Scroller:Tapped", "Scroller:HoverEnd"}));
  } else {
    EXPECT_EQ(Notes().entries, (std::vector<std::string>{"On Up Event", "On Tapped Event", "On Hover End Event"}));
  }
  // The layer is checked one frame after the release, when the touch is gone. In the row that
  // keeps the touch it simply has to be unchanged.
  Frames(1);
  EXPECT_EQ(element->gameObject()->layer(), ui_testing::kUILayer) << "back on its layer once no touch is down";
}

INSTANTIATE_TEST_SUITE_P(Drags, UIButtonDragTest, testing::ValuesIn(kDrags),
                         [](const testing::TestParamInfo<DragCase>& info) { return info.param.label; });

// Three held frames give three down events, unlike a touch, which gives one. The release gives a
// single up event, and the further idle frame shows that it is not repeated.
TEST_F(UIButtonTest, AHeldAxisPressesEveryFrameAndReleasesOnce) {
  button->enableKeyAxes = true;
  button->accessName = "Jump";
  auto& host = world.GetOrAddSystem<engine::InputSystem>();
  host.PressKey(engine::KeyCode::Space);
  Frames(3);
  host.ReleaseKey(engine::KeyCode::Space);
  Frames(2);
  EXPECT_EQ(Notes().entries, (std::vector<std::string>{"On Down Event", "On Down Event", "On Down Event",
                                                       "On Up Event"}));
  EXPECT_FALSE(button->accessWasOn);
  EXPECT_EQ(element->State(), State::Normal) << "key access leaves the element alone";
}

TEST_F(UIButtonTest, TheAccessKeyPlaysTheDownAndUpSounds) {
  button->enableKeyCode = true;
  button->keyCode = engine::KeyCode::Return;
  auto& host = world.GetOrAddSystem<engine::InputSystem>();
  host.PressKey(engine::KeyCode::Return);
  Frames(1);
  host.ReleaseKey(engine::KeyCode::Return);
  Frames(1);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"Down", "Up"}));
  // Key access stops at down and up: no tapped event follows, and the tapped sound stays out of
  // the list too.
  EXPECT_EQ(Notes().entries, (std::vector<std::string>{"On Down Event", "On Up Event"}));
}

// Disabling the button silences its events and sounds but leaves the element working. The touch is
// still marked as processed and so is not free for others.
TEST_F(UIButtonTest, ADisabledButtonIgnoresTouchesWhileItsElementStillClaimsThem) {
  button->SetEnabled(false);
  auto down = Touch(1, TouchPhase::Began, Centre());
  Frames(1);
  EXPECT_EQ(element->State(), State::Active);
  EXPECT_TRUE(down->processed);
  Touch(1, TouchPhase::Ended, Centre(), true);
  Frames(1);
  EXPECT_TRUE(Notes().entries.empty());
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(UIButtonTest, TheHoverBeginOfAChildElementFiresWithoutSound) {
  // Called directly with another element as the source. The event still fires for it, while the
  // hover sound stays silent although one is set.
  button->OnInputHoverBegin(scroller);
  EXPECT_EQ(Notes().entries, std::vector<std::string>{"On Hover Begin Event"});
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(UIButtonTest, AnInputBlockerClaimsAllButTheDownFrameOfANonBlockingElement) {
  // With the scroller inactive nothing behind the button can claim the touch, so `processed`
  // reflects just the element and the blocker.
  scroller->gameObject()->SetActive(false);
  // The element no longer claims touches, which leaves the first frame unprocessed. The later
  // stationary and ended frames are claimed by the blocker alone.
  element->blockInput = false;
  element->gameObject()->AddComponent<game::UIBlockInput>();
  auto down = Touch(1, TouchPhase::Began, Centre());
  Frames(1);
  EXPECT_FALSE(down->processed) << "the element's own rule decides the down frame";
  auto still = Touch(1, TouchPhase::Stationary, Centre());
  Frames(1);
  EXPECT_TRUE(still->processed);
  auto up = Touch(1, TouchPhase::Ended, Centre(), true);
  Frames(1);
  EXPECT_TRUE(up->processed);
}

}  // namespace
