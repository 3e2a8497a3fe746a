/*
 * Runs single menus, the helper and the popup manager in a small world and checks what they leave
 * behind: messages in Log(), event texts in Notes() and menu names in Stack(). Events are invokers
 * that call Note on one shared NoteRecorder object, so their firing order reads as a list of
 * strings. Notes() outlives a single test, so the fixture empties it, and some tests also clear
 * Log() after their setup so that just the measured step is recorded. The popup tests add a second
 * manager next to the main one, and the final test has no manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/invoker/invoker_component.h"
#include "tests/ui/menus/menu_fixture.h"
#include "tests/ui/note_recorder.h"
#include "ui/menus/transition_to_menu_parameters.h"
#include "ui/menus/ui_helper.h"
#include "ui/menus/ui_popup_mananger.h"

namespace {

using game::StackOptions;
using game::TransitionOptions;
using game::TransitionType;
using game::UIMenu;
using menu_testing::Log;
using menu_testing::MenuFixture;
using Direction = UIMenu::Direction;

// Register has its own once-only guard, so running it for each test adds the class just once.
// Clearing Notes() here keeps texts from an earlier test out of the exact list comparisons below.
struct UIMenuTest : MenuFixture {
  UIMenuTest() {
    ui_testing::NoteRecorder::Register();
    ui_testing::Notes().Clear();
    notes = world.CreateGameObject("Notes");
    notes->AddComponent<ui_testing::NoteRecorder>();
  }

  // Each call adds a further invoker to the same object, so several independent events can live on
  // it. The text is what tells them apart in Notes().
  game::InvokerComponent* Event(const std::string& text) {
    auto* event = notes->AddComponent<game::InvokerComponent>();
    event->invoker.listeners.push_back(ui_testing::NoteListener(notes, text));
    return event;
  }

  engine::GameObject* notes = nullptr;
};

TEST_F(UIMenuTest, TwoEntriesOfATypeBothPlayAndTheLongerCounts) {
  UIMenu* a = menus["A"];
  engine::AnimationClip* longer = MakeClip("A_Long", 1.25f);
  a->GetComponent<engine::Animation>()->AddClip(longer, "A_Long");
  // A second Forward entry beside the one the fixture gives the menu. Both have to play, and the
  // returned time is the longer clip's 1.25, not a sum.
  UIMenu::UIMenuTransition second(TransitionType::Forward, {longer}, {});
  second.detectInputOnTransition = true;
  second.OnTransitionOn = Event("second on");
  a->transitions[0].OnTransitionOn = Event("first on");
  // push_back stores a copy, so the flag and the event must be set on the local entry before this
  // line.
  a->transitions.push_back(second);
  // A Back entry with the same clip. It must stay out of a Forward transition, which is why two
  // "A:on" messages are expected and not three.
  a->transitions.emplace_back(TransitionType::Back, std::vector<engine::Ref<engine::AnimationClip>>{longer},
                              std::vector<engine::Ref<engine::AnimationClip>>{});
  a->gameObject()->SetActive(true);
  Log().Clear();

  EXPECT_FLOAT_EQ(a->Transition(TransitionType::Forward, Direction::On), 1.25f);
  EXPECT_EQ(Log().entries, (std::vector<std::string>{"A:on", "A:on"}));
  EXPECT_EQ(ui_testing::Notes().entries, (std::vector<std::string>{"first on", "second on"}));
  EXPECT_TRUE(a->DetectInputOnTransition()) << "the flag of the last entry played";
  EXPECT_TRUE(a->GetComponent<engine::Animation>()->IsPlaying("A_Long"));
}

TEST_F(UIMenuTest, AnOffTransitionWithoutEntriesSwitchesTheMenuOffAtItsNextFrame) {
  UIMenu* a = menus["A"];
  a->gameObject()->SetActive(true);
  a->debugTransitions = true;
  Log().Clear();
  engine::LogCapture capture;
  EXPECT_FLOAT_EQ(a->Transition(TransitionType::Back, Direction::Off), 0.0f);
  EXPECT_TRUE(Log().entries.empty()) << "no message without an entry";
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "UIMenu A transition Back+Off undefined."));
  // The menu is still active right after the call, because switching off waits for its next frame.
  // A caller that needs it inactive has to let a frame run first.
  EXPECT_TRUE(a->gameObject()->activeSelf());
  Frames(1);
  EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(UIMenuTest, ActivateAndDeactivateFireOnlyOnAChange) {
  UIMenu* a = menus["A"];
  a->OnActivate = Event("activated");
  a->OnDeactivate = Event("deactivated");
  // The second call of each pair finds the state already reached, so four calls leave two notes.
  a->Activate(manager);
  a->Activate(manager);
  a->Deactivate();
  a->Deactivate();
  EXPECT_EQ(ui_testing::Notes().entries, (std::vector<std::string>{"activated", "deactivated"}));
  // Deactivating does not make the menu forget its manager.
  EXPECT_EQ(a->CurrentMenuManager(), manager);
}

TEST_F(UIMenuTest, AMenuWithoutAnimationLogsEachEntryAndAnimatesNothing) {
  engine::GameObject* object = world.CreateGameObject("Bare");
  auto* bare = object->AddComponent<UIMenu>();
  bare->transitions.emplace_back(TransitionType::Forward, std::vector<engine::Ref<engine::AnimationClip>>{},
                                 std::vector<engine::Ref<engine::AnimationClip>>{});
  bare->transitions.emplace_back(TransitionType::Forward, std::vector<engine::Ref<engine::AnimationClip>>{},
                                 std::vector<engine::Ref<engine::AnimationClip>>{});
  bare->transitions[0].OnTransitionOff = Event("not fired");
  engine::LogCapture capture;
  EXPECT_FLOAT_EQ(bare->Transition(TransitionType::Forward, Direction::Off), 0.0f);
  // One error for each of the two entries: the first failure does not end the walk through the
  // list.
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error,
                               "Target Animation component is null for transition Forward. Animation aborted."));
  EXPECT_TRUE(ui_testing::Notes().entries.empty());
  // Even with nothing animated, the Off transition still marks the menu for a later switch-off.
  EXPECT_TRUE(bare->delayedDeactivate);
}

TEST_F(UIMenuTest, ForwardingReachesTheOwningManagerAndIsQuietWithoutOne) {
  UIMenu* a = menus["A"];
  EXPECT_EQ(a->CurrentMenuManager(), manager);
  // Pop replaces the entry on the stack, so C stands alone afterwards; the Push below keeps C and
  // puts B after it.
  EXPECT_FLOAT_EQ(a->TransitionToMenu(std::string("C"), TransitionType::Forward, StackOptions::Pop), 0.625f);
  EXPECT_EQ(Stack(), std::vector<std::string>{"C"});
  game::TransitionToMenuParameters toB("B", TransitionType::Forward, StackOptions::Push,
                                       TransitionOptions::BothInstant);
  a->gameObject()->SetActive(true);
  // The method is found by name and gets one parameter object instead of separate arguments. The
  // object is only lent, and as a local it outlives the call.
  a->gameObject()->SendMessage("TransitionToMenu", engine::Value::Lend(toB));
  EXPECT_EQ(Stack(), (std::vector<std::string>{"C", "B"}));
  // Without a manager the forwarding calls return 0 or do nothing, and the old manager's stack
  // stays as it was.
  a->SetCurrentMenuManager(nullptr);
  EXPECT_FLOAT_EQ(a->TransitionToMenu(menus["A"], TransitionType::Forward, StackOptions::Pop), 0.0f);
  EXPECT_FLOAT_EQ(a->PopTransitionMenu(), 0.0f);
  a->PopMenu();
  EXPECT_EQ(Stack(), (std::vector<std::string>{"C", "B"}));
}

TEST_F(UIMenuTest, TheHelperTakesTheMainManagerAtPostLoad) {
  auto* helper = world.CreateGameObject("Helper")->AddComponent<game::UIHelper>();
  EXPECT_EQ(helper->CurrentMenuManager(), nullptr);
  EXPECT_FLOAT_EQ(helper->PopTransitionMenu(TransitionType::Back, 1), 0.0f);
  // The helper has no manager until this call, so the pop above it could only answer 0.
  helper->OnPostLoad();
  EXPECT_EQ(helper->CurrentMenuManager(), manager);
  helper->ShowMenu(menus["B"], StackOptions::Pop);
  EXPECT_EQ(Stack(), std::vector<std::string>{"B"});
}

TEST_F(UIMenuTest, InvokersCallForwardingOperationsByName) {
  auto* helper = world.CreateGameObject("Helper")->AddComponent<game::UIHelper>();
  helper->OnPostLoad();
  game::Invoker::Listener listener;
  listener.listener = helper->gameObject();
  listener.subListenerTypeName = "UIHelper";
  listener.methodNameSimple = "TransitionToMenu";
  game::Invoker::Parameter menu, type, stack;
  menu.SetObjectReferenceParameter(menus["C"]);
  type.SetEnumParameter(TransitionType::Forward);
  stack.SetEnumParameter(StackOptions::Push);
  // The order follows the arguments of TransitionToMenu: menu, transition type, stack option.
  listener.SetParameters({menu, type, stack});
  game::Invoker invoker;
  invoker.listeners.push_back(listener);
  engine::LogCapture capture;
  invoker.Fire();
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
  // Push keeps the entry that was there at the start, so C comes second. The helper test uses Pop
  // from the same start and ends with one entry.
  EXPECT_EQ(Stack(), (std::vector<std::string>{"", "C"}));
}

// The popup manager: a second manager (not main) with popups P and Q.
struct UIPopupManangerTest : MenuFixture {
  // The manager is marked as not main and given both popups inside the build block, so all of this
  // is in place before the first frame runs.
  UIPopupManangerTest() {
    world.BeginBuild();
    popupObject = world.CreateGameObject("PopupManager");
    popups = popupObject->AddComponent<game::UIMenuManager>();
    popups->mainUIMenuManager = false;
    popupObject->AddComponent<game::UIPopupMananger>();
    for (const char* name : {"P", "Q"}) {
      game::UIMenu* popup = MakeMenu({name, 0.25f, 0.25f});
      popups->menus.emplace_back(popup);
      popupMenus.push_back(popup);
    }
    world.EndBuild();
    Frames(1);
  }

  engine::GameObject* popupObject = nullptr;
  game::UIMenuManager* popups = nullptr;
  std::vector<game::UIMenu*> popupMenus;
};

TEST_F(UIPopupManangerTest, ShowsAndDismissesOnlyTheTopPopup) {
  EXPECT_EQ(game::UIPopupMananger::GetInstance(), popups);
  EXPECT_EQ(game::UIMenuManager::GetInstance(), manager) << "the popup manager is not the main one";
  game::UIMenu* p = popupMenus[0];
  game::UIMenu* q = popupMenus[1];
  EXPECT_EQ(game::UIPopupMananger::ShowPopup(p, StackOptions::Push), p);
  EXPECT_EQ(game::UIPopupMananger::ShowPopup<game::UIMenu>(std::string("Q"), StackOptions::Push), q);
  // P lies under Q at this point, so the call changes nothing. After Q is dismissed, P is the
  // current menu again.
  game::UIPopupMananger::Dismiss(p);
  EXPECT_EQ(popups->GetCurrentMenu(), q) << "a popup under another is not dismissed";
  game::UIPopupMananger::Dismiss(q);
  EXPECT_EQ(popups->GetCurrentMenu(), p);

  engine::LogCapture capture;
  // P is on top before this call, yet an unknown name answers null. The warning names the manager
  // by its object, PopupManager.
  EXPECT_EQ(game::UIPopupMananger::ShowPopup<game::UIMenu>(std::string("Missing"), StackOptions::Pop), nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                               "UIMenuManager.TransitionToMenu(): UIMenu Missing is not contained in UIMenuManager "
                               "PopupManager."));
}

TEST(UIPopupManangerAbsentTest, ShowAndDismissDoNothingWithoutAPopupManager) {
  // This test has no fixture, so it registers the game types itself before it adds a component.
  game::RegisterGameTypes();
  engine::World world;
  auto* menu = world.CreateGameObject("Lonely")->AddComponent<game::UIMenu>();
  EXPECT_EQ(game::UIPopupMananger::ShowPopup(menu, StackOptions::Push), nullptr);
  EXPECT_EQ(game::UIPopupMananger::ShowPopup<game::UIMenu>(std::string("Lonely"), StackOptions::Push), nullptr);
  game::UIPopupMananger::Dismiss(menu);
  EXPECT_TRUE(menu->gameObject()->activeSelf());
}

}  // namespace
