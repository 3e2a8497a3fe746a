// The HUD as the shipped content builds it, played in a level after the start-up scene: kills feed
// its combo and score counters, its power-up buttons spend their store items when touched, and
// the menus the game changes to by name are there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/touch.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/resources/resources.h"
#include "engine/time/time.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "hero/combat/damage_types.h"
#include "hero/combat/health.h"
#include "hero/combat/shootable.h"
#include "hero/counters/accuracy_counter.h"
#include "hero/counters/combo_counter.h"
#include "hero/counters/score_counter.h"
#include "hero/counters/stat_counter.h"
#include "hero/counters/stat_counter_float.h"
#include "hero/pickups/pickup_item.h"
#include "hero/player/player_armour_controller.h"
#include "hero/powerups/air_strike.h"
#include "hero/powerups/bonus_bullets.h"
#include "hero/powerups/consumable_item_hud_button.h"
#include "hero/powerups/hero_time.h"
#include "hero/powerups/robo_invicibility.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/game_modes/game_modes.h"
#include "levels/level_objects/ui_element_enabler.h"
#include "levels/timers/timebomb_timer.h"
#include "store/catalogue/store.h"
#include "store/catalogue/store_item.h"
#include "tests/app/persistent_set_fixture.h"
#include "ui/elements/ui_element.h"
#include "ui/hud/fast_digit.h"
#include "ui/hud/fast_digits.h"
#include "ui/hud/info_message.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

namespace {

using game::ConsumableItemHUDButton;

// A level with the shipped hero and camera rig standing on a floor.
constexpr const char* kHeroLevel = R"({"objects": [
  {"name": "InitialisationController", "components": [{"type": "InitialisationController"}]},
  {"instance": "Cameras/CameraRig"},
  {"instance": "Hero/Hero", "position": [0, 0, 0]},
  {"name": "Floor", "layer": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [200, 1, 20]}}, {"type": "Ground"}]}
]})";

// A level that switches the HUD's timebomb digits on through a UI enabler, as a timebomb level does.
constexpr const char* kTimebombLevel = R"({"objects": [
  {"name": "InitialisationController", "components": [{"type": "InitialisationController"}]},
  {"name": "TimebombTimerEnabler", "components": [{"type": "UIElementEnabler", "fields": {"childName": "TimebombTimer"}}]}
]})";

// The hero's level with an armour pickup in his view.
constexpr const char* kArmourLevel = R"({"objects": [
  {"name": "InitialisationController", "components": [{"type": "InitialisationController"}]},
  {"instance": "Cameras/CameraRig"},
  {"instance": "Hero/Hero", "position": [0, 0, 0]},
  {"name": "Floor", "layer": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "fields": {"size": [200, 1, 20]}}, {"type": "Ground"}]},
  {"instance": "Level/Pickups/ArmourPickup", "name": "ArmourPickup", "position": [4, 1.5, 2]}
]})";

struct HudContentTest : app_testing::PersistentSetFixture {
  HudContentTest() : PersistentSetFixture({kHeroLevel, kTimebombLevel, kArmourLevel}) {}

  game::UIMenuManager& Menus() { return *game::UIMenuManager::GetInstance(); }

  // The level running with the HUD on screen and its first frames done.
  void PlayWithHud(int level = 1) {
    LoadLevel(level);
    Menus().TransitionToMenu("HUD", game::TransitionType::Forward, game::StackOptions::Clear);
    Frames(2);
  }

  // A target of one hit point whose body counts in the combo, as an enemy's does.
  game::Shootable* MakeTarget(const std::string& name, float x) {
    world.BeginBuild();
    engine::GameObject* root = world.CreateGameObject(name);
    root->transform()->SetPosition(engine::Vector3(x, 1.0f, 5.0f));
    root->AddComponent<game::Health>();
    engine::GameObject* body = world.CreateGameObject(name + "Body");
    body->transform()->SetParent(root->transform(), false);
    body->AddComponent<engine::BoxCollider>();
    auto* shootable = body->AddComponent<game::Shootable>();
    shootable->countInCombo = true;
    world.EndBuild();
    return shootable;
  }

