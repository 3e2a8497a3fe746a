/*
 * Switches super ammo on from its HUD button and checks that the hero's shooting component follows
 * it on, through a restart, off again and into the next level. The press reaches the power-up
 * through the button, which also shows the countdown; the power-up then sets the state on the hero
 * it was bound to and spawns an effect at his gun. After a level change PostLoad has to run before
 * the new hero is armed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero/powerups/bonus_bullets.h"
#include "hero/powerups/consumable_item_hud_button.h"
#include "hero/powerups/power_up_fixture.h"
#include "hero/weapons/player_gun.h"
#include "hero/weapons/player_shooting.h"

namespace {

using game::BonusBullets;
using hero_testing::SpawnProbe;
using State = game::ConsumableItemHUDButton::ConsumableState;

// Super ammo on its button and the hero as the content has him, with his pistol.
struct BonusBulletsTest : hero_testing::PowerUpFixture {
  BonusBulletsTest() {
    hero = MakeHeroFromTemplate();
    MakeMainCamera();
    MakeBuild();
    MakeAchievementManager();
    engine::GameObject* effect = Template("SuperAmmoEffect");
    effect->AddComponent<SpawnProbe>();
    item = MakeStoreItem("superammo", 2);
    b = MakeButton("SuperAmmoButton", "superammo", [&](engine::GameObject& o) {
      bonus = o.AddComponent<BonusBullets>();
      bonus->hudButton = o.GetComponent<game::ConsumableItemHUDButton>();
      bonus->playerPowerUpEffect = effect;
    });
    // The last test loads a scene in Single mode, which would otherwise destroy the button and the
    // running power-up with the old level.
    world.DontDestroyOnLoad(b.object);
    Frame();
    PostLoad();
    Frame();
    hero_testing::HeardLog().clear();
  }

  [[nodiscard]] game::PlayerShooting* Shooting() const { return hero->GetComponent<game::PlayerShooting>(); }
  // Needs no filter by name, since the effect is the one template this fixture gives a probe.
  [[nodiscard]] static int Effects() { return static_cast<int>(SpawnProbe::Uses().size()); }
  // Stops while the next frame would still overshoot, so the timer ends within a frame of
  // `seconds` and not past it. It also stops when the power-up ends, so it cannot spin on a timer
  // that no longer moves.
  void RunTo(float seconds) {
    while (bonus->bonusBulletsOn && bonus->timer + kFrame <= seconds) Frame();
  }

  engine::GameObject* hero = nullptr;
  game::StoreItem* item = nullptr;
  Button b;
  BonusBullets* bonus = nullptr;
};

TEST_F(BonusBulletsTest, APressSwitchesTheHerosBonusBulletsOnWithItsEffectAtTheGun) {
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(Shooting()->CurrentGun(), nullptr);
  b.button->Pressed();
  // Read before the next frame, so it is the gun's place at the moment of the press, where the
  // effect was spawned.
  const engine::Vector3 gun = Shooting()->CurrentGun()->transform()->position();
  EXPECT_TRUE(bonus->bonusBulletsOn);
  EXPECT_TRUE(Shooting()->BonusBulletsActive());
  EXPECT_EQ(b.timer->text, "20");
  EXPECT_EQ(Reports(), std::vector<std::string>{"super_ammo=1"});
  Frame();
  ASSERT_EQ(Effects(), 1);
  EXPECT_NEAR(SpawnProbe::Uses()[0].position.x, gun.x, 1e-4f);
  EXPECT_NEAR(SpawnProbe::Uses()[0].position.y, gun.y, 1e-4f);
}

TEST_F(BonusBulletsTest, ARestartExtendsTheTimeWithoutASecondEffectAndTheEndSwitchesItOff) {
  b.button->Pressed();
  RunTo(5.0f);
  // Five seconds are already used, so without the reset the power-up would end 15 s from here and
  // the check after RunTo(20) would fail.
  b.object->SendMessage(engine::Name("UseItem"));
  EXPECT_FLOAT_EQ(bonus->timer, 0.0f);
  EXPECT_EQ(b.timer->text, "20");
  EXPECT_EQ(Reports(), (std::vector<std::string>{"super_ammo=1", "super_ammo=1"}));
  RunTo(20.0f);
  EXPECT_TRUE(Shooting()->BonusBulletsActive()) << "20 s from the restart";
  EXPECT_EQ(Effects(), 1);
  Frames(2);
  EXPECT_FALSE(bonus->bonusBulletsOn);
  EXPECT_FALSE(Shooting()->BonusBulletsActive());
  EXPECT_EQ(b.timer->text, "0") << "the last countdown is written just below 0";
  EXPECT_EQ(ProtocolMessages(), (std::vector<std::string>{"OnUseItem", "OnUseItem", "OnItemUseOver"}));
  EXPECT_EQ(b.button->state, State::NotInUse);
  // Two units less the one for the press; the restart by message costs nothing.
  EXPECT_EQ(item->GetQuantity(), 1);
}

TEST_F(BonusBulletsTest, SuperAmmoCarriedIntoTheNextLevelArmsTheNewHero) {
  b.button->Pressed();
  world.RequestSceneLoad({"Next", "", 3, engine::LoadSceneMode::Single, [](engine::World&, const engine::Scene&) {}});
  Frame();
  // Hides the fixture's member of the same name, which belongs to the level just left.
  const auto* hero = engine::Resources::Load<engine::GameObject>("Hero/Hero");
  ASSERT_NE(hero, nullptr);
  engine::GameObject* next = world.Instantiate(*hero);
  Frame();
  PostLoad();
  EXPECT_EQ(bonus->playerShooting.Get(), next->GetComponent<game::PlayerShooting>());
  EXPECT_TRUE(next->GetComponent<game::PlayerShooting>()->BonusBulletsActive());
}

}  // namespace
