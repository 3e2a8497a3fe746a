/*
 * Checks the shared fixture itself: a scripted touch must reach the input manager as a frame
 * record, and the hero it builds must be tagged, take damage and stay apart from the enemies'
 * health.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/input/input_data.h"
#include "framework/input/input_manager.h"
#include "hero/hero_fixture.h"
#include "hero/weapons/player_gun.h"

namespace {

using engine::TouchPhase;

struct HeroFixtureTest : hero_testing::HeroFixture {};

TEST_F(HeroFixtureTest, AScriptedTouchBecomesTheFramesRecordThatAGunFiresOn) {
  auto* gun = Make("Gun", [](engine::GameObject& o) { o.AddComponent<game::PlayerGun>(); })
                  ->GetComponent<game::PlayerGun>();
  Frame();
  // The touch is injected before the frame that turns it into a record; finger 3 becomes the
  // record's id.
  Touch(3, TouchPhase::Began, {100.0f, 200.0f});
  Frame();
  const auto& records = game::InputManager::inputData();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->id, 3);
  EXPECT_EQ(records[0]->phase, TouchPhase::Began);
  EXPECT_TRUE(gun->CanFire(*records[0], false)) << "a new tap fires at once";
}

TEST_F(HeroFixtureTest, TheHeroIsTheTaggedObjectWhoseHealthStaysOffTheActiveList) {
  engine::GameObject* hero = MakeHero(3.0f);
  MakeTarget("Enemy", 1.0f, {{"Body", game::VictomType::Generic}});
  Frame();
  EXPECT_EQ(world.FindWithTag("Player"), hero);
  EXPECT_FLOAT_EQ(hero->GetComponent<game::Health>()->HealthPoints(), 3.0f);
  // Two Health components exist by now, yet the list holds the enemy's alone.
  ASSERT_EQ(game::Health::ActiveHealth().size(), 1u);
  EXPECT_EQ(game::Health::ActiveHealth()[0]->gameObject()->name(), "Enemy");
  game::OnShotParameters shot;
  // A default shot costs one point, taking the hero from 3 to 2.
  hero->GetComponent<game::Shootable>()->Shot(shot);
  EXPECT_EQ(MessageNames(), (std::vector<std::string>{"Hero:OnShot", "Hero:OnDamaged"}));
  EXPECT_FLOAT_EQ(hero->GetComponent<game::Health>()->HealthPoints(), 2.0f);
}

}  // namespace
