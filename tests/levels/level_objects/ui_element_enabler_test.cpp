/*
 * Checks a trigger zone that ties the hero to a HUD button: it tells the hero's movement which
 * zone he is in, passes a gesture on to the button and switches the HUD element on and off. The
 * fixture builds the hero, the HUD object and the zone, then runs one frame so that the zone is
 * linked before a test body starts. Effects on the HUD object are read from a shared note list,
 * written by a hint recorder and by a listener on the button's down event. The tests call the
 * zone's trigger methods directly, without moving any bodies.
 */
#include "levels/level_objects/ui_element_enabler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/startup/initialisation_controller.h"
#include "hero/movement/player_movement.h"
#include "tests/hero/hero_fixture.h"
#include "tests/ui/note_recorder.h"
#include "ui/controls/ui_button.h"
#include "ui/elements/ui_element.h"
#include "ui/elements/ui_element_manager.h"

namespace {

using engine::GameObject;
using game::UIElementEnabler;
using ui_testing::Notes;

// Writes the hint messages of its HUD object into the notes.
class HintRecorder final : public engine::Behaviour {
 public:
  void DisplayHelp() { Notes().Add("DisplayHelp"); }
  void HideHelp() { Notes().Add("HideHelp"); }
  // The registry keeps the class and its two named methods across tests, so the guard lets
  // repeated fixture construction register them once. It has to run before the first AddComponent
  // of this type.
  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<HintRecorder, engine::Behaviour>("HintRecorder")
        .Method("DisplayHelp", &HintRecorder::DisplayHelp)
        .Method("HideHelp", &HintRecorder::HideHelp);
  }
};

// The hero from the content, a HUD button tagged "AirStrikeButton" whose down event writes
// "pressed", and a zone bound to it; the start-up controller links the zone in its first frame.
struct UIElementEnablerTest : hero_testing::HeroFixture {
  UIElementEnablerTest() {
    ui_testing::NoteRecorder::Register();
    HintRecorder::Register();
    // The list is shared between tests, and entries left by an earlier one would break the exact
    // comparisons.
    Notes().Clear();
    hero = MakeHeroFromTemplate();
    movement = hero->GetComponent<game::PlayerMovement>();
    Make("InitialisationController", [](GameObject& o) { o.AddComponent<game::InitialisationController>(); });
    // The manager takes a layer mask while the world gives a layer number, hence the shift: layer
    // 5 would become 32.
    const int disabledLayer = world.NameToLayer("DisabledUI");
    Make("UIElementManager", [disabledLayer](GameObject& o) {
      o.AddComponent<game::UIElementManager>()->disabledUILayer = engine::LayerMask{1 << disabledLayer};
    });
    hud = Make(
        "AirStrike",
        [](GameObject& o) {
          o.AddComponent<game::UIElement>();
          o.AddComponent<HintRecorder>();
          o.AddComponent<ui_testing::NoteRecorder>();
          o.AddComponent<game::UIButton>();
        },
        nullptr, "AirStrikeButton");
    hud->GetComponent<game::UIButton>()->onDownEvent.listeners.push_back(ui_testing::NoteListener(hud, "pressed"));
    // Despite its name, childName holds a tag to look for, here the one given to the HUD object
    // above.
    zone = Make("Zone", [](GameObject& o) { o.AddComponent<UIElementEnabler>()->childName = "AirStrikeButton"; })
               ->GetComponent<UIElementEnabler>();
    stranger = Make("Stranger", [](GameObject& o) { o.AddComponent<engine::BoxCollider>(); })
                   ->GetComponent<engine::Collider>();
    // The zone reacts to this one collider, found by its tag; the stranger's has no such tag and
    // serves as the counterexample.
    heroCollider = world.FindWithTag("HeroMainCollider")->GetComponent<engine::Collider>();
    Frame();
  }

  GameObject* hero = nullptr;
  game::PlayerMovement* movement = nullptr;
  GameObject* hud = nullptr;
  UIElementEnabler* zone = nullptr;
  engine::Collider* stranger = nullptr;
  engine::Collider* heroCollider = nullptr;
};

