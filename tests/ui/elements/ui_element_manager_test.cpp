/*
 * Plays touches through the whole input path and checks which UI messages come out, in what order,
 * and who claims the touch. Touch queues a record, Frames steps the world, the element manager
 * casts from the camera and informs the elements, and their recorders write to the shared Messages
 * log; gameplay then adds a line for a record left unclaimed. Because the log is shared and keeps
 * growing, tests clear it just before the frame they judge. Table-driven tests cover scripts,
 * priorities, buffers and children, and single tests cover transitions, disabling, flushing,
 * lookup and the mouse.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "tests/ui/elements/touch_fixture.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace {

using engine::TouchPhase;
using engine::Vector3;
using State = game::UIElement::UIElementState;
using ui_testing::Messages;
using ui_testing::TouchFixture;

// Where a touch is: over the blocking "Button" in the middle, over the blocking "Other" to the
// right, over the non-blocking "Front" standing before the blocking "Back" to the left, or over
// nothing.
enum class At { Button, Other, Stack, Off };

// One touch record for one frame; a finger that stays down needs a new one in each frame.
struct TouchSpec {
  int id;
  TouchPhase phase;
  At at;
  // A lift marked as a tap brings Tapped straight after Up; without the mark Up is followed by
  // HoverEnd.
  bool wasTap = false;
};

struct FrameSpec {
  std::vector<TouchSpec> touches;
  std::vector<std::string> messages;  // in order, across elements and gameplay
  std::vector<bool> claims;           // one per touch
};

struct ScriptCase {
  const char* label;
  std::vector<FrameSpec> frames;
  // Compared once, after the last frame of the script.
  std::vector<std::pair<std::string, State>> finalStates;
  bool multiTouchUI = false;
};

std::ostream& operator<<(std::ostream& out, const ScriptCase& c) { return out << c.label; }

// Two rules show up across the scripts. A followed element keeps its claim when the finger slides
// off: it gets Canceled and HoverEnd, yet still Moved, and a new HoverBegin and Down on return.
// Without multi-touch, a second finger leaves both records to gameplay, but the first element
// stays followed, so a lone lift later still gives it Up.
const ScriptCase kScripts[] = {
    {"ATapOnABlockingButtonNeverReachesGameplay",
     {{{{1, TouchPhase::Began, At::Button}}, {"Button:Down"}, {true}},
      {{{1, TouchPhase::Ended, At::Button, true}}, {"Button:Up", "Button:Tapped", "Button:HoverEnd"}, {true}},
      {{}, {}, {}}},
     {{"Button", State::Normal}}},
    {"SlidingOffAndBackKeepsTheButtonFollowingTheFinger",
     {{{{1, TouchPhase::Began, At::Button}}, {"Button:Down"}, {true}},
      {{{1, TouchPhase::Moved, At::Off}}, {"Button:Canceled", "Button:HoverEnd", "Button:Moved"}, {true}},
      {{{1, TouchPhase::Moved, At::Button}}, {"Button:HoverBegin", "Button:Down", "Button:Moved"}, {true}},
      {{{1, TouchPhase::Ended, At::Off}}, {"Button:Canceled", "Button:HoverEnd"}, {true}}},
     {{"Button", State::Normal}}},
    {"TwoTouchesWithoutMultiTouchReachNoElement",
     {{{{1, TouchPhase::Began, At::Button}}, {"Button:Down"}, {true}},
      {{{1, TouchPhase::Stationary, At::Button}, {2, TouchPhase::Began, At::Other}},
       {"Gameplay:1", "Gameplay:2"},
       {false, false}},
      {{{1, TouchPhase::Ended, At::Button}}, {"Button:Up", "Button:HoverEnd"}, {true}}},
     {{"Button", State::Normal}, {"Other", State::Normal}}},
    {"ATouchWhoseFirstRecordIsNotBeganActivatesNothing",
     {{{{1, TouchPhase::Moved, At::Button}}, {"Gameplay:1"}, {false}},
      {{{1, TouchPhase::Ended, At::Button, true}}, {"Gameplay:1"}, {false}}},
     {{"Button", State::Normal}}},
    {"ANonBlockingElementPassesTheTouchToTheOneBehind",
     {{{{1, TouchPhase::Began, At::Stack}}, {"Front:Down", "Back:Down"}, {true}},
      {{{1, TouchPhase::Ended, At::Stack, true}},
       {"Front:Up", "Front:Tapped", "Back:Up", "Back:Tapped", "Front:HoverEnd", "Back:HoverEnd"},
       {true}}},
     {{"Front", State::Normal}, {"Back", State::Normal}}},
    {"ACancelledTouchReleasesItsElement",
     {{{{1, TouchPhase::Began, At::Button}}, {"Button:Down"}, {true}},
      {{{1, TouchPhase::Canceled, At::Button}}, {"Button:Canceled", "Button:HoverEnd"}, {true}},
      {{{1, TouchPhase::Began, At::Off}}, {"Gameplay:1"}, {false}}},
     {{"Button", State::Normal}}},
    {"MultiTouchUIOffersOneUnclaimedTouchAFrame",
     {{{{1, TouchPhase::Began, At::Button}, {2, TouchPhase::Began, At::Other}}, {"Button:Down", "Gameplay:2"},
       {true, false}},
      {{{1, TouchPhase::Stationary, At::Button}, {2, TouchPhase::Stationary, At::Other}},
       {"Button:Stationary", "Gameplay:2"},
       {true, false}},
      {{{1, TouchPhase::Ended, At::Button}, {2, TouchPhase::Ended, At::Other}},
       {"Button:Up", "Button:HoverEnd", "Gameplay:2"},
       {true, false}}},
     {{"Button", State::Normal}, {"Other", State::Normal}},
     true},
};

// Front stands exactly on the line from the camera to Back, as -2 / 5 equals -4 / 10, so a touch
// aimed at Back's centre passes through Front first. Moving one of them means moving the other in
// proportion.
struct ElementsFixture : TouchFixture {
  ElementsFixture() {
    world.BeginBuild();
    MakeElement("Button", {0.0f, 0.0f, 10.0f});
    MakeElement("Other", {4.0f, 0.0f, 10.0f});
    MakeElement("Back", {-4.0f, 0.0f, 10.0f});
    MakeElement("Front", {-2.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 0.2f})->blockInput = false;
    world.EndBuild();
    // Lets the new elements go through a frame before a touch is queued.
    Frames(1);
  }

  [[nodiscard]] Vector3 Where(At at) const {
    switch (at) {
      case At::Button: return ScreenOf({0.0f, 0.0f, 10.0f});
      case At::Other: return ScreenOf({4.0f, 0.0f, 10.0f});
      case At::Stack: return ScreenOf({-4.0f, 0.0f, 10.0f});
      // The boxes reach at most 1 above the axis, so a point 8 up at the same depth misses them.
      case At::Off: return ScreenOf({0.0f, 8.0f, 10.0f});
    }
    // Reached just for a value outside the enumeration; the switch returns for the four named
    // places.
    return {};
  }
};

struct TouchScriptTest : ElementsFixture, testing::WithParamInterface<ScriptCase> {};

// Each frame queues its records, clears the log, steps once and compares. The records are kept,
// since the claim is written into them during the step.
TEST_P(TouchScriptTest, DeliversMessagesAndClaimsFrameByFrame) {
  const ScriptCase& c = GetParam();
  manager->multiTouchUI = c.multiTouchUI;
  for (std::size_t f = 0; f < c.frames.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    const FrameSpec& frame = c.frames[f];
    std::vector<game::InputDataPtr> records;
    // Queued before the log is cleared, which is fine because a touch is dispatched during the
    // step and not here.
    for (const TouchSpec& t : frame.touches) records.push_back(Touch(t.id, t.phase, Where(t.at), t.wasTap));
    Messages().Clear();
    Frames(1);
    EXPECT_EQ(Messages().entries, frame.messages);
    std::vector<bool> claims;
    for (const auto& r : records) claims.push_back(r->processed);
    EXPECT_EQ(claims, frame.claims);
  }
  for (const auto& [name, state] : c.finalStates) EXPECT_EQ(elements[name]->State(), state) << name;
  // The scripts end with followed touches lifted or cancelled, so an element still listed here was
  // not released.
  EXPECT_TRUE(manager->activeElements().empty());
}

INSTANTIATE_TEST_SUITE_P(Scripts, TouchScriptTest, testing::ValuesIn(kScripts),
                         [](const testing::TestParamInfo<ScriptCase>& info) { return info.param.label; });

using UIElementManagerTest = ElementsFixture;

TEST_F(UIElementManagerTest, TwoTouchesLeaveTheFollowedElementActiveUntilItsFingerComesBackAlone) {
  Touch(1, TouchPhase::Began, Where(At::Button));
  Frames(1);
  Touch(1, TouchPhase::Stationary, Where(At::Button));
  Touch(2, TouchPhase::Began, Where(At::Other));
  Frames(1);
  // The frame with two fingers sent Button nothing, yet it neither left its state nor the list of
  // followed elements.
  EXPECT_EQ(elements["Button"]->State(), State::Active);
  ASSERT_EQ(manager->activeElements().size(), 1u);
  Messages().Clear();
  Touch(1, TouchPhase::Stationary, Where(At::Button));
  Frames(1);
  // Stationary and no second Down: the touch goes on where it was, and gameplay gets no line
  // because the record is claimed.
  EXPECT_EQ(Messages().entries, std::vector<std::string>{"Button:Stationary"});
}

TEST_F(UIElementManagerTest, HitsOnPriorityLayersComeFirst) {
  world.SetLayerName(6, "UIPriority");
  // The camera has to cast on layer 6 as well, or Back could not be hit after its move to that
  // layer.
  manager->inputCameras[0].layers = engine::LayerMask{(1 << ui_testing::kUILayer) | (1 << 6)};
  manager->priorityLayers = {engine::LayerMask{0}, engine::LayerMask{1 << 6}};
  // Built when created, so a fresh manager reads the list.
  EXPECT_EQ(manager->CompareLayerPriority(6, ui_testing::kUILayer), 0) << "not rebuilt after creation";
  // Writes the built list directly, since changing the masks on a living manager has no effect on
  // it.
  manager->layerPriority = {6};
  elements["Back"]->gameObject()->SetLayer(6);
  // With both elements blocking, the first one in order takes the touch alone, so the single
  // message reveals the order.
  elements["Front"]->blockInput = true;
  Touch(1, TouchPhase::Began, Where(At::Stack));
  Messages().Clear();
  Frames(1);
  EXPECT_EQ(Messages().entries, std::vector<std::string>{"Back:Down"}) << "the far hit on a listed layer first";
  // A negative result puts the first layer ahead, a positive one the second; two unlisted layers
  // are equal.
  EXPECT_LT(manager->CompareLayerPriority(6, ui_testing::kUILayer), 0);
  EXPECT_GT(manager->CompareLayerPriority(ui_testing::kUILayer, 6), 0);
  EXPECT_EQ(manager->CompareLayerPriority(1, 2), 0);
}

struct PriorityCase {
  const char* name;
  std::vector<int> masks;
  std::vector<int> expected;
};

std::ostream& operator<<(std::ostream& out, const PriorityCase& c) { return out << c.name; }

// The mask with bits 6 and 7 yields 6 and the next one yields 3. The result keeps the order of the
// masks and is not sorted by layer, and an empty mask leaves no entry.
const PriorityCase kPriorityCases[] = {
    {"NoMasks", {}, {}},
    {"EachMasksLowestLayerInOrder", {(1 << 7) | (1 << 6), 1 << 3}, {6, 3}},
    {"MasksWithoutALayerAreSkipped", {0, 1 << 12, 0}, {12}},
};

struct PriorityListTest : testing::TestWithParam<PriorityCase> {};

// Uses a world of its own, because in the fixture's world a second manager would destroy itself.
TEST_P(PriorityListTest, TheManagerBuildsItsPriorityListFromTheMasksWhenCreated) {
  game::RegisterGameTypes();
  engine::World world;
  world.BeginBuild();
  auto* made = world.CreateGameObject("UI")->AddComponent<game::UIElementManager>();
  // The masks have to be filled in before EndBuild, as the priority list is made from them when
  // the build ends.
  for (int mask : GetParam().masks) made->priorityLayers.push_back(engine::LayerMask{mask});
  world.EndBuild();
  EXPECT_EQ(made->layerPriority, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Masks, PriorityListTest, testing::ValuesIn(kPriorityCases),
                         [](const testing::TestParamInfo<PriorityCase>& info) { return info.param.name; });

struct BufferCase {
  const char* name;
  float buffer;
  std::vector<std::string> messages;
};

std::ostream& operator<<(std::ostream& out, const BufferCase& c) { return out << c.name; }

const BufferCase kBufferCases[] = {
    {"AFingerJustOffTheEdgeStaysWithinTheBuffer", 0.1f, {"Button:Moved"}},
    {"WithoutABufferTheEdgeIsExact", 0.0f, {"Button:Canceled", "Button:HoverEnd", "Button:Moved"}},
};

struct ActiveBufferTest : ElementsFixture, testing::WithParamInterface<BufferCase> {};

// The finger moves to 1.3 at the button's depth, 0.3 past its top edge. With the buffer this still
// counts as being on the button, so nothing but Moved arrives; with a radius of zero the same
// point cancels it. In both cases the element goes on being followed.
TEST_P(ActiveBufferTest, AFollowedElementIsCheckedWithTheBufferRadius) {
  manager->activeElementPhysicsBuffer = GetParam().buffer;
  Touch(1, TouchPhase::Began, Where(At::Button));
  Frames(1);
  // The button's edge is 1 above its centre; a tenth of the viewport height there is over 1.
  Touch(1, TouchPhase::Moved, ScreenOf({0.0f, 1.3f, 10.0f}));
  Messages().Clear();
  Frames(1);
  EXPECT_EQ(Messages().entries, GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(Buffers, ActiveBufferTest, testing::ValuesIn(kBufferCases),
                         [](const testing::TestParamInfo<BufferCase>& info) { return info.param.name; });

struct ChildrenCase {
  const char* name;
  bool activateChildren;
  std::vector<std::string> ontoChild;  // the touch slides from the panel onto the knob
  std::vector<std::string> lifted;     // and is lifted there
};

std::ostream& operator<<(std::ostream& out, const ChildrenCase& c) { return out << c.name; }

// With the flag set, the knob is entered before the panel gets its own Moved, but on the lift the
// panel comes first. Its Up claims the record, which leaves Canceled for the knob instead of an
// Up.
const ChildrenCase kChildrenCases[] = {
    // The blocking panel, updated first, claims the lift with its Up: the knob is cancelled.
    {"AnActivePanelActivatesTheKnobUnderTheTouch",
     true,
     {"Knob:HoverBegin", "Knob:Down", "Panel:Moved"},
     {"Panel:Up", "Knob:Canceled", "Panel:HoverEnd", "Knob:HoverEnd"}},
    {"WithoutTheFlagTheKnobIsLeftAlone", false, {"Panel:Moved"}, {"Panel:Up", "Panel:HoverEnd"}},
};

struct ActiveChildrenTest : TouchFixture, testing::WithParamInterface<ChildrenCase> {};

TEST_P(ActiveChildrenTest, ChildrenComeUnderTheTouchOfTheirActiveParent) {
  world.BeginBuild();
  game::UIElement* panel = MakeElement("Panel", {0.0f, 0.0f, 10.0f}, {6.0f, 2.0f, 0.2f});
  panel->activateChildrenWhileActive = GetParam().activateChildren;
  // The position is in world space although the knob is a child: it is in front of the panel,
  // covering x from 1.5 to 2.5.
  game::UIElement* knob = MakeElement("Knob", {2.0f, 0.0f, 9.0f}, {1.0f, 1.0f, 0.1f}, panel->transform());
  world.EndBuild();
  Frames(1);
  // At x -2 the touch meets the panel, which spans -3 to 3, and stays clear of the knob.
  Touch(1, TouchPhase::Began, ScreenOf({-2.0f, 0.0f, 10.0f}));
  Messages().Clear();
  Frames(1);
  EXPECT_EQ(Messages().entries, std::vector<std::string>{"Panel:Down"});
  // The line through the knob meets the panel at about x 2.2, so the finger is still on the panel
  // while it is over the knob.
  Touch(1, TouchPhase::Moved, ScreenOf({2.0f, 0.0f, 9.0f}));
  Messages().Clear();
  Frames(1);
  EXPECT_EQ(Messages().entries, GetParam().ontoChild);
  EXPECT_EQ(knob->State(), GetParam().activateChildren ? State::Active : State::Normal);
  auto lifted = Touch(1, TouchPhase::Ended, ScreenOf({2.0f, 0.0f, 9.0f}));
  Messages().Clear();
  Frames(1);
  EXPECT_EQ(Messages().entries, GetParam().lifted);
  EXPECT_TRUE(lifted->processed);
  EXPECT_EQ(knob->State(), State::Normal);
  EXPECT_TRUE(manager->activeElements().empty());
}

INSTANTIATE_TEST_SUITE_P(Children, ActiveChildrenTest, testing::ValuesIn(kChildrenCases),
                         [](const testing::TestParamInfo<ChildrenCase>& info) { return info.param.name; });

TEST_F(UIElementManagerTest, ARaycastWithoutAllHitsMeetsOnlyTheNearest) {
  // The cast now stops at Front, which does not block. Back is not met and nobody claims the
  // touch, so gameplay sees it.
  manager->raycastAllOnCheck = false;
  Touch(1, TouchPhase::Began, Where(At::Stack));
  Messages().Clear();
  Frames(1);
  EXPECT_EQ(Messages().entries, (std::vector<std::string>{"Front:Down", "Gameplay:1"}));
}

TEST_F(UIElementManagerTest, AHitWithoutAnElementWarnsAndTheCastGoesOn) {
  engine::GameObject* plain = world.CreateGameObject("Plain");
  // Stands on the axis between the camera and Button at depth 10, so the cast meets this object
  // first.
  plain->transform()->SetPosition({0.0f, 0.0f, 6.0f});
  plain->SetLayer(ui_testing::kUILayer);
  plain->AddComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 0.2f};
  engine::LogCapture capture;
  Touch(1, TouchPhase::Began, Where(At::Button));
  Messages().Clear();
  Frames(1);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                               "Plain has no UIElement. Consider optimising the UI layer masks."));
  EXPECT_EQ(Messages().entries, std::vector<std::string>{"Button:Down"});
}

TEST_F(UIElementManagerTest, NothingIsClaimedDuringATransitionThatRefusesInput) {
  world.BeginBuild();
  engine::GameObject* menuObject = world.CreateGameObject("Menu");
  auto* animation = menuObject->AddComponent<engine::Animation>();
  auto clip = std::make_unique<engine::AnimationClip>("Menu_On");
  // At 0.5 s the clip lasts 16 frames of 1/32 s, so the transition is still running in the frame
  // that judges the touch.
  clip->SetLength(0.5f);
  engine::AnimationClip* on = world.AdoptAsset(std::move(clip));
  // The clip should start through the menu transition and not by itself.
  animation->playAutomatically = false;
  animation->clips = {on};
  auto* menu = menuObject->AddComponent<game::UIMenu>();
  menu->transitions.emplace_back(game::TransitionType::Forward, std::vector<engine::Ref<engine::AnimationClip>>{on},
                                 std::vector<engine::Ref<engine::AnimationClip>>{});
  auto* menus = world.CreateGameObject("Menus")->AddComponent<game::UIMenuManager>();
  menus->menus = {menu};
  world.EndBuild();
  manager->uiMenuManager = menus;
  Frames(1);
  menus->TransitionToMenu("Menu", game::TransitionType::Forward, game::StackOptions::Pop);
  // Stops the test if no transition is refusing input, since the refusal below would then prove
  // nothing.
  ASSERT_TRUE(menus->DontDetectInputBecauseOfTransition());

  auto refused = Touch(1, TouchPhase::Began, Where(At::Button));
  Messages().Clear();
  Frames(1);
  EXPECT_FALSE(refused->processed);
  EXPECT_EQ(Messages().entries, std::vector<std::string>{"Gameplay:1"}) << "gameplay sees the touch";
  // Lifts the refused finger so that it does not count as a second touch later.
  Touch(1, TouchPhase::Ended, Where(At::Button));
  Frames(1);

  // Same menu and same clip; this flag is the one setting that differs between the refused and the
  // accepted touch.
  menu->transitions[0].detectInputOnTransition = true;
  menus->TransitionToMenu("Menu", game::TransitionType::Forward, game::StackOptions::Pop);
  ASSERT_TRUE(menus->Transitioning());
  auto accepted = Touch(2, TouchPhase::Began, Where(At::Button));
  Messages().Clear();
  Frames(1);
  EXPECT_TRUE(accepted->processed) << "this menu accepts touches during its own animation";
  EXPECT_EQ(Messages().entries, std::vector<std::string>{"Button:Down"});
}

TEST_F(UIElementManagerTest, DisablingMovesTheElementAwayAndEnablingRestoresItsLayer) {
  game::UIElement* button = elements["Button"];
  // Repeated calls warn just when debugState is set, so the test goes through both settings.
  button->debugState = false;
  engine::LogCapture capture;
  button->Disable();
  EXPECT_EQ(button->State(), State::Disabled);
  EXPECT_EQ(button->gameObject()->layer(), ui_testing::kDisabledLayer);
  button->Disable();
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u) << "quiet without debugState";
  button->debugState = true;
  button->Disable();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Disabling already disabled UIElement Button."));

  // The object is on layer 9 while the camera casts on layer 5, so the touch finds no button to
  // claim it.
  auto ignored = Touch(1, TouchPhase::Began, Where(At::Button));
  Messages().Clear();
  Frames(1);
  EXPECT_FALSE(ignored->processed);
  Touch(1, TouchPhase::Ended, Where(At::Button));
  Frames(1);

  button->Enable();
  EXPECT_EQ(button->State(), State::Normal);
  EXPECT_EQ(button->gameObject()->layer(), ui_testing::kUILayer);
  button->Enable();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Enabling already enabled UIElement Button."));
}

TEST_F(UIElementManagerTest, WithoutADisabledLayerDisablingOnlyWarns) {
  // An empty mask names no layer to move to. The element then stays Normal on its own layer
  // instead of being half disabled.
  manager->disabledUILayer = engine::LayerMask{0};
  world.SetLayerName(0, "Default");
  engine::LogCapture capture;
  elements["Button"]->Disable();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                               "Disabled UI Layer is set to Default. This should probably be a custom layer."));
  EXPECT_EQ(elements["Button"]->State(), State::Normal);
  EXPECT_EQ(elements["Button"]->gameObject()->layer(), ui_testing::kUILayer);
}

TEST_F(UIElementManagerTest, AnElementDisabledMidDispatchStaysDisabled) {
  // Front's handler disables Back, which the same touch activated and which is updated later in
  // the same frame: the lifted touch must not wake Back on the disabled layer.
  game::UIElement* back = elements["Back"];
  // Runs inside Front's Up, when Back is still waiting for its update in the same dispatch. The
  // check for "Up" leaves the other messages without effect.
  elements["Front"]->GetComponent<ui_testing::ElementRecorder>()->onMessage = [back](const std::string& message) {
    if (message == "Up") back->Disable();
  };
  Touch(1, TouchPhase::Began, Where(At::Stack));
  Frames(1);
  // Both have to be followed beforehand, otherwise Back would have nothing to be woken by.
  ASSERT_EQ(manager->activeElements().size(), 2u);
  Messages().Clear();
  Touch(1, TouchPhase::Ended, Where(At::Stack), true);
  Frames(1);
  // Compared with the same lift in the scripts, Back gets Canceled in place of Up and Tapped, and
  // no HoverEnd.
  EXPECT_EQ(Messages().entries, (std::vector<std::string>{"Front:Up", "Front:Tapped", "Back:Canceled", "Front:HoverEnd"}));
  EXPECT_EQ(back->State(), State::Disabled);
  back->Enable();
  EXPECT_EQ(back->State(), State::Normal);
  EXPECT_EQ(back->gameObject()->layer(), ui_testing::kUILayer);
}

TEST_F(UIElementManagerTest, AHandedOverElementDisabledWhileWaitingComesBackToItsLayer) {
  Touch(1, TouchPhase::Began, Where(At::Button));
  Frames(1);
  game::UIElement* button = elements["Button"];
  // A local copy of the button's last record, which is then handed back as the touch to ignore.
  game::UIElementInputData record = button->LastUIElementInputData();
  // Ignoring a touch uses the disabled layer too, but the state stays Normal; that sets it apart
  // from Disable.
  button->IgnoreInput(&record);
  EXPECT_EQ(button->gameObject()->layer(), ui_testing::kDisabledLayer);
  EXPECT_EQ(button->State(), State::Normal);
  // The button is already on layer 9 here. Taking that as the layer to return to would leave it
  // there after Enable.
  button->Disable();
  Touch(1, TouchPhase::Ended, Where(At::Button));
  // Gives the wait for the lifted finger time to end; its end must not undo the Disable.
  Frames(2);
  EXPECT_EQ(button->gameObject()->layer(), ui_testing::kDisabledLayer) << "still disabled";
  button->Enable();
  EXPECT_EQ(button->gameObject()->layer(), ui_testing::kUILayer) << "not stranded on the disabled layer";
  // The layer number alone does not prove that the button works again, so a new touch has to reach
  // and claim it.
  auto again = Touch(2, TouchPhase::Began, Where(At::Button));
  Frames(1);
  EXPECT_TRUE(again->processed);
  EXPECT_EQ(button->State(), State::Active);
}

TEST_F(UIElementManagerTest, FlushCancelsEveryFollowedElement) {
  Touch(1, TouchPhase::Began, Where(At::Stack));
  Frames(1);
  Messages().Clear();
  // Called outside a frame, so the cancellations arrive at once, in the order the touch met the
  // elements, and the pending input is emptied as well.
  manager->Flush();
  EXPECT_EQ(Messages().entries, (std::vector<std::string>{"Front:Canceled", "Back:Canceled"}));
  EXPECT_TRUE(manager->activeElements().empty());
  EXPECT_TRUE(game::InputManager::inputData().empty());
  auto* recorder = elements["Back"]->GetComponent<ui_testing::ElementRecorder>();
  // The recorder keeps the validity of its last record, so the record sent with Canceled was
  // already marked invalid.
  EXPECT_FALSE(recorder->lastValid);
}

// The tree is Button, then Plain without an element, then Inner, then Deeper, with the inactive
// Hidden directly under Button. The search goes through Plain, leaves out Hidden and, when limited
// to the nearest, stops at Inner.
TEST_F(UIElementManagerTest, ChildrenAreFoundNearestFirstOrAll) {
  engine::Transform* root = elements["Button"]->transform();
  engine::GameObject* plain = world.CreateGameObject("Plain");
  plain->transform()->SetParent(root, false);
  game::UIElement* inner = MakeElement("Inner", {0.0f, 0.0f, 10.0f}, {1.0f, 1.0f, 0.1f}, plain->transform());
  game::UIElement* deeper = MakeElement("Deeper", {0.0f, 0.0f, 10.0f}, {1.0f, 1.0f, 0.1f}, inner->transform());
  game::UIElement* hidden = MakeElement("Hidden", {0.0f, 0.0f, 10.0f}, {1.0f, 1.0f, 0.1f}, root);
  hidden->gameObject()->SetActive(false);
  std::vector<game::UIElement*> found;
  manager->GetUIElementChildren(elements["Button"], found, false);
  EXPECT_EQ(found, std::vector<game::UIElement*>{inner});
  // Emptied so that the second comparison sees just what the second search adds.
  found.clear();
  manager->GetUIElementChildren(elements["Button"], found);
  EXPECT_EQ(found, (std::vector<game::UIElement*>{inner, deeper}));
}

TEST_F(UIElementManagerTest, ASecondManagerDestroysItsObjectAndTheFirstStays) {
  engine::GameObject* second = world.CreateGameObject("MoreManagers");
  second->AddComponent<game::UIElementManager>();
  // Taken while the object can still be reached: it is marked destroyed at once, but the reference
  // is checked for null after the next frame.
  const engine::Ref<engine::GameObject> ref(second);
  EXPECT_TRUE(second->IsDestroyed());
  Frames(1);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(game::UIElementManager::GetInstance(), manager);
}

TEST_F(UIElementManagerTest, CamerasAreFoundAgainByTagAfterALoad) {
  // The tag is defined before it is given to an object. The fixture's own camera has not been
  // given it, so the lookup can tell the two apart.
  world.DefineTag("UICamera");
  engine::GameObject* replacement = world.CreateGameObject("NewUICamera");
  replacement->SetTag("UICamera");
  auto* newCamera = replacement->AddComponent<engine::Camera>();
  manager->inputCameras[0].cameraTag = "UICamera";
  manager->inputCameras.push_back({nullptr, "", engine::LayerMask{1 << ui_testing::kUILayer}});
  // Called directly, in place of a real scene load, to run the lookup by itself.
  manager->OnPostLoad();
  EXPECT_EQ(manager->inputCameras[0].camera.Get(), newCamera);
  EXPECT_EQ(manager->inputCameras[1].camera.Get(), nullptr) << "no tag, nothing to find";
}

TEST_F(UIElementManagerTest, TheMousePointerHoversAnElementAndItsAncestors) {
  input->inputType = game::InputManager::InputType::MouseInput;
  // Sits in front of Other and is its child; the line through its centre meets Other at about x
  // 4.4, inside its span of 3 to 5, so the pointer hits both.
  game::UIElement* child = MakeElement("Child", {4.0f, 0.0f, 9.0f}, {1.0f, 1.0f, 0.1f}, elements["Other"]->transform());
  auto* host = world.GetSystem<engine::InputSystem>();
  // The world may not have an input system yet, so one is added if needed to hold the mouse
  // position.
  if (!host) host = &world.GetOrAddSystem<engine::InputSystem>();
  const Vector3 over = ScreenOf({4.0f, 0.0f, 9.0f});
  host->SetMousePosition({over.x, over.y});
  Messages().Clear();
  Frames(1);
  EXPECT_EQ(Messages().entries,
            (std::vector<std::string>{"Child:HoverBegin", "Other:HoverBeginOf:Child"}))
      << "Other, hit too, is hovered already as the child's ancestor";
  EXPECT_EQ(child->State(), State::Hover);
  const Vector3 away = ScreenOf({0.0f, 8.0f, 10.0f});
  host->SetMousePosition({away.x, away.y});
  Messages().Clear();
  Frames(2);
  // The child is left before its ancestor, and each gets one HoverEnd even though two frames have
  // passed.
  EXPECT_EQ(Messages().entries, (std::vector<std::string>{"Child:HoverEnd", "Other:HoverEnd"}));
  EXPECT_EQ(child->State(), State::Normal);
  EXPECT_EQ(elements["Other"]->State(), State::Normal);
}

}  // namespace
