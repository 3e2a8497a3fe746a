/*
 * Checks that shooting a gun pickup replaces the hero's pistol with the pickup's rifle and plays
 * the new-weapon clip. The shooter is built first, because the pickup looks for the hero when it
 * is created, and the shot is then sent as a message.
 */
#include "hero/pickups/pickup_gun.h"

#include <gtest/gtest.h>

#include "engine/physics/sphere_collider.h"
#include "hero/weapons/player_gun.h"
#include "hero/weapons/player_shooting.h"
#include "hero/weapons/shooting_fixture.h"

namespace {

struct PickupGunTest : hero_testing::ShootingFixture {};

TEST_F(PickupGunTest, AShotGunPickupHandsTheHeroItsGunWithTheNewWeaponClip) {
  engine::GameObject* pistol = GunTemplate("Pistol");
  // Level 2 is the mark by which the rifle is recognised in the hero's hands after the shot.
  engine::GameObject* rifle = GunTemplate("Rifle", [](game::PlayerGun& g) { g.level = 2; });
  MakeShooter(pistol);
  engine::AnimationClip* newWeapon = MakeClip("NewWeapon", 0.5f, engine::WrapMode::Once);
  hero->GetComponent<engine::Animation>()->clips.push_back(newWeapon);
  hero->GetComponent<game::PlayerAnimationSet>()->newWeaponAnimation = newWeapon;
  // The hero already exists when the clip is added to his animation and set, so the set is applied
  // again to bring the new clip into his state animations.
  hero->GetComponent<game::PlayerAnimation>()->SetStateAnimations(hero->GetComponent<game::PlayerAnimationSet>());
  auto* pickup = Make("RiflePickup", [&](engine::GameObject& o) {
                   o.AddComponent<engine::SphereCollider>();
                   o.AddComponent<game::Shootable>();
                   o.AddComponent<game::PickupGun>()->weapon = rifle;
                 })->GetComponent<game::PickupGun>();
  Frame();
  ASSERT_EQ(pickup->playerShooting.Get(), shooter) << "found on the hero when created";
  pickup->gameObject()->SendMessage("OnShot");
  ASSERT_NE(Gun(), nullptr);
  EXPECT_EQ(Gun()->level, 2) << "the rifle is in his hands";
  auto* animation = hero->GetComponent<game::PlayerAnimation>();
  EXPECT_EQ(animation->currentAnimation, game::PlayerAnimationType::NewWeapon) << "its clip comes after the others";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
