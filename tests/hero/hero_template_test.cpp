#include <string>
#include <vector>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "hero/combat/player_cover_controller.h"
#include "progression/level_start/start_game.h"
#include "tests/hero/hero_fixture.h"

namespace {

using hero_testing::HeroFixture;

struct HeroTemplateTest : HeroFixture {};

TEST_F(HeroTemplateTest, TheHeroCarriesHisComponentsInMessageOrder) {
  MakeMainCamera();  // his grenade throw takes the level's camera when he is made
  engine::GameObject* hero = MakeHeroFromTemplate();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->tag(), "Player");
  std::vector<std::string> order;
  std::vector<engine::Component*> all;
  hero->GetComponents(all);  // the transform first
  for (const engine::Component* c : all) order.push_back(c->GetClass().name());
  // Health first: the respawn message reaches it before every other listener.
  const std::vector<std::string> expected = {"Transform", "Rigidbody", "Health", "Shootable", "PlayerMovement",
                                             "PlayerRollLanding", "PlayerCoverController", "PlayerAnimation",
                                             "PlayerArmourController", "PlayerDeath", "PlayerShooting", "PlayersGrenade",
                                             "HeroActiveJump",
                                             "Animation", "PlayerAnimationSet", "PlayerAnimationSet", "AudioSource"};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(HeroTemplateTest, TheBodyStaysUprightAndTheMainColliderSlidesOverKerbs) {
  engine::GameObject* hero = MakeHeroFromTemplate();
  ASSERT_NE(hero, nullptr);
  const auto* body = hero->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->constraints.freezeRotationX);
  EXPECT_TRUE(body->constraints.freezeRotationZ);
  EXPECT_FALSE(body->constraints.freezeRotationY);
  const auto* collider = hero->transform()->Find("MainCollider")->gameObject()->GetComponent<engine::CapsuleCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(collider->tag(), "HeroMainCollider");
  EXPECT_EQ(collider->material.friction, 0.0f);
  EXPECT_EQ(collider->material.frictionCombine, engine::PhysicMaterialCombine::Minimum);
  EXPECT_EQ(collider->attachedRigidbody(), body);
}

TEST_F(HeroTemplateTest, TheTemplateHeroWaitsForTheStartThenRunsAndTakesCover) {
  engine::GameObject* hero = MakeHeroFromTemplate();
  ASSERT_NE(hero, nullptr);
  auto* movement = hero->GetComponent<game::PlayerMovement>();
  auto* controller = hero->GetComponent<game::PlayerCoverController>();
  ASSERT_NE(movement, nullptr);
  EXPECT_FALSE(movement->enabled()) << "the start of play switches the movement on";
  EXPECT_EQ(movement->playerAnimation.Get(), hero->GetComponent<game::PlayerAnimation>());
  Make("StartGame", [](engine::GameObject& o) { o.AddComponent<game::StartGame>(); })
      ->GetComponent<game::StartGame>()
      ->StartTheGame();
  EXPECT_TRUE(movement->enabled());
  engine::Physics::SetGravity({0.0f, 0.0f, 0.0f});
  Frames(60);
  EXPECT_GT(hero->transform()->position().x, 1.0f) << "he runs along +x";
  const int heroLayer = world.NameToLayer("Hero");
  const int bullets = world.NameToLayer("EnemyBullet");
  movement->ChangeState(game::MovementState::Cover);
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(heroLayer, bullets)) << "bullets pass him in cover";
  hero->SendMessage("OnAim");
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(heroLayer, bullets));
  EXPECT_TRUE(controller->ShouldCollideWithBullets());
}

}  // namespace
