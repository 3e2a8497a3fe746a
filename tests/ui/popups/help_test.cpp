/*
 * Steps a small world in frames of 1/32 s and checks pooled help popups, tap hints above objects
 * and the components that swap HUD menus. The popup tests copy a template out of the pool and look
 * at it around the moments its slides and waits end; the hint tests count the children that appear
 * under the hinted object; the HUD tests read the names on the menu manager's stack. Many checks
 * come in pairs, one just before a time limit and one at or just past it, so a frame stepped by a
 * helper counts towards the timing too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "framework/pooling/object_pool_manager.h"
#include "tests/ui/popups/popup_fixture.h"
#include "ui/controls/ui_button.h"
#include "ui/hud/cut_scene_hud_controller.h"
#include "ui/hud/focus_lost_pause.h"
#include "ui/hud/help_popup.h"
#include "ui/hud/help_tap_me.h"
#include "ui/hud/slide_on_off.h"

namespace {

using game::HelpPopup;
using game::HelpTapMe;
using popup_testing::kDisabledLayer;
using popup_testing::kUILayer;

// Differs from both kUILayer (5) and kDisabledLayer (9), so a layer check can tell an untouched
// popup from one that was moved or hidden.
constexpr int kPopupLayer = 3;

struct HelpPopupTest : popup_testing::PopupWorld {
  // A popup template: a 0.4 s slide-on, a 0.25 s slide-off, a collider on a child, optionally a
  // button.
  engine::GameObject* MakeTemplate(bool withButton, float spawnDelay = 0.0f, bool autoDismiss = false) {
    // An asset object serves only as the source of copies; the tests look at what the pool makes
    // from it.
    engine::GameObject* templ = world->CreateAssetObject("Help");
    templ->SetLayer(kPopupLayer);
    auto* animation = templ->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    engine::AnimationClip* on = MakeClip("Help_On", 0.4f);
    engine::AnimationClip* off = MakeClip("Help_Off", 0.25f);
    animation->clips = {on, off};
    auto* presenter = templ->AddComponent<game::SlideOnOff>();
    presenter->slideOn = on;
    presenter->slideOff = off;
    // With the presenter's own slide-off disabled, a popup leaves only when HelpPopup asks for it,
    // which is what the tests time.
    presenter->automaticSlideOff = false;
    auto* help = templ->AddComponent<HelpPopup>();
    help->slideOnOff = presenter;
    help->spawnDelay = spawnDelay;
    help->autoDismiss = autoDismiss;
    // The field is a bit mask, not a layer number: layer 5 is stored as 32. The delayed popup test
    // expects the child's collider to end up on layer 5 itself.
    help->collisionLayer.value = 1 << kUILayer;
    engine::GameObject* body = world->CreateAssetObject("Body");
    body->transform()->SetParent(templ->transform());
    body->SetLayer(kPopupLayer);
    body->AddComponent<engine::BoxCollider>();
    if (withButton) help->button = body->AddComponent<game::UIButton>();
    return templ;
  }

  // Goes through the pool rather than plain instantiation, so a popup that was returned can be
  // handed out again. Yields null if the pool makes nothing.
  HelpPopup* Spawn(engine::GameObject* templ) {
    engine::GameObject* made =
        game::ObjectPoolManager::InstantiatePooled(templ, engine::Vector3(0.0f), engine::Quaternion(1, 0, 0, 0));
    return made ? made->GetComponent<HelpPopup>() : nullptr;
  }

  // Press and release need a frame each to be seen as separate input, so a tap moves the clock on
  // by 2/32 = 0.0625 s.
  void Tap() {
    world->GetOrAddSystem<engine::InputSystem>().InjectTouch(0, engine::TouchPhase::Began, {10.0f, 10.0f});
    Frames(1);
    world->GetOrAddSystem<engine::InputSystem>().InjectTouch(0, engine::TouchPhase::Ended, {10.0f, 10.0f});
    Frames(1);
  }
};

// The limit is 0.4 s of slide-on plus 1 s of reading time, 1.4 s in all. The checks fall on either
// side of it, at 44 frames (1.375 s) and 46 frames (1.4375 s). Dismissal is then due near 3.4 s
// and is checked at 3.4375 s; the last 0.3125 s covers the 0.25 s slide-off.
TEST_F(HelpPopupTest, BecomesDismissableAfterTheSlideOnAndTheReadingTime) {
  HelpPopup* help = Spawn(MakeTemplate(false, 0.0f, true));
  ASSERT_NE(help, nullptr);
  Seconds(1.375f);
  EXPECT_FALSE(help->dismissable);
  Seconds(0.0625f);
  EXPECT_TRUE(help->dismissable);
  EXPECT_TRUE(help->gameObject()->activeSelf());
  // The automatic dismissal two seconds later slides it off, and it goes at the slide-off's end.
  Seconds(2.0f);
  EXPECT_FALSE(help->dismissable);
  Seconds(0.3125f);
  EXPECT_FALSE(help->gameObject()->activeSelf());
}

// The tap lands at 0.5 s, well before the popup may go, so it can only set the dismiss flag. By
// the second check 0.5 + 0.0625 + 0.9375 = 1.5 s have passed and the stored touch has been acted
// on.
TEST_F(HelpPopupTest, AnEarlyTouchIsRememberedUntilThePopupMayGo) {
  HelpPopup* help = Spawn(MakeTemplate(false));
  Seconds(0.5f);
  Tap();
  EXPECT_TRUE(help->dismiss);
  EXPECT_TRUE(help->gameObject()->activeSelf());
  Seconds(0.9375f);  // past 1.4 s
  EXPECT_FALSE(help->dismissable) << "dismissed as soon as it could be";
  Seconds(0.3125f);
  EXPECT_FALSE(help->gameObject()->activeSelf());
}

TEST_F(HelpPopupTest, APopupWithAButtonIgnoresTouchesAndKeepsItsButtonOffUntilRead) {
  HelpPopup* help = Spawn(MakeTemplate(true));
  Frames(1);
  EXPECT_FALSE(help->button->enabled());
  // This tap would have sent a popup without a button away by now; here the popup must still be
  // active after 1.5 s more.
  Tap();
  Seconds(1.5f);
  EXPECT_TRUE(help->button->enabled());
  EXPECT_TRUE(help->dismissable);
  EXPECT_TRUE(help->gameObject()->activeSelf());
  help->Dismiss();
  EXPECT_FALSE(help->button->enabled());
}

// The popup's root returns to its own layer 3 while the child holding the collider gets layer 5,
// which is why the template keeps the collider on a child. The second check comes 19 frames in,
// 0.59375 s, past the 0.5 s delay.
TEST_F(HelpPopupTest, ADelayedPopupWaitsOnTheDisabledLayerThenItsCollidersTakeTheCollisionLayer) {
  HelpPopup* help = Spawn(MakeTemplate(false, 0.5f));
  engine::GameObject* body = help->transform()->GetChild(0)->gameObject();
  Frames(1);
  EXPECT_EQ(help->gameObject()->layer(), kDisabledLayer);
  EXPECT_EQ(body->layer(), kDisabledLayer);
  Seconds(0.5625f);
  EXPECT_EQ(help->gameObject()->layer(), kPopupLayer);
  EXPECT_EQ(body->layer(), kUILayer);
}

TEST_F(HelpPopupTest, ASceneLoadHidesAShownPopupAtOnceButLeavesIdleOnesInThePool) {
  engine::GameObject* templ = MakeTemplate(false);
  HelpPopup* shown = Spawn(templ);
  HelpPopup* idle = Spawn(templ);
  Frames(2);
  game::ObjectPoolManager::DestroyPooled(idle->gameObject());
  // Read after the popup went back to the pool and before the scene load, so the last check
  // compares against the parent it has while idle.
  engine::Transform* poolParent = idle->transform()->parent();
  Frames(1);
  engine::World::sceneLoaded().Invoke(engine::Scene{}, engine::LoadSceneMode::Single);
  // Checked without stepping a frame: the layer change hides the popup straight away, while
  // deactivation follows within the next four frames.
  EXPECT_EQ(shown->gameObject()->layer(), kDisabledLayer);
  EXPECT_TRUE(shown->gameObject()->activeSelf());
  Seconds(0.125f);
  EXPECT_FALSE(shown->gameObject()->activeSelf());
  EXPECT_EQ(idle->transform()->parent(), poolParent) << "an idle popup stays under its pool";
}

TEST_F(HelpPopupTest, AReusedPopupDoesNotInheritAnEarlierTouch) {
  engine::GameObject* templ = MakeTemplate(false);
  HelpPopup* help = Spawn(templ);
  Tap();
  Seconds(2.0f);
  ASSERT_FALSE(help->gameObject()->activeSelf());
  // Hands the inactive popup back to the pool, so that the next Spawn can return the same object
  // with whatever state it still carries.
  help->OnEndOfLevelAutoPool();
  Frames(1);
  HelpPopup* again = Spawn(templ);
  ASSERT_EQ(again, help) << "the pool hands the same popup out";
  // Two seconds exceed 1.4 s plus the 0.25 s slide-off, so a dismiss flag left over from the first
  // use would have made the popup inactive by now.
  Seconds(2.0f);
  EXPECT_TRUE(again->dismissable);
  EXPECT_TRUE(again->gameObject()->activeSelf()) << "no touch since it came back";
}

struct HelpTapMeTest : popup_testing::PopupWorld {
  HelpTapMe* MakeHinted(HelpTapMe::DisplayEvents show, HelpTapMe::DisplayEvents hide, float showTimeout,
                        const std::string& name = "Enemy") {
    // Created once per test and shared, so several hinted objects use the same template.
    if (!hint) hint = world->CreateAssetObject("TapMe");
    world->BeginBuild();
    auto* tap = world->CreateGameObject(name)->AddComponent<HelpTapMe>();
    tap->helpAssetTemplate = hint;
    tap->showWhen = show;
    tap->hideWhen = hide;
    tap->showTimeout = showTimeout;
    tap->offset = {0.0f, 2.0f, 0.0f};
    world->EndBuild();
    return tap;
  }
  // Relies on the hint being parented to the hinted object, which is created without other
  // children; the count is therefore 0 or 1 unless a hint is duplicated.
  static int Hints(const HelpTapMe& tap) { return static_cast<int>(tap.transform()->childCount()); }

  engine::GameObject* hint = nullptr;
};

using Events = HelpTapMe::DisplayEvents;

TEST_F(HelpTapMeTest, ShowsAfterTheSpawnTimeoutOrThatLongAfterARecentDamage) {
  HelpTapMe* tap = MakeHinted(Events::OnSpawnTimeout, Events::OnDamage, 3.0f);
  HelpTapMe* other = MakeHinted(Events::OnSpawnTimeout, Events::OnDamage, 3.0f, "Other");
  // Longer than the 3 s time-out, so a timer running from creation instead of from OnSpawn would
  // fail the check that finds no hint.
  Seconds(4.0f);
  tap->OnSpawn();
  Seconds(2.9375f);
  EXPECT_EQ(Hints(*tap), 0);
  Seconds(0.0625f);
  ASSERT_EQ(Hints(*tap), 1);
  EXPECT_EQ(tap->helpInstance->transform()->localPosition(), engine::Vector3(0.0f, 2.0f, 0.0f));

  // Another hinted object was damaged a second before this one's timeout ends.
  other->OnSpawn();
  Seconds(2.0f);
  game::OnDamagedParameters hit;
  tap->OnDamaged(hit);  // hides this hint and restarts its timer
  EXPECT_EQ(Hints(*tap), 0);
  // Counted from the other object's OnSpawn, its hint was due at 3 s. The hit at 2 s on a
  // different object moves that to 5 s, so the damage time has to be shared between the
  // components.
  Seconds(1.0f);
  EXPECT_EQ(Hints(*other), 0) << "deferred to three seconds after the damage";
  Seconds(2.0f);
  EXPECT_EQ(Hints(*other), 1);
}

// Both timed events count from the hint's first frame; a hide with the timer restart shows the
// hint again its show time-out later.
TEST_F(HelpTapMeTest, TimedShowAndHideCountFromTheFirstFrame) {
  // After the first frame the checks fall at 0.9375, 1, 2.4375, 2.5, 3.4375 and 3.5 s, a pair
  // around each change.
  HelpTapMe* tap = MakeHinted(Events::Timeout, Events::Timeout, 1.0f);
  tap->hideTimeout = 2.5f;
  Frames(1);
  Seconds(0.9375f);
  EXPECT_EQ(Hints(*tap), 0);
  Seconds(0.0625f);
  EXPECT_EQ(Hints(*tap), 1) << "shown a second in";
  Seconds(1.4375f);
  EXPECT_EQ(Hints(*tap), 1);
  Seconds(0.0625f);
  EXPECT_EQ(Hints(*tap), 0) << "hidden two and a half seconds in";
  Seconds(0.9375f);
  EXPECT_EQ(Hints(*tap), 0);
  Seconds(0.0625f);
  EXPECT_EQ(Hints(*tap), 1) << "and back a second after the hide";
}

TEST_F(HelpTapMeTest, AKillHidesTheHintForGood) {
  HelpTapMe* tap = MakeHinted(Events::Start, Events::OnKill, 1.0f);
  Frames(1);
  ASSERT_EQ(Hints(*tap), 1);
  tap->OnKill(false);
  EXPECT_EQ(Hints(*tap), 0);
  // Neither an explicit request nor waiting past the 1 s show time-out may bring the hint back
  // after a kill.
  tap->DisplayHelp();
  Seconds(2.0f);
  EXPECT_EQ(Hints(*tap), 0);
}

TEST_F(HelpTapMeTest, ASecondDisplayKeepsTheOneHintOnScreen) {
  HelpTapMe* tap = MakeHinted(Events::CustomEvent, Events::CustomEvent, 1.0f);
  // Leaves only the explicit calls to show or hide the hint, so no restarted timer can affect the
  // count.
  tap->restartTimerOnHide = false;
  Frames(1);
  tap->DisplayHelp();
  tap->DisplayHelp();
  EXPECT_EQ(Hints(*tap), 1);
  tap->HideHelp();
  EXPECT_EQ(Hints(*tap), 0);
}

// Starts each test with HUD alone on the stack. The half second after the transition outlasts the
// 0.25 s menu clips, so a test begins with the transition finished.
struct HudSwitchTest : popup_testing::PopupWorld {
  HudSwitchTest() {
    hud = MakeMenu("HUD");
    cutScene = MakeMenu("HUDPauseOnly");
    pause = MakeMenu("Pause");
    start = MakeMenu("StartScreen");
    manager = MakeManager("Menus", {hud, cutScene, pause, start}, true);
    Frames(2);
    manager->TransitionToMenu("HUD", game::TransitionType::Forward, game::StackOptions::Push);
    Seconds(0.5f);
  }

  game::UIMenu* hud = nullptr;
  game::UIMenu* cutScene = nullptr;
  game::UIMenu* pause = nullptr;
  game::UIMenu* start = nullptr;
  game::UIMenuManager* manager = nullptr;
};

TEST_F(HudSwitchTest, TheCutSceneHudTakesTheHudsPlaceAndGoesBackAfterItsTimeout) {
  world->BeginBuild();
  auto* controller = world->CreateGameObject("CutScene")->AddComponent<game::CutSceneHudController>();
  // With a 4 s time-out the cut scene HUD is still active at 3.875 s and no longer at 4.125 s. The
  // flag drops first; the stack is read half a second later, once the menus have had time to
  // change over.
  controller->useTimout = true;
  controller->timeout = 4.0f;
  world->EndBuild();
  controller->ActivateCutSceneHUD();
  Seconds(0.5f);
  EXPECT_EQ(Stack(*manager), (std::vector<std::string>{"HUDPauseOnly"}));
  Seconds(3.375f);
  EXPECT_TRUE(controller->cutSceneHudActive);
  Seconds(0.25f);
  EXPECT_FALSE(controller->cutSceneHudActive);
  Seconds(0.5f);
  EXPECT_EQ(Stack(*manager), (std::vector<std::string>{"HUD"}));
}

TEST_F(HudSwitchTest, LosingFocusDuringPlayPushesThePauseMenuOnce) {
  world->BeginBuild();
  auto* focus = world->CreateGameObject("Focus")->AddComponent<game::FocusLostPause>();
  focus->pauseMenu = pause;
  // Only a menu listed here lets a loss of focus push the pause menu. Pause and StartScreen are
  // left out, which is what the later steps depend on.
  focus->actionMenus = {engine::Ref<game::UIMenu>(hud)};
  world->EndBuild();
  Frames(1);
  world->QueueApplicationPause(false);  // coming back is no loss of focus
  Seconds(0.5f);
  EXPECT_EQ(Stack(*manager), (std::vector<std::string>{"HUD"}));
  world->QueueApplicationPause(true);
  Seconds(0.5f);
  EXPECT_EQ(Stack(*manager), (std::vector<std::string>{"HUD", "Pause"}));
  world->QueueApplicationPause(false);
  world->QueueApplicationPause(true);  // the pause menu is no action menu
  Seconds(0.5f);
  EXPECT_EQ(Stack(*manager), (std::vector<std::string>{"HUD", "Pause"}));

  // Clear empties the stack before the start screen goes on, so neither HUD nor Pause remains
  // beneath it when focus is lost again.
  manager->TransitionToMenu("StartScreen", game::TransitionType::Forward, game::StackOptions::Clear);
  Seconds(0.5f);
  world->QueueApplicationPause(true);
  Seconds(0.5f);
  EXPECT_EQ(Stack(*manager), (std::vector<std::string>{"StartScreen"})) << "not on the start screen";
}

}  // namespace
