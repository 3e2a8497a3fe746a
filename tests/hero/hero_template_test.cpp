/*
 * Builds the hero from his content template and checks him first as he stands, by his components,
 * body constraints and collider, then as he lives through frames of play. The later tests push him
 * with messages, direct calls and hits, step frames so that the effects take hold, and read the
 * outcome from his components, the layer collision table or the achievement reports. The tests
 * that check the log for errors and warnings make the main camera before they make him.
 */
#include <string>
#include <vector>

#include "engine/physics/capsule_collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "framework/scene_behaviours/blinker_parameters.h"
#include "framework/time/delta_realtime.h"
#include "hero/animation/player_animation.h"
#include "hero/equipment/equipment.h"
#include "hero/player/player_armour_controller.h"
#include "engine/physics/physics.h"
#include "hero/combat/player_cover_controller.h"
#include "progression/level_start/start_game.h"
#include "tests/hero/hero_fixture.h"

namespace {

using hero_testing::HeroFixture;

// Adds nothing to the fixture but a suite name. Each test makes the hero itself, because what has
// to exist before him, such as the camera or the achievement manager, differs between them.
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
  // Comparing whole vectors fixes the order, the number and the repeats: PlayerAnimationSet is
  // meant to appear twice, and an added component fails the test until it is listed here.
  EXPECT_EQ(order, expected);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(HeroTemplateTest, TheBodyStaysUprightAndTheMainColliderSlidesOverKerbs) {
  engine::GameObject* hero = MakeHeroFromTemplate();
  ASSERT_NE(hero, nullptr);
  const auto* body = hero->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // Bullets that hit him push him along x and y only: a sideways drift would carry him out of a
  // cover's trigger while he crouches in it.
  EXPECT_TRUE(body->constraints.freezePositionZ);
  EXPECT_TRUE(body->constraints.freezeRotationX);
  EXPECT_TRUE(body->constraints.freezeRotationZ);
  EXPECT_FALSE(body->constraints.freezeRotationY);
  const auto* collider = hero->transform()->Find("MainCollider")->gameObject()->GetComponent<engine::CapsuleCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(collider->tag(), "HeroMainCollider");
  // Minimum takes the smaller friction of the two touching surfaces, so his zero wins: against a
  // kerb of 0.6 the result is 0, where an average would give 0.3.
  EXPECT_EQ(collider->material.friction, 0.0f);
  EXPECT_EQ(collider->material.frictionCombine, engine::PhysicMaterialCombine::Minimum);
  // The collider sits on a child but belongs to the body at the root, so the frozen axes above
  // hold for its contacts too.
  EXPECT_EQ(collider->attachedRigidbody(), body);
}

TEST_F(HeroTemplateTest, TheTemplateHeroWaitsForTheStartThenRunsAndTakesCover) {
  engine::GameObject* hero = MakeHeroFromTemplate();
  ASSERT_NE(hero, nullptr);
  auto* movement = hero->GetComponent<game::PlayerMovement>();
  auto* controller = hero->GetComponent<game::PlayerCoverController>();
  ASSERT_NE(movement, nullptr);
  EXPECT_FALSE(movement->enabled()) << "the start of play switches the movement on";
  // The reference must lead to this hero's own component, not to the one on the template he was
  // made from.
  EXPECT_EQ(movement->playerAnimation.Get(), hero->GetComponent<game::PlayerAnimation>());
  Make("StartGame", [](engine::GameObject& o) { o.AddComponent<game::StartGame>(); })
      ->GetComponent<game::StartGame>()
      ->StartTheGame();
  EXPECT_TRUE(movement->enabled());
  // No ground is made here, so without gravity he runs level instead of falling.
  engine::Physics::SetGravity({0.0f, 0.0f, 0.0f});
  Frames(60);
  EXPECT_GT(hero->transform()->position().x, 1.0f) << "he runs along +x";
  const int heroLayer = world.NameToLayer("Hero");
  const int bullets = world.NameToLayer("EnemyBullet");
  // The layer table is changed within the call, so it is read here with no frame in between.
  movement->ChangeState(game::MovementState::Cover);
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(heroLayer, bullets)) << "bullets pass him in cover";
  hero->SendMessage("OnAim");
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(heroLayer, bullets));
  // The table holds what is ignored and the controller says what should collide, so the two
  // answers are opposites.
  EXPECT_TRUE(controller->ShouldCollideWithBullets());
}