// A stranger leaving while the hero is inside must not clear the hero's zone. Entering writes no
// note; the hero's exit both clears the zone and sends HideHelp, even though no hint was showing.
TEST_F(UIElementEnablerTest, OnlyTheHerosMainColliderTakesAndLeavesTheZone) {
  EXPECT_EQ(zone->uiElement.Get(), hud->GetComponent<game::UIElement>()) << "linked in the post-load phase";
  EXPECT_EQ(zone->button.Get(), hud->GetComponent<game::UIButton>());
  EXPECT_EQ(zone->playerMovement.Get(), movement);
  zone->OnTriggerEnter(stranger);
  EXPECT_EQ(movement->uiEnablerZone.Get(), nullptr) << "another collider changes nothing";
  zone->OnTriggerEnter(heroCollider);
  EXPECT_EQ(movement->uiEnablerZone.Get(), zone);
  zone->OnTriggerExit(stranger);
  EXPECT_EQ(movement->uiEnablerZone.Get(), zone);
  EXPECT_TRUE(Notes().entries.empty());
  zone->OnTriggerExit(heroCollider);
  EXPECT_EQ(movement->uiEnablerZone.Get(), nullptr);
  EXPECT_EQ(Notes().entries, (std::vector<std::string>{"HideHelp"}));
}

// Two gestures with the switch on and then off must leave exactly one note. The event fires
// without a press on the button, which is why the element's state stays Normal.
TEST_F(UIElementEnablerTest, TheGestureFiresTheButtonsDownEventOnlyWhenRedirected) {
  zone->GestureTrigger();
  zone->triggerWithGesture = false;
  zone->GestureTrigger();
  EXPECT_EQ(Notes().entries, (std::vector<std::string>{"pressed"}));
  EXPECT_EQ(hud->GetComponent<game::UIButton>()->GetComponent<game::UIElement>()->State(),
            game::UIElement::UIElementState::Normal)
      << "the button's state is not involved";
}

TEST_F(UIElementEnablerTest, TheHintShowsOnceWhenTheHeroStandsStillInTheZoneAndGoesWhenHeMoves) {
  movement->actionButtonHelpThreshold = 0.5f;
  // The later frames depend on the movement's own update, so the component must be enabled; the
  // zone only tells it where the hero is.
  movement->SetEnabled(true);
  movement->ChangeState(game::MovementState::Static);
  zone->OnTriggerEnter(heroCollider);
  Frames(20);
  EXPECT_TRUE(Notes().entries.empty()) << "not yet past the threshold";
  // That makes 60 frames of standing still, well past the threshold, and the exact list shows that
  // the hint was sent once and not in every frame.
  Frames(40);
  EXPECT_EQ(Notes().entries, (std::vector<std::string>{"DisplayHelp"}));
  // The hero is still in the zone here, so this HideHelp comes from the movement and not from an
  // exit.
  movement->ChangeState(game::MovementState::Run);
  Frames(5);
  EXPECT_EQ(Notes().entries, (std::vector<std::string>{"DisplayHelp", "HideHelp"}));
}

TEST_F(UIElementEnablerTest, EnableAndDisableSwitchTheLinkedElement) {
  auto* element = hud->GetComponent<game::UIElement>();
  zone->Disable(true);
  EXPECT_EQ(element->State(), game::UIElement::UIElementState::Disabled);
  zone->Enable();
  EXPECT_EQ(element->State(), game::UIElement::UIElementState::Normal);
}

TEST_F(UIElementEnablerTest, AZoneWithoutItsHudObjectLogsAndDoesNothing) {
  // Drops what the set-up logged, so the two errors below can only come from the new zone.
  log.Clear();
  auto* lost = Make("Lost", [](GameObject& o) { o.AddComponent<UIElementEnabler>()->childName = "HeroTimeButton"; })
                   ->GetComponent<UIElementEnabler>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIElementEnabler.Awake() cannot find tagged object HeroTimeButton"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "UIElementEnabler.Awake() cannot find uiElement on tagged object HeroTimeButton"));
  // With no element and no button linked, each of these calls must return without touching the
  // HUD.
  lost->Disable(true);
  lost->ShowHelp();
  lost->GestureTrigger();
  EXPECT_TRUE(Notes().entries.empty());
}

}  // namespace
