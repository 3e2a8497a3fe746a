/*
 * Runs a UIMenuManager over three small menus and checks its stack, the messages and activations
 * it causes, the times it answers and its change event. A table covers the combinations of stack
 * and transition options; single tests cover paused time, input, popping, backgrounds, queries and
 * the menu shown after a load. MenuRecorder writes to one log shared by the whole process, so a
 * test clears it after its setup and then compares the exact sequence. SetStack fills the stack
 * directly, without transitions. The last two tests build their own managers, because they check
 * what happens at creation.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "tests/ui/menus/menu_fixture.h"
#include "ui/menus/transition_to_menu_parameters.h"

namespace {

using game::StackOptions;
using game::TransitionOptions;
using game::TransitionType;
using menu_testing::Log;
using menu_testing::MenuFixture;

// Stands for a null menu in the change event. It differs from "", which marks an empty entry on
// the stack.
constexpr const char* kNone = "-";

// Clip lengths: A on 0.75 off 0.5; B on 0.25 off 0.375; C on 0.625 off 0.125.
struct ChangeCase {
  // Used as the test's name suffix, so it must be unique and made of letters, digits or
  // underscores.
  const char* label;
  std::vector<std::string> before;  // "" is an empty entry
  std::string menuName;
  StackOptions stack;
  TransitionOptions option;
  std::vector<std::string> after;
  // An animated exit writes just ":off", because the object stays active until its clip is over;
  // an instant exit writes ":hidden" and no message.
  std::vector<std::string> calls;  // messages and activations, in order
  // The longest clip that the change plays, not the sum. From A to B with both animated this is
  // max(0.5, 0.25) = 0.5 s; with the on transition alone it is 0.25 s.
  float seconds;
  const char* newMenu;       // the event's first argument, kNone for none
  const char* previousMenu;  // the event's second argument
  // Has a default so that rows without a warning can leave it out.
  bool warns = false;
};

// GoogleTest prints the case with this operator when a test fails.
std::ostream& operator<<(std::ostream& out, const ChangeCase& c) { return out << c.label; }

// The empty name and an unregistered name differ. The empty name adds an empty entry, so popping A
// for "" leaves {""}. An unregistered name still removes what the stack option asks for but adds
// nothing: {"A", "B"} with Pop becomes {"A"}, and A is not switched back on. When the current menu
// is its own successor, an animated change writes "A:off", "A:on" with no ":shown" between them,
// because its object never went inactive.
const ChangeCase kChanges[] = {
    {"PushAnimatesBoth", {"A"}, "B", StackOptions::Push, TransitionOptions::TransitionBoth, {"A", "B"},
     {"A:off", "B:shown", "B:on"}, 0.5f, "B", "A"},
    {"PopReplacesTheTop", {"A"}, "B", StackOptions::Pop, TransitionOptions::TransitionBoth, {"B"},
     {"A:off", "B:shown", "B:on"}, 0.5f, "B", "A"},
    {"ClearEmptiesTheStack", {"A", "B"}, "C", StackOptions::Clear, TransitionOptions::TransitionBoth, {"C"},
     {"B:off", "C:shown", "C:on"}, 0.625f, "C", "B"},
    {"PopOnAnEmptyStackRemovesNothing", {}, "A", StackOptions::Pop, TransitionOptions::TransitionBoth, {"A"},
     {"A:shown", "A:on"}, 0.75f, "A", kNone},
    {"ClearOnAnEmptyStackRemovesNothing", {}, "A", StackOptions::Clear, TransitionOptions::TransitionBoth, {"A"},
     {"A:shown", "A:on"}, 0.75f, "A", kNone},
    {"OnOnlyDeactivatesTheOldAtOnce", {"A"}, "B", StackOptions::Push, TransitionOptions::TransitionOnOnly, {"A", "B"},
     {"A:hidden", "B:shown", "B:on"}, 0.25f, "B", "A"},
    {"OffOnlySwitchesTheNewOnUnanimated", {"A"}, "B", StackOptions::Push, TransitionOptions::TransitionOffOnly,
     {"A", "B"}, {"A:off", "B:shown"}, 0.5f, "B", "A"},
    {"BothInstantAnimatesNothing", {"A"}, "B", StackOptions::Pop, TransitionOptions::BothInstant, {"B"},
     {"A:hidden", "B:shown"}, 0.0f, "B", "A"},
    {"TheEmptyNamePushesAnEmptyEntry", {"A"}, "", StackOptions::Pop, TransitionOptions::TransitionBoth, {""},
     {"A:off"}, 0.5f, kNone, "A"},
    {"TheEmptyNameWithPushKeepsTheOldBelow", {"A"}, "", StackOptions::Push, TransitionOptions::TransitionBoth,
     {"A", ""}, {"A:off"}, 0.5f, kNone, "A"},
    {"AnUnregisteredNameStillTakesTheOldOff", {"A", "B"}, "Nope", StackOptions::Pop,
     TransitionOptions::TransitionBoth, {"A"}, {"B:off"}, 0.375f, kNone, "B", true},
    {"AnUnregisteredNameWithClearLeavesNothing", {"A", "B"}, "Nope", StackOptions::Clear,
     TransitionOptions::BothInstant, {}, {"B:hidden"}, 0.0f, kNone, "B", true},
    {"TheCurrentMenuAgainGoesOffAndOn", {"A"}, "A", StackOptions::Push, TransitionOptions::TransitionBoth, {"A", "A"},
     {"A:off", "A:on"}, 0.75f, "A", "A"},
    {"TheCurrentMenuAgainInstantIsSwitchedOffAndOn", {"A"}, "A", StackOptions::Pop, TransitionOptions::BothInstant,
     {"A"}, {"A:hidden", "A:shown"}, 0.0f, "A", "A"},
    {"AnEmptyTopLeavesEverythingAlone", {"A", ""}, "C", StackOptions::Push, TransitionOptions::TransitionBoth,
     {"A", "", "C"}, {"C:shown", "C:on"}, 0.625f, "C", kNone},
};

struct TransitionToMenuTest : MenuFixture, testing::WithParamInterface<ChangeCase> {};

TEST_P(TransitionToMenuTest, ChangesTheStackAndAnimatesAsAsked) {
  const ChangeCase& c = GetParam();
  // Also clears the log, so the activations made while arranging the stack do not count as calls
  // of the change.
  SetStack(c.before);
  std::vector<std::pair<std::string, std::string>> events;
  auto name = [](game::UIMenu* m) { return m ? m->gameObject()->name() : std::string(kNone); };
  game::UIMenuManager::onUIMenuChanged().Add(
      [&](game::UIMenu* now, game::UIMenu* before) { events.emplace_back(name(now), name(before)); });
  engine::LogCapture capture;

  const float seconds = manager->TransitionToMenu(c.menuName, TransitionType::Forward, c.stack, c.option);

  EXPECT_FLOAT_EQ(seconds, c.seconds);
  EXPECT_FLOAT_EQ(manager->TransitionTime(), c.seconds);
  EXPECT_EQ(Stack(), c.after);
  // No frame has run since the call, so these messages and activations happen inside
  // TransitionToMenu, with the old menu handled before the new one.
  EXPECT_EQ(Log().entries, c.calls);
  // One event is expected per change, even if the new menu is null or the same as the old one. The
  // assert also guards the indexing below.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, c.newMenu);
  EXPECT_EQ(events[0].second, c.previousMenu);
  if (c.warns) {
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                                 "UIMenuManager.TransitionToMenu(): UIMenu Nope is not contained in UIMenuManager "
                                 "MenuManager."));
  } else {
    // Popping an empty stack and asking for the empty name are ordinary uses, so they must not
    // warn.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, TransitionToMenuTest, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.label; });

using UIMenuManagerTest = MenuFixture;

TEST_F(UIMenuManagerTest, StartsWithOneEmptyEntryAndEveryMenuHidden) {
  EXPECT_EQ(Stack(), std::vector<std::string>{""});
  // The stack is not empty here: its one entry holds no menu, which also reads as a null current
  // menu.
  EXPECT_EQ(manager->GetCurrentMenu(), nullptr);
  EXPECT_EQ(game::UIMenuManager::GetInstance(), manager);
  for (const auto& [name, menu] : menus) EXPECT_FALSE(menu->gameObject()->activeSelf()) << name;
  EXPECT_TRUE(manager->IsCurrentMenu(std::string("NotAMenu"))) << "an empty top is every unregistered name";
  EXPECT_FALSE(manager->IsCurrentMenu(std::string("A")));
}

TEST_F(UIMenuManagerTest, TransitioningLastsTheLongestClipInRealTimeWhilePaused) {
  engine::Time::SetTimeScale(0.0f);
  // This change alone would last 0.75 s. The next one replaces that time, so the manager is busy
  // for 0.5 s and not until A's on clip would have ended.
  manager->TransitionToMenu("A", TransitionType::Forward, StackOptions::Pop);
  EXPECT_FLOAT_EQ(manager->TransitionToMenu("B", TransitionType::Forward, StackOptions::Push), 0.5f);
  EXPECT_TRUE(manager->Transitioning());
  // 0.5 s is 16 frames: the manager is still busy after 15, and the 16th both ends the transition
  // and switches A off, although the time scale is 0.
  const int frames = FramesFor(0.5f);
  Frames(frames - 1);
  EXPECT_TRUE(manager->Transitioning());
  EXPECT_TRUE(menus["A"]->gameObject()->activeSelf()) << "still animating off";
  Frames(1);
  EXPECT_FALSE(manager->Transitioning());
  EXPECT_FALSE(menus["A"]->gameObject()->activeSelf()) << "off once its off clip has played";
  EXPECT_TRUE(menus["B"]->gameObject()->activeSelf());
}

TEST_F(UIMenuManagerTest, InputIsSuspendedOnlyWhileTheCurrentMenuDoesNotAcceptIt) {
  manager->TransitionToMenu("A", TransitionType::Forward, StackOptions::Pop);
  EXPECT_TRUE(manager->DontDetectInputBecauseOfTransition());
  Frames(FramesFor(0.75f));
  EXPECT_FALSE(manager->DontDetectInputBecauseOfTransition());
  // The flag belongs to a single transition entry, here B's Forward one, and not to the menu as a
  // whole.
  menus["B"]->transitions[0].detectInputOnTransition = true;
  manager->TransitionToMenu("B", TransitionType::Forward, StackOptions::Push);
  EXPECT_TRUE(manager->Transitioning());
  EXPECT_FALSE(manager->DontDetectInputBecauseOfTransition()) << "B accepts touches during its own animation";
  // With an empty entry on top there is no menu whose flag could allow input, so a running
  // transition is enough to suspend it.
  manager->TransitionToMenu("", TransitionType::Forward, StackOptions::Push);
  EXPECT_TRUE(manager->DontDetectInputBecauseOfTransition()) << "an empty top follows Transitioning";
}

TEST_F(UIMenuManagerTest, PopMenuOnOneMenuEmptiesTheStackAndHidesMenuAndBackground) {
  menus["B"]->menuBackground = menus["C"];
  manager->ShowMenu("B", StackOptions::Pop);
  ASSERT_EQ(manager->menuBackground.Get(), menus["C"]);
  // Replaces the stack left by ShowMenu with B alone. SetStack also switches off C, which is not
  // on the stack, so the background is activated again below and the log cleared once more.
  SetStack({"B"});
  menus["C"]->gameObject()->SetActive(true);
  Log().Clear();
  std::vector<game::UIMenu*> news;
  game::UIMenuManager::onUIMenuChanged().Add([&](game::UIMenu* now, game::UIMenu*) { news.push_back(now); });

  manager->PopMenu();

  // The stack is truly empty now; an empty entry would show up here as {""}.
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(Log().entries, (std::vector<std::string>{"B:hidden", "C:hidden"}));
  EXPECT_EQ(manager->menuBackground.Get(), nullptr);
  // The listener hears of the emptied stack once, with null as the new menu.
  EXPECT_EQ(news, std::vector<game::UIMenu*>{nullptr});
  engine::LogCapture capture;
  manager->PopMenu();
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                               "UIMenuManager.PopMenu(): Trying to Pop to a menu when the menu stack is empty."));
  EXPECT_FLOAT_EQ(manager->PopTransitionMenu(), 0.0f);
  // Both ways of popping warn on an empty stack, and the animated one also answers 0 s.
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(UIMenuManagerTest, PopTransitionMenuPastTheBottomAnimatesTheTopAndTheBackgroundOff) {
  menus["B"]->menuBackground = menus["C"];
  manager->TransitionToMenu("A", TransitionType::Forward, StackOptions::Pop);
  manager->TransitionToMenu("B", TransitionType::Forward, StackOptions::Push);
  ASSERT_EQ(manager->menuBackground.Get(), menus["C"]);
  Log().Clear();
  // The stack holds two entries, A and B, so a count of 3 goes past the bottom. It empties the
  // stack, and A, which lay in between, gets no message.
  const float seconds = manager->PopTransitionMenu(TransitionType::Forward, 3);
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(Log().entries, (std::vector<std::string>{"B:off", "C:off"}));
  // The longer of B's off clip at 0.375 s and the background's at 0.125 s.
  EXPECT_FLOAT_EQ(seconds, 0.375f);
  EXPECT_EQ(manager->menuBackground.Get(), nullptr);
}

TEST_F(UIMenuManagerTest, PopTransitionMenuOfNoneReplaysTheTop) {
  manager->TransitionToMenu("A", TransitionType::Forward, StackOptions::Pop);
  Log().Clear();
  // Popping nothing sends the top menu off and on again, so the time is max(0.5, 0.75) = 0.75 s.
  EXPECT_FLOAT_EQ(manager->PopTransitionMenu(TransitionType::Forward, 0), 0.75f);
  EXPECT_EQ(Log().entries, (std::vector<std::string>{"A:off", "A:on"}));
  // One second outlasts both of A's clips, so a switch-off still pending from the off transition
  // would have taken effect by now.
  Frames(FramesFor(1.0f));
  EXPECT_TRUE(menus["A"]->gameObject()->activeSelf()) << "its own on transition cancelled the pending switch-off";
}

TEST_F(UIMenuManagerTest, TransitionToBottomMenuSkipsTheMenusBetween) {
  SetStack({"A", "B", "C"});
  // C takes 0.125 s to go off and A 0.75 s to come on. B is dropped from the stack without a
  // message.
  EXPECT_FLOAT_EQ(manager->TransitionToBottomMenu(TransitionType::Forward), 0.75f);
  EXPECT_EQ(Stack(), std::vector<std::string>{"A"});
  EXPECT_EQ(Log().entries, (std::vector<std::string>{"C:off", "A:shown", "A:on"}));
  SetStack({"A"});
  // The bottom menu is already on top, so nothing is replayed and the answer is 0 s.
  EXPECT_FLOAT_EQ(manager->TransitionToBottomMenu(TransitionType::Forward), 0.0f);
  EXPECT_TRUE(Log().entries.empty());
}

TEST_F(UIMenuManagerTest, ClearMenuStackKeepsOrHidesTheTopAndLeavesTheBackground) {
  // Arranges A below B with C as an active background. C is activated after SetStack, which would
  // switch it off, and before the log is cleared.
  auto withBackground = [&] {
    SetStack({"A", "B"});
    menus["C"]->gameObject()->SetActive(true);
    manager->menuBackground = menus["C"];
    Log().Clear();
  };
  withBackground();
  // With true the top entry survives and stays shown; the entries below it are dropped.
  manager->ClearMenuStack(true);
  EXPECT_EQ(Stack(), std::vector<std::string>{"B"});
  EXPECT_TRUE(Log().entries.empty());
  withBackground();
  manager->ClearMenuStack();
  EXPECT_TRUE(Stack().empty());
  EXPECT_EQ(Log().entries, std::vector<std::string>{"B:hidden"});
  // The background remains assigned, and the log above shows that it was not hidden either.
  EXPECT_EQ(manager->menuBackground.Get(), menus["C"]);
}

TEST_F(UIMenuManagerTest, BackgroundsChangeOnlyWhenTheNewMenuAsksForAnother) {
  menus["A"]->menuBackground = menus["C"];
  menus["B"]->menuBackground = menus["C"];
  manager->TransitionToMenu("A", TransitionType::Forward, StackOptions::Pop);
  // The background is handled after the menu itself and goes through the same activation and on
  // message.
  EXPECT_EQ(Log().entries, (std::vector<std::string>{"A:shown", "A:on", "C:shown", "C:on"}));
  Log().Clear();
  manager->TransitionToMenu("B", TransitionType::Forward, StackOptions::Push);
  EXPECT_EQ(Log().entries, (std::vector<std::string>{"A:off", "B:shown", "B:on"})) << "the same background stays";
  Log().Clear();
  menus["A"]->keepCurrentBackground = true;
  menus["A"]->menuBackground = nullptr;
  manager->TransitionToMenu("A", TransitionType::Forward, StackOptions::Pop);
  // A has no ":shown" here: no frame has passed since it was sent off, so its object is still
  // active.
  EXPECT_EQ(Log().entries, (std::vector<std::string>{"B:off", "A:on"})) << "A keeps the current background";
  EXPECT_EQ(manager->menuBackground.Get(), menus["C"]);
  Log().Clear();
  // An unregistered background name takes the current background off and leaves none; the answer
  // is C's off clip of 0.125 s.
  EXPECT_FLOAT_EQ(manager->TransitionMenuBackground("Nope", TransitionType::Forward, TransitionOptions::TransitionBoth),
                  0.125f);
  EXPECT_EQ(Log().entries, std::vector<std::string>{"C:off"});
  EXPECT_EQ(manager->menuBackground.Get(), nullptr);
}

TEST_F(UIMenuManagerTest, AMenuShownAgainWhileAnimatingOffStaysOn) {
  manager->TransitionToMenu("A", TransitionType::Forward, StackOptions::Pop);
  manager->TransitionToMenu("B", TransitionType::Forward, StackOptions::Push);
  // Two frames are well inside A's off clip of 16 frames, so its switch-off is still pending when
  // the pop makes it current again.
  Frames(2);
  manager->PopMenu();
  ASSERT_EQ(manager->GetCurrentMenu(), menus["A"]);
  // One second goes past the 0.5 s after which the earlier change would have switched A off.
  Frames(FramesFor(1.0f));
  EXPECT_TRUE(menus["A"]->gameObject()->activeSelf()) << "the current menu must not be switched off under the player";
  EXPECT_FALSE(menus["B"]->gameObject()->activeSelf());
}

TEST_F(UIMenuManagerTest, TheMessageCarriesAWholeChange) {
  game::TransitionToMenuParameters parameters("C", TransitionType::Forward, StackOptions::Push,
                                              TransitionOptions::TransitionOnOnly);
  managerObject->SendMessage("TransitionToMenu", engine::Value::Lend(parameters));
  // Push keeps the empty entry from the start of the world below C, where Pop would have replaced
  // it.
  EXPECT_EQ(Stack(), (std::vector<std::string>{"", "C"}));
  EXPECT_FLOAT_EQ(manager->TransitionTime(), 0.625f);
  // A default object is itself a full change: it replaces the top with an empty entry and animates
  // the old menu off.
  game::TransitionToMenuParameters defaults;
  EXPECT_EQ(defaults.menuName, "");
  EXPECT_EQ(defaults.transitionType, TransitionType::Forward);
  EXPECT_EQ(defaults.stackOption, StackOptions::Pop);
  EXPECT_EQ(defaults.transitionOption, TransitionOptions::TransitionBoth);
}

TEST_F(UIMenuManagerTest, QueriesCompareMenusByName) {
  manager->TransitionToMenu("A", TransitionType::Forward, StackOptions::Pop);
  EXPECT_EQ(manager->GetMenu("A"), menus["A"]);
  EXPECT_EQ(manager->GetMenu("Nope"), nullptr);
  // An asset object that is not in the manager's list but shares A's name, as a template would.
  // The queries below must still lead to the registered menu.
  engine::GameObject* lookalike = world.CreateAssetObject("A");
  auto* templateMenu = lookalike->AddComponent<game::UIMenu>();
  EXPECT_EQ(manager->GetUIMenuInstance(templateMenu), menus["A"]);
  EXPECT_TRUE(manager->IsCurrentMenu(templateMenu));
  EXPECT_TRUE(game::UIMenuManager::AreUIMenusTheSame(templateMenu, menus["A"]));
  // Two nulls count as the same menu, while null and a real menu do not.
  EXPECT_TRUE(game::UIMenuManager::AreUIMenusTheSame(nullptr, nullptr));
  EXPECT_FALSE(game::UIMenuManager::AreUIMenusTheSame(nullptr, menus["A"]));
  EXPECT_FALSE(game::UIMenuManager::AreUIMenusTheSame(menus["B"], menus["A"]));
}

TEST_F(UIMenuManagerTest, TheMenuSetAfterALoadIsShownAtPostLoad) {
  manager->SetPostLoadMenu(menus["C"]);
  manager->OnPostLoad();
  // The menu replaces the empty entry instead of going on top of it, and the flag is cleared so
  // that a later load does not repeat the change.
  EXPECT_EQ(Stack(), std::vector<std::string>{"C"});
  EXPECT_FALSE(manager->postLoadMenuSet);
  manager->OnPostLoad();
  EXPECT_EQ(Stack(), std::vector<std::string>{"C"}) << "only once";
}

// A second manager over two menus of one name, a default menu outside its list and a template.
struct UIMenuManagerCreationTest : testing::Test {
  // Registers types but creates no manager: a test fills in the manager's fields between
  // BeginBuild and EndBuild, so that they are in place when its creation hook runs.
  UIMenuManagerCreationTest() {
    game::RegisterGameTypes();
    menu_testing::MenuRecorder::Register();
  }
  engine::World world;
};

TEST_F(UIMenuManagerCreationTest, RegistersMenusOnceAndAddsTheDefaultMenu) {
  // Must exist before the build ends, because the error about the duplicate name is logged during
  // creation.
  engine::LogCapture capture;
  world.BeginBuild();
  engine::GameObject* first = world.CreateGameObject("Main");
  auto* firstMenu = first->AddComponent<game::UIMenu>();
  engine::GameObject* second = world.CreateGameObject("Main");
  auto* secondMenu = second->AddComponent<game::UIMenu>();
  engine::GameObject* outside = world.CreateGameObject("Outside");
  auto* outsideMenu = outside->AddComponent<game::UIMenu>();
  engine::GameObject* popupTemplate = world.CreateAssetObject("Popup");
  popupTemplate->AddComponent<game::UIMenu>();
  engine::GameObject* holder = world.CreateGameObject("Menus");
  engine::GameObject* managerObject = world.CreateGameObject("Manager");
  auto* manager = managerObject->AddComponent<game::UIMenuManager>();
  manager->mainUIMenuManager = false;
  // The first menu of a name wins and the second is left without a manager. The null entry is
  // passed over without an error, which is why exactly one error is expected below.
  manager->menus = {firstMenu, nullptr, secondMenu};
  manager->menuTemplates = {popupTemplate};
  manager->menuTransform = holder->transform();
  manager->defaultMenu = outsideMenu;
  world.EndBuild();

  EXPECT_EQ(manager->GetMenu("Main"), firstMenu);
  EXPECT_EQ(secondMenu->CurrentMenuManager(), nullptr);
  EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "UIMenuManagerTwo menus are called Main. This menu will be skipped."));
  // The copy made from the template is found under the template's own name and is placed under
  // menuTransform.
  game::UIMenu* popup = manager->GetMenu("Popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->transform()->parent(), holder->transform());
  EXPECT_EQ(popup->CurrentMenuManager(), manager);
  EXPECT_EQ(game::UIMenuManager::GetInstance(), nullptr) << "not the main manager";

  // After the first frame the default menu, which was missing from the list, has been added with a
  // warning and made current.
  world.Step(menu_testing::kFrame);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                               "UIMenuManager Manager default menu UIMenu Outside is not contained in the menus list. "
                               "Adding default menu to menus."));
  EXPECT_EQ(manager->GetMenu("Outside"), outsideMenu);
  EXPECT_EQ(manager->GetCurrentMenu(), outsideMenu);
}

TEST_F(UIMenuManagerCreationTest, TakesTheUICameraAndKeepsTemplateCopiesWithoutAMenuTransform) {
  world.DefineTag("UICamera");
  engine::GameObject* cameraObject = world.CreateGameObject("Camera");
  cameraObject->SetTag("UICamera");
  // The camera is tagged and in the world before the manager is created, since the manager looks
  // for it by this tag.
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  engine::GameObject* popupTemplate = world.CreateAssetObject("Popup");
  popupTemplate->AddComponent<game::UIMenu>();
  engine::LogCapture capture;
  world.BeginBuild();
  engine::GameObject* managerObject = world.CreateGameObject("Manager");
  auto* manager = managerObject->AddComponent<game::UIMenuManager>();
  // menuTransform is left unset, so the copy goes under the manager's own object and a warning
  // says so.
  manager->menuTemplates = {popupTemplate};
  world.EndBuild();
  EXPECT_EQ(game::UIMenuManager::UICamera(), camera);
  // mainUIMenuManager keeps its default here, and this manager becomes the shared instance, unlike
  // the one in the test above.
  EXPECT_EQ(game::UIMenuManager::GetInstance(), manager);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                               "UIMenuManager.Awake(): menuTransform is not set; the menus made from templates are "
                               "placed under Manager."));
  game::UIMenu* popup = manager->GetMenu("Popup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->transform()->parent(), managerObject->transform()) << "kept as long as the manager";
}

}  // namespace