// He lands in his helmet and vest, each worth a hit point; hits knock the helmet off his head
// first, then the vest, whose look goes back to his shirt.
TEST_F(HeroTemplateTest, TheHeroStartsInHisHelmetAndVestAndLosesThemOnePerHit) {
  MakeMainCamera();
  engine::GameObject* hero = MakeHeroFromTemplate();
  ASSERT_NE(hero, nullptr);
  Frames(2);  // the helmet he puts on in his first frame has its own the frame after
  auto* armour = hero->GetComponent<game::PlayerArmourController>();
  auto* health = hero->GetComponent<game::Health>();
  const auto* vest = hero->transform()->Find("Vest")->gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(vest, nullptr);
  // Shots land on the collider's Shootable, so its hitEffect has to follow the armour: ImpactVest
  // while the vest is on, ImpactBody once it is gone.
  const auto* hit = hero->transform()->Find("MainCollider")->gameObject()->GetComponent<game::Shootable>();
  EXPECT_TRUE(armour->FullArmour());
  EXPECT_FLOAT_EQ(health->health, 3.0f) << "one hit point and a point for each piece";
  engine::GameObject* helmet = armour->currentHelmet.Get();
  ASSERT_NE(helmet, nullptr);
  EXPECT_EQ(helmet->transform()->parent(), hero->transform()->Find("HelmetNode"));
  ASSERT_NE(vest->sharedMaterial(), nullptr);
  EXPECT_EQ(vest->sharedMaterial()->name, "Vest");
  ASSERT_NE(hit->hitEffect.Get(), nullptr);
  EXPECT_EQ(hit->hitEffect->name(), "ImpactVest");

  // The invulnerable flag isn't set here, unlike in the blinking test below, so the second hit can
  // land one frame after the first. Health goes from 3 to 2 with the helmet and to 1 with the
  // vest.
  const auto damage = [&] {
    game::OnDamagedParameters parameters;
    parameters.damage = 1.0f;
    health->DamageHealth(parameters);
    Frame();
  };
  damage();
  EXPECT_FALSE(armour->HasHelmet());
  EXPECT_TRUE(armour->HasKevlarOn());
  EXPECT_EQ(helmet->transform()->parent(), game::DynamicBin::GetInstance()->transform()) << "the helmet flies off";
  EXPECT_FALSE(helmet->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_TRUE(helmet->GetComponent<game::BlinkerParameters>()->blinkingStarted) << "it blinks as it falls";
  damage();
  EXPECT_FALSE(armour->HasArmour());
  EXPECT_FLOAT_EQ(health->health, 1.0f);
  EXPECT_EQ(vest->sharedMaterial()->name, "Shirt");
  EXPECT_EQ(hit->hitEffect->name(), "ImpactBody");
  ASSERT_NE(game::DynamicBin::GetInstance()->transform()->Find("KevlarFlyOff(Clone)"), nullptr) << "the vest falls off";
  // The helmet blinks out and the vest's effect goes once they have fallen.
  Frames(180);
  // The helmet is switched off, not destroyed, so the pointer taken before the hits can still be
  // read.
  EXPECT_FALSE(helmet->activeSelf());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// The starting helmet is the template an equipment item names, so the armory can equip it.
TEST_F(HeroTemplateTest, TheStartingHelmetIsLoadedByTheNameAnEquipmentGives) {
  MakeMainCamera();
  engine::GameObject* hero = MakeHeroFromTemplate();
  ASSERT_NE(hero, nullptr);
  auto* equipment = Make("HelmetItem", [](engine::GameObject& o) {
                      auto* e = o.AddComponent<game::Equipment>();
                      e->equipementType = game::Equipment::EquipmentType::Helmet;
                      e->templateName = "Hero/Armour/Helmet";
                    })->GetComponent<game::Equipment>();
  equipment->Equip(true);
  // Comparing pointers asks for the very same template object, not merely one that looks alike.
  EXPECT_EQ(game::Equipment::GetEquippedTemplate(game::Equipment::EquipmentType::Helmet),
            hero->GetComponent<game::PlayerArmourController>()->startingHelmet.Get());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// After each hit he lives through, the hero blinks and nothing can hurt him until the blink is over.
TEST_F(HeroTemplateTest, EveryHitHeLivesThroughBlinksHimInvulnerable) {
  MakeMainCamera();
  engine::GameObject* hero = MakeHeroFromTemplate();
  ASSERT_NE(hero, nullptr);
  Frames(2);
  auto* health = hero->GetComponent<game::Health>();
  const auto* body = hero->transform()->Find("Model/BodyLook")->gameObject()->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(body, nullptr);
  // Two hits of one point leave him one of his three, so he survives both; the second round shows
  // that invulnerability can start again after it has ended.
  for (int hit = 0; hit < 2; ++hit) {
    SCOPED_TRACE(hit);
    game::OnDamagedParameters parameters;
    parameters.damage = 1.0f;
    parameters.invulnerable = true;  // as every shot asks
    health->DamageHealth(parameters);
    EXPECT_TRUE(health->IsInvincible());
    bool blinkedOff = false;
    for (int frame = 0; frame < 90; ++frame) {
      Frame();
      // The look goes on and off, so one hidden frame among the 90 is enough and is remembered.
      blinkedOff = blinkedOff || !body->enabled();
      EXPECT_TRUE(health->IsInvincible()) << "frame " << frame;
    }
    if (hit == 0) {
      EXPECT_TRUE(blinkedOff) << "he is seen to blink";
    }
    // After 90 frames he is still protected and after 150 no longer, so the blink may end anywhere
    // in between.
    Frames(60);
    EXPECT_FALSE(health->IsInvincible()) << "the blink is over";
    EXPECT_TRUE(body->enabled()) << "and he is shown again";
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// Bullets pass a hero whom no camera sees.
TEST_F(HeroTemplateTest, BulletsPassTheHeroWhileHeIsOffScreen) {
  engine::Camera* camera = MakeMainCamera();
  engine::GameObject* hero = MakeHeroFromTemplate();
  ASSERT_NE(hero, nullptr);
  Frames(2);
  const auto* controller = hero->GetComponent<game::PlayerCoverController>();
  const int heroLayer = world.NameToLayer("Hero");
  const int bullets = world.NameToLayer("EnemyBullet");
  EXPECT_TRUE(controller->ShouldCollideWithBullets());
  // He stays put and the camera goes 200 units to the side; the frame after it lets the controller
  // notice that he is out of view.
  camera->transform()->SetPosition(engine::Vector3(200.0f, 1.0f, -10.0f));
  Frame();
  EXPECT_FALSE(controller->ShouldCollideWithBullets());
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(heroLayer, bullets));
  camera->transform()->SetPosition(engine::Vector3(0.0f, 1.0f, -10.0f));
  Frame();
  EXPECT_TRUE(controller->ShouldCollideWithBullets());
  EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(heroLayer, bullets));
}

// The cartwheel achievement counts the seconds his cartwheel clip plays.
TEST_F(HeroTemplateTest, HisCartwheelCountsTowardsItsAchievement) {
  MakeMainCamera();
  MakeAchievementManager();
  world.DontDestroyOnLoad(Make("RealTime", [](engine::GameObject& o) { o.AddComponent<game::DeltaRealtime>(); }));
  engine::GameObject* hero = MakeHeroFromTemplate();
  ASSERT_NE(hero, nullptr);
  Frames(2);
  // Reports made in the frames before the clip starts would add to the sum.
  achievements->achievementReports.clear();
  hero->GetComponent<game::PlayerAnimation>()->PlayAnimation(game::PlayerAnimationType::Cartwheel, false);
  Frames(30);
  // Each report carries a share of the time, so they are added up; the 0.05 s allowed is three
  // frames of 60 a second.
  float seconds = 0.0f;
  for (const auto& report : achievements->achievementReports)
    if (report.id == "cartwheel") seconds += report.value;
  EXPECT_NEAR(seconds, 0.5f, 0.05f) << "half a second of a 0.8 s clip";
}

}  // namespace
