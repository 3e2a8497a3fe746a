/*
 * Tests GenericPopup and the privacy prompt built on it, using two popups held by a manager that
 * is not the main one. A typical test gets a popup through GetInstance, which puts it on that
 * manager's stack, fills it with Show, then presses a button or dismisses it and lets frames run
 * before it looks at the stack. Tables of cases cover which parts are visible and how the stored
 * privacy preference decides about the notice. The remaining tests deal with stacking, the turning
 * icon, centering and text wrapping.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/font.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/services/platform.h"
#include "engine/time/time.h"
#include "store/web/launch_web_pages.h"
#include "tests/ui/popups/popup_fixture.h"
#include "tests/ui/text/unit_font.h"
#include "ui/menus/ui_popup_mananger.h"
#include "ui/popups/generic_popup.h"
#include "ui/popups/privacy_policy_prompt.h"

namespace {

using game::GenericPopup;
using game::StackOptions;
using popup_testing::kFrame;

struct GenericPopupTest : popup_testing::PopupWorld {
  GenericPopupTest() {
    // At character size 0.1 a character is 0.1 units: the popup's 2.6 units hold 26 a line.
    font = world->AdoptAsset(ui_testing::UnitFont());
    // The font must be set before this, because Text() hands it to each mesh the popup gets.
    generic = MakePopupMenu("GenericPopup");
    loading = MakePopupMenu("LoadingPopup");
    world->BeginBuild();
    popups = MakeManager("Popups", {generic->gameObject()->GetComponent<game::UIMenu>(),
                                    loading->gameObject()->GetComponent<game::UIMenu>()},
                         false);
    // Placed on the manager's own object, this component makes that manager the one popups are
    // shown through.
    popups->gameObject()->AddComponent<game::UIPopupMananger>();
    world->EndBuild();
    Frames(2);
  }

  // Every caption and info text uses the same font and character size, so the 26 characters a line
  // hold for the info text.
  engine::TextMesh* Text(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* object = world->CreateGameObject(name);
    object->transform()->SetParent(parent->transform());
    auto* mesh = object->AddComponent<engine::TextMesh>();
    mesh->font = font;
    mesh->characterSize = 0.1f;
    return mesh;
  }
  engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* object = world->CreateGameObject(name);
    object->transform()->SetParent(parent->transform());
    return object;
  }

  // The popup goes on the same object as its menu, which is how the constructor gets from a
  // GenericPopup back to its UIMenu. All parts are assigned inside the build block, so the popup
  // is complete when EndBuild runs.
  GenericPopup* MakePopupMenu(const std::string& name) {
    game::UIMenu* menu = MakeMenu(name);
    engine::GameObject* object = menu->gameObject();
    world->BeginBuild();
    auto* popup = object->AddComponent<GenericPopup>();
    popup->info = Text(object, "Info");
    popup->leftButton = Child(object, "Left");
    // The caption is a child of its button, so the button has to be assigned first.
    popup->leftText = Text(popup->leftButton.Get(), "LeftText");
    popup->rightButton = Child(object, "Right");
    popup->rightText = Text(popup->rightButton.Get(), "RightText");
    popup->dismissButton = Child(object, "Cancel");
    popup->loadingIcon = Child(object, "Icon");
    world->EndBuild();
    return popup;
  }

  // Creating the component is all it takes to start the prompt. A test that needs a stored
  // preference must write it before calling this.
  void StartPrompt() {
    world->BeginBuild();
    world->CreateGameObject("Privacy")->AddComponent<game::PrivacyPolicyPrompt>();
    world->EndBuild();
    Frames(1);
  }

  static bool Active(const engine::Ref<engine::GameObject>& object) { return object->activeSelf(); }

  engine::Font* font = nullptr;
  GenericPopup* generic = nullptr;
  GenericPopup* loading = nullptr;
  game::UIMenuManager* popups = nullptr;
};

// left and right are the captions passed to Show, leftShown and rightShown the visibility expected
// from them. cancel and icon serve as both request and expectation.
struct ShowCase {
  const char* name;
  const char* left;
  const char* right;
  bool cancel;
  bool icon;
  bool leftShown;
  bool rightShown;
};

// GoogleTest finds this overload by argument type and prints the case name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

struct GenericPopupShow : GenericPopupTest, testing::WithParamInterface<ShowCase> {};

TEST_P(GenericPopupShow, ShowsOnlyCaptionedButtonsAndTheAskedParts) {
  const ShowCase& c = GetParam();
  GenericPopup* popup = GenericPopup::GetInstance(StackOptions::Push);
  ASSERT_EQ(popup, generic);
  // Both sides get an action in every case, so a hidden button is due to its caption and not to a
  // missing action.
  popup->Show("Message", c.left, [] {}, c.right, [] {}, c.cancel, c.icon);
  EXPECT_FALSE(popup->Dismissed);
  EXPECT_EQ(Active(popup->leftButton), c.leftShown);
  EXPECT_EQ(Active(popup->rightButton), c.rightShown);
  EXPECT_EQ(Active(popup->dismissButton), c.cancel);
  EXPECT_EQ(Active(popup->loadingIcon), c.icon);
  // The caption is compared only when the button is shown; what a hidden button's text holds is
  // left open.
  if (c.leftShown) {
    EXPECT_EQ(popup->leftText->text, c.left);
  }
  if (c.rightShown) {
    EXPECT_EQ(popup->rightText->text, c.right);
  }
  EXPECT_EQ(popup->info->text, "Message");
}

INSTANTIATE_TEST_SUITE_P(Cases, GenericPopupShow,
                         testing::Values(ShowCase{"OnlyRight", "", "OK", false, false, false, true},
                                         ShowCase{"Both", "VIEW", "OK", false, false, true, true},
                                         ShowCase{"NoticeWithCancel", "", "", true, false, false, false},
                                         ShowCase{"Loading", "", "", false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenericPopupTest, EachButtonDismissesBeforeItsActionAndThePopupLeavesTheStack) {
  // The second round takes the same popup again, so it also shows that a popup can come back after
  // it has left the stack.
  for (const bool left : {true, false}) {
    GenericPopup* popup = GenericPopup::GetInstance(StackOptions::Push);
    ASSERT_NE(popup, nullptr);
    bool ran = false;
    bool dismissedWhenRun = false;
    auto action = [&] {
      ran = true;
      // Reads the flag at the moment the action runs, which proves that the press dismisses first
      // and calls the action second.
      dismissedWhenRun = popup->Dismissed;
    };
    popup->Show("Sure?", "YES", left ? GenericPopup::Action(action) : nullptr, "NO",
                left ? nullptr : GenericPopup::Action(action), false, false);
    // Eight frames are a quarter of a second, so these twelve are 0.375 seconds for the popup to
    // come up before the press.
    Frames(12);
    left ? popup->LeftPressed() : popup->RightPressed();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(dismissedWhenRun);
    Frames(12);
    EXPECT_TRUE(Stack(*popups).empty()) << (left ? "left" : "right");
    EXPECT_FALSE(generic->gameObject()->activeSelf());
  }
}

TEST_F(GenericPopupTest, AHiddenButtonKeepsItsEarlierAction) {
  GenericPopup* popup = GenericPopup::GetInstance(StackOptions::Push);
  int earlier = 0;
  popup->Show("First", "GO", [&] { ++earlier; }, "", nullptr, false, false);
  // The left side is given a new, empty action here, but its button is hidden and does not take it
  // over. The press below therefore still runs the action of the first Show and earlier becomes 1.
  popup->Show("Second", "", [] {}, "OK", nullptr, false, false);
  EXPECT_FALSE(Active(popup->leftButton));
  popup->LeftPressed();
  EXPECT_EQ(earlier, 1);
}

TEST_F(GenericPopupTest, ADismissedPopupUnderAnotherWaitsUntilItIsOnTop) {
  GenericPopup* lower = GenericPopup::GetInstance(StackOptions::Push);
  Frames(12);
  GenericPopup* upper = GenericPopup::GetInstance("LoadingPopup", StackOptions::Push);
  ASSERT_EQ(lower, generic);
  ASSERT_EQ(upper, loading);
  Frames(12);
  // The lower popup is dismissed while the other covers it. After 20 frames, 0.625 seconds, both
  // are still on the stack, listed from bottom to top.
  lower->Dismiss();
  Frames(20);
  EXPECT_EQ(Stack(*popups), (std::vector<std::string>{"GenericPopup", "LoadingPopup"}));
  upper->Dismiss();
  // The lower popup gets no second Dismiss: its earlier one takes effect once it is on top. The 40
  // frames, 1.25 seconds, leave time for both to go in turn.
  Frames(40);
  EXPECT_TRUE(Stack(*popups).empty());
}

TEST_F(GenericPopupTest, AnUnknownPopupNameAnswersThePopupOnTopOrNone) {
  engine::LogCapture log;
  // With an empty stack there is no popup to fall back on, so the answer is null. Further down the
  // same unknown name yields the popup already on top.
  EXPECT_EQ(GenericPopup::GetInstance("NoSuchPopup", StackOptions::Push), nullptr);
  ASSERT_EQ(GenericPopup::GetInstance(StackOptions::Push), generic);
  Frames(12);
  EXPECT_EQ(GenericPopup::GetInstance("NoSuchPopup", StackOptions::Push), generic);
}

TEST_F(GenericPopupTest, TheLoadingIconTurnsWithRealTimeWhateverTheTimeScale) {
  GenericPopup* popup = GenericPopup::GetInstance("LoadingPopup", StackOptions::Push);
  popup->Show("Loading", "", nullptr, "", nullptr, false, true);
  // At scale 0 game time stands still, so any turn measured below must come from real time.
  engine::Time::SetTimeScale(0.0f);
  Frames(1);
  const float before = popup->loadingIcon->transform()->eulerAngles().z;
  Frames(8);  // a quarter of a second
  const float after = popup->loadingIcon->transform()->eulerAngles().z;
  // Brings the difference into -180 to 180, since the angle may wrap at 360. A reading of 330.03
  // becomes -29.97, which is the expected -119.88 * 0.25.
  const float turned = std::remainder(after - before, 360.0f);
  EXPECT_NEAR(turned, -119.88f * 0.25f, 0.01f);
  // The time scale is static and would carry over into later tests. EXPECT_NEAR does not leave the
  // function, so this line is reached even when that check fails.
  engine::Time::SetTimeScale(1.0f);
}

// A popup at double scale whose 2 x 1 background sits off its origin: the background's centre
// goes to the world origin in x and y, and the cancel button to the background's corner.
TEST_F(GenericPopupTest, CenteringPutsTheBackgroundOnTheOriginAndTheCancelButtonOnItsCorner) {
  engine::GameObject* popup = world->CreateGameObject("Popup");
  popup->transform()->SetPosition({3.0f, 4.0f, 5.0f});
  popup->transform()->SetLocalScale(engine::Vector3(2.0f));
  engine::GameObject* back = Child(popup, "Background");
  back->transform()->SetLocalPosition({1.0f, -1.0f, 0.5f});
  back->transform()->SetLocalScale(engine::Vector3(1.0f));  // drawn at the popup's scale
  auto* background = back->AddComponent<engine::SpriteRenderer>();
  background->size = {2.0f, 1.0f};
  engine::GameObject* cancel = Child(popup, "Cancel");
  // The local position is kept because the world position changes with the parent when the popup
  // is moved.
  const engine::Vector3 cancelPlace = cancel->transform()->localPosition();

  GenericPopup::CenterPopup(popup, background, nullptr);
  // The background's centre starts at (3 + 2 * 1, 4 - 2 * 1, 5 + 2 * 0.5) = (5, 2, 6). Taking 5
  // and 2 off the popup's x and y gives (-2, 2) and leaves its z at 5.
  EXPECT_EQ(popup->transform()->position(), engine::Vector3(-2.0f, 2.0f, 5.0f));
  EXPECT_EQ(cancel->transform()->localPosition(), cancelPlace) << "no button given, none moved";

  GenericPopup::CenterPopup(popup, background, cancel);
  const engine::Aabb bounds = background->bounds();
  EXPECT_EQ(bounds.center, engine::Vector3(0.0f, 0.0f, 6.0f)) << "depth unchanged";
  // At double scale the 2 x 1 background covers 4 x 2 units, so its upper right corner is (2, 1)
  // from the centre, at the background's depth of 6.
  EXPECT_EQ(cancel->transform()->position(), engine::Vector3(2.0f, 1.0f, 6.0f));
}

TEST_F(GenericPopupTest, ALongInfoTextIsWrappedToTheWidth) {
  GenericPopup* popup = GenericPopup::GetInstance(StackOptions::Push);
  // The message has 47 characters against 26 a line, so at least one line break must appear. No
  // captions are passed, and both buttons stay hidden.
  popup->ShowPopupAndTranslate("a message far longer than twenty six characters");
  EXPECT_NE(popup->info->text.find('\n'), std::string::npos) << popup->info->text;
  EXPECT_FALSE(Active(popup->leftButton));
  EXPECT_FALSE(Active(popup->rightButton));
}

// The privacy notice on each start, with what the preference held before it.
struct PrivacyCase {
  const char* name;
  int stored;  // -1: no key
  bool shown;
};

void PrintTo(const PrivacyCase& c, std::ostream* os) { *os << c.name; }

struct PrivacyPolicyPromptTest : GenericPopupTest, testing::WithParamInterface<PrivacyCase> {};

TEST_P(PrivacyPolicyPromptTest, ComesUpOncePerInstallation) {
  const PrivacyCase& c = GetParam();
  // A negative value leaves the key out of the store, which stands for a first start. The write
  // has to come before StartPrompt, as the prompt decides when it starts.
  if (c.stored >= 0) preferences.store().SetInt(game::PrivacyPolicyPrompt::kShownKey, c.stored);
  StartPrompt();
  EXPECT_EQ(Stack(*popups).size(), c.shown ? 1u : 0u);
  // The preference ends at 1 in every case, whether or not the notice came up.
  EXPECT_EQ(preferences.store().GetInt(game::PrivacyPolicyPrompt::kShownKey), 1);
  EXPECT_EQ(game::PrivacyPolicyPrompt::hasShownPrompt, 1);
  if (c.shown) {
    EXPECT_EQ(generic->leftText->text, "VIEW");
    EXPECT_EQ(generic->rightText->text, "OK");
  }
}

// A stored 0 counts the same as a missing key: the notice is shown. Only the case with 1
// suppresses it. The names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Cases, PrivacyPolicyPromptTest,
                         testing::Values(PrivacyCase{"FirstStart", -1, true}, PrivacyCase{"AlreadyShown", 1, false},
                                         PrivacyCase{"StoredZero", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GenericPopupTest, PrivacyNoticeViewOpensThePolicyPageAndClosesTheNotice) {
  StartPrompt();
  Frames(12);
  // The left button is the one captioned VIEW. Its press both requests the page and dismisses the
  // notice, so the stack is empty after the frames that follow.
  generic->LeftPressed();
  Frames(12);
  // A fatal check, because back() on an empty list is undefined.
  ASSERT_FALSE(engine::Platform::RequestedUrls().empty());
  EXPECT_EQ(engine::Platform::RequestedUrls().back(), game::LaunchWebPages::privacyPolicyUrl);
  EXPECT_TRUE(Stack(*popups).empty());
}

}  // namespace