  // A finger down and up on the object, as the UI camera shows it.
  void Tap(const engine::GameObject& object) {
    const engine::Camera* camera = game::UIMenuManager::UICamera();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 at = camera->WorldToScreenPoint(object.transform()->position());
    auto& input = world.GetOrAddSystem<engine::InputSystem>();
    input.InjectTouch(0, engine::TouchPhase::Began, engine::Vector2(at.x, at.y));
    Frames(1);
    input.InjectTouch(0, engine::TouchPhase::Ended);
    Frames(1);
  }

  // Every warning and error of the run so far.
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const engine::LogLine& line : log.Lines())
      if (line.level != engine::LogLevel::Info) out.push_back(line.text);
    return out;
  }
};

TEST_F(HudContentTest, KillsRaiseTheComboAndTheScore) {
  ASSERT_TRUE(loaded);
  PlayWithHud();
  auto* combo = game::TaggedComponent<game::ComboCounter>("ComboCounter");
  auto* score = game::TaggedComponent<game::ScoreCounter>("ScoreCounter");
  ASSERT_NE(combo, nullptr);
  ASSERT_NE(score, nullptr);
  std::vector<game::Shootable*> targets;
  for (int i = 0; i < 3; ++i) targets.push_back(MakeTarget("Target" + std::to_string(i), 2.0f * i));
  Frames(1);
  for (game::Shootable* target : targets) {
    game::OnShotParameters shot;
    shot.damage = 1.0f;
    target->Shot(shot);
    Frames(1);
  }
  EXPECT_TRUE(combo->ComboGoing());
  EXPECT_EQ(combo->ComboCount(), 3);
  EXPECT_EQ(combo->comboCounter->Count(), 3);
  EXPECT_EQ(score->GetTotalScore(), 0);
  // The callout an enemy's awards hand out for a quick kill scores at once and raises the multiplier.
  const auto* callout = engine::Resources::Load<engine::GameObject>("Callouts/RapidKill");
  ASSERT_NE(callout, nullptr);
  ASSERT_NE(game::ObjectPoolManager::InstantiatePooled(callout, engine::Vector3(0.0f, 1.0f, 5.0f),
                                                       engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)),
            nullptr);
  Frames(2);
  EXPECT_EQ(score->GetTotalScore(), 50);
  // A combo starts with no multiplier; each callout adds its own.
  EXPECT_EQ(combo->multiplyCounter->Count(), 1);
  // Left alone, the combo runs out and its score is tallied into the HUD's number.
  Frames(5 * 60);
  EXPECT_FALSE(combo->ComboGoing());
  EXPECT_GT(score->GetTotalScore(), 50);
  const auto* shown = game::CachedUniqueTagObjectMap::GetObject("ScoreCounter")
                          ->transform()->Find("Text")->gameObject()->GetComponent<engine::TextMesh>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text, std::to_string(score->GetTotalScore()));
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// Each button with two units of its item: a touch spends one and starts its power-up, whose
// banner text the HUD shows where it has one.
TEST_F(HudContentTest, ATouchedPowerUpButtonSpendsItsItemAndStartsThePowerUp) {
  ASSERT_TRUE(loaded);
  struct Case {
    const char* tag;
    const char* item;
    const char* banner;  // empty when the power-up shows none
    std::function<bool(const engine::GameObject&)> running;
  };
  const std::vector<Case> cases = {
      {"HeroTimeButton", "hero_time", "HERO TIME",
       [](const engine::GameObject& o) { return o.GetComponent<game::HeroTime>()->Active(); }},
      {"AirStrikeButton", "air_strike", "",
       [](const engine::GameObject& o) { return o.GetComponent<game::AirStrike>()->airStrikeActive; }},
      {"RoboBrakkaButton", "robo_brakka", "ROBO BRAKKA",
       [](const engine::GameObject& o) { return o.GetComponent<game::RoboInvicibility>()->roboOn; }},
      {"SuperAmmoButton", "super_ammo", "SUPER AMMO",
       [](const engine::GameObject& o) { return o.GetComponent<game::BonusBullets>()->bonusBulletsOn; }},
  };
  // Stocked as a loaded store file stocks them: before the buttons first look their items up.
  for (const Case& c : cases) {
    ASSERT_NE(game::Store::GetStoreItem(c.item), nullptr) << c.item;
    game::Store::GetStoreItem(c.item)->SetQuantity(2);
  }
  PlayWithHud();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    game::StoreItem* item = game::Store::GetStoreItem(c.item);
    engine::GameObject* object = game::CachedUniqueTagObjectMap::GetObject(c.tag);
    ASSERT_NE(object, nullptr);
    auto* button = object->GetComponent<ConsumableItemHUDButton>();
    ASSERT_EQ(button->state, ConsumableItemHUDButton::ConsumableState::NotInUse);
    Tap(*object);
    EXPECT_EQ(item->GetQuantity(), 1);
    EXPECT_EQ(button->state, ConsumableItemHUDButton::ConsumableState::InUse);
    EXPECT_TRUE(c.running(*object));
    if (*c.banner) {
      const game::InfoMessage* banner = game::InfoMessage::GetInstance();
      ASSERT_NE(banner, nullptr);
      ASSERT_NE(banner->currentTextMesh.Get(), nullptr);
      EXPECT_EQ(banner->currentTextMesh->text, c.banner);
    }
  }
  // The robot armour hides the helmet the hero landed in, which still counts as worn.
  const engine::GameObject* hero = world.FindWithTag("Player");
  ASSERT_NE(hero, nullptr);
  const auto* armour = hero->GetComponent<game::PlayerArmourController>();
  ASSERT_NE(armour, nullptr);
  EXPECT_TRUE(armour->RoboKevlarActive());
  EXPECT_TRUE(armour->HasHelmet());
  EXPECT_TRUE(armour->HasKevlarOn());
  EXPECT_EQ(armour->currentHelmet.Get(), nullptr);
  // Each runs out by itself (the air strike's bombs fall and blow up on the way) and its button
  // offers the unit left. Hero time slows the game clock the others count in for its 20 s.
  Frames(45 * 60);
  for (const Case& c : cases) {
    const auto* button = game::TaggedComponent<ConsumableItemHUDButton>(c.tag);
    EXPECT_EQ(button->state, ConsumableItemHUDButton::ConsumableState::NotInUse) << c.tag;
    EXPECT_FALSE(c.running(*button->gameObject())) << c.tag;
  }
  const auto* bomb = engine::Resources::Load<engine::GameObject>("UI/PowerUps/AirStrikeBomb");
  ASSERT_NE(bomb, nullptr);
  EXPECT_GT(game::ObjectPoolManager::GetAllocatedCount(bomb), 0);
  // Out of the robot armour he wears his helmet on his head again, and his vest.
  EXPECT_FALSE(armour->RoboKevlarActive());
  EXPECT_TRUE(armour->FullArmour());
  ASSERT_NE(armour->currentHelmet.Get(), nullptr);
  EXPECT_EQ(armour->currentHelmet->transform()->parent()->gameObject()->name(), "HelmetNode");
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// A hero who lost his vest gets it back from the armour pickup, with its banner text.
TEST_F(HudContentTest, TheArmourPickupPutsTheVestBackOnFirst) {
  ASSERT_TRUE(loaded);
  PlayWithHud(3);
  auto* armour = world.FindWithTag("Player")->GetComponent<game::PlayerArmourController>();
  ASSERT_TRUE(armour->FullArmour());
  armour->RemoveOneArmour();
  armour->RemoveOneArmour();
  ASSERT_FALSE(armour->HasArmour());
  auto* pickup = world.Find("ArmourPickup")->GetComponent<game::PickupItem>();
  ASSERT_NE(pickup, nullptr);
  pickup->PickedUp();
  Frames(2);
  EXPECT_TRUE(pickup->pickedUp);
  EXPECT_TRUE(armour->HasKevlarOn());
  EXPECT_FALSE(armour->HasHelmet());
  const game::InfoMessage* banner = game::InfoMessage::GetInstance();
  ASSERT_NE(banner, nullptr);
  ASSERT_NE(banner->currentTextMesh.Get(), nullptr);
  EXPECT_EQ(banner->currentTextMesh->text, "KEVLAR") << "the banner shows its texts in capitals";
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(HudContentTest, AButtonWithoutUnitsIgnoresATouch) {
  ASSERT_TRUE(loaded);
  PlayWithHud();
  engine::GameObject* object = game::CachedUniqueTagObjectMap::GetObject("HeroTimeButton");
  ASSERT_NE(object, nullptr);
  Tap(*object);
  EXPECT_EQ(object->GetComponent<ConsumableItemHUDButton>()->state, ConsumableItemHUDButton::ConsumableState::NoQuantity);
  EXPECT_FALSE(object->GetComponent<game::HeroTime>()->Active());
  EXPECT_EQ(game::Store::GetItemQuantity("hero_time"), 0);
}

// The digits count only in a level that switches them on: elsewhere a cover the hero waits in
// would set the timebomb off.
TEST_F(HudContentTest, TheTimebombDigitsStayOffUntilALevelSwitchesThemOn) {
  ASSERT_TRUE(loaded);
  PlayWithHud(2);
  engine::GameObject* digits = game::CachedUniqueTagObjectMap::GetObject("TimebombTimer");
  ASSERT_NE(digits, nullptr);
  auto* element = digits->GetComponent<game::UIElement>();
  auto* timer = digits->GetComponent<game::TimebombTimer>();
  ASSERT_NE(element, nullptr);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->uiElement.Get(), element);
  EXPECT_EQ(element->State(), game::UIElement::UIElementState::Disabled);
  // What the player sees: switched off, no glyph of the digits is drawn.
  const auto drawn = [&] {
    std::string glyphs;
    for (const engine::Renderer* renderer : digits->GetComponentsInChildren<engine::Renderer>(true))
      if (renderer->isVisible()) glyphs += renderer->gameObject()->name();
    return glyphs;
  };
  Frames(30);
  EXPECT_EQ(drawn(), "");
  auto* enabler = world.FindObjectOfType<game::UIElementEnabler>();
  ASSERT_NE(enabler, nullptr);
  enabler->Enable();
  Frames(2);
  EXPECT_EQ(element->State(), game::UIElement::UIElementState::Normal);
  // No cover holds the hero here: the full minute shows and stays.
  Frames(60);
  EXPECT_FLOAT_EQ(timer->counter, 60.0f);
  const auto* display = digits->GetComponent<game::FastDigits>();
  ASSERT_EQ(display->digits.size(), 4u);
  EXPECT_EQ(display->digits[3]->DisplayNumber(), 6);
  EXPECT_EQ(display->digits[0]->DisplayNumber(), 0);
  EXPECT_EQ(drawn(), "0006") << "one glyph per slot, units first";
  element->Disable();
  Frames(30);
  EXPECT_EQ(drawn(), "") << "switched off again";
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// In the Precision mode the score display counts to the player's accuracy, as the accuracy
// display works it out from his shots and hits.
TEST_F(HudContentTest, ThePrecisionScoreDisplayCountsToTheAccuracy) {
  ASSERT_TRUE(loaded);
  game::GameModeManager::SetGameMode(game::GameModes::Precision);
  ASSERT_EQ(game::GameModeManager::GetGameMode(), game::GameModes::Precision);
  PlayWithHud();
  auto* accuracy = game::TaggedComponent<game::AccuracyCounter>("AccuracyCounter");
  ASSERT_NE(accuracy, nullptr);
  for (int shot = 0; shot < 4; ++shot) accuracy->AddShot();
  for (int hit = 0; hit < 3; ++hit) accuracy->AddHit();
  Frames(3 * 60);
  const auto* shown = game::CachedUniqueTagObjectMap::GetObject("ScoreCounter")
                          ->transform()->Find("Text")->gameObject()->GetComponent<engine::TextMesh>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text, "75");
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(HudContentTest, TheMenusOpenByName) {
  ASSERT_TRUE(loaded);
  LoadLevel(1);
  const std::vector<std::string> names = {"HUD", "HUDPauseOnly", "ScoreTally", "TimebombTally", "ContinueScreen"};
  for (const std::string& name : names) {
    Menus().TransitionToMenu(name, game::TransitionType::Forward, game::StackOptions::Clear);
    Frames(2);
    ASSERT_NE(Menus().GetCurrentMenu(), nullptr) << name;
    EXPECT_EQ(Menus().GetCurrentMenu()->gameObject()->name(), name);
    for (const std::string& other : names)
      EXPECT_EQ(Menus().GetMenu(other)->gameObject()->activeInHierarchy(), other == name) << name << " shown, " << other;
  }
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
