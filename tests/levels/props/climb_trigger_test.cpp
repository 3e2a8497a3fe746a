/*
 * Drives a climb trigger by calling OnTriggerEnter by hand with chosen colliders, then steps
 * frames and reads the hero's state back. The fixture builds hero, ledge and trigger in that
 * order, because the trigger's attach point is the ledge's transform, and runs one frame before a
 * test begins. An accepted entry starts the climb and sends one report, and the climb ends by
 * itself as frames pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "hero/animation/player_animation.h"
#include "hero/movement/player_movement.h"
#include "levels/props/level_props.h"
#include "tests/hero/hero_fixture.h"

namespace {

using hero_testing::HeroFixture;

struct ClimbTriggerTest : HeroFixture {
  ClimbTriggerTest() {
    MakeAchievementManager();
    climb = MakeClip("Climb", 0.75f, engine::WrapMode::Once);
    hero = MakeMovingHero(2.0f, [this](engine::GameObject& o) {
      o.GetComponent<game::PlayerAnimationSet>()->climbAnimation = climb;
      o.GetComponent<engine::Animation>()->clips.emplace_back(climb);
      o.AddComponent<engine::CapsuleCollider>();
    });
    // The ledge's depth of 9 differs from the hero's 0, so a climb that copied the ledge's z would
    // show.
    ledge = Make("Ledge", [](engine::GameObject& o) { o.transform()->SetPosition({4.0f, 2.0f, 9.0f}); });
    trigger = Make("ClimbTrigger", [this](engine::GameObject& o) {
                o.AddComponent<engine::BoxCollider>()->isTrigger = true;
                o.AddComponent<game::ClimbTrigger>()->attachPoint = ledge->transform();
              })->GetComponent<game::ClimbTrigger>();
    Frame();
  }

  engine::Ref<engine::Collider> HeroCollider() { return hero->GetComponent<engine::CapsuleCollider>(); }
  game::PlayerMovement* Movement() { return hero->GetComponent<game::PlayerMovement>(); }

  engine::AnimationClip* climb = nullptr;
  engine::GameObject* hero = nullptr;
  engine::GameObject* ledge = nullptr;
  game::ClimbTrigger* trigger = nullptr;
};

TEST_F(ClimbTriggerTest, AClimbBlendsOntoTheLedgeAndEndsAfterTheClimbClip) {
  trigger->OnTriggerEnter(HeroCollider());
  EXPECT_TRUE(Movement()->IsClimbing());
  EXPECT_FALSE(hero->GetComponent<game::PlayerRollLanding>()->enabled());
  EXPECT_EQ(Reports(), (std::vector<std::string>{"climber=1"}));
  Frames(20);  // past the 0.2 s blend, inside the clip
  const engine::Vector3 at = hero->transform()->position();
  EXPECT_NEAR(at.x, 4.0f, 1e-3f);
  EXPECT_NEAR(at.y, 2.0f, 1e-3f);
  EXPECT_NEAR(at.z, 0.0f, 1e-3f) << "his own depth";
  EXPECT_TRUE(Movement()->IsClimbing()) << "the clip is longer than the blend";
  // This makes 60 frames in all, which must outlast the 0.75 s clip while the first 20 must not,
  // so the counts need a frame between 0.0125 and 0.0375 s.
  Frames(40);
  EXPECT_FALSE(Movement()->IsClimbing());
  EXPECT_TRUE(hero->GetComponent<game::PlayerRollLanding>()->enabled());
}

TEST_F(ClimbTriggerTest, AnEntryWhileClimbingOrFromAnotherBodyIsIgnored) {
  trigger->OnTriggerEnter(HeroCollider());
  trigger->OnTriggerEnter(HeroCollider());
  EXPECT_EQ(Reports().size(), 1u);
  engine::GameObject* crate = Make("Crate", [](engine::GameObject& o) {
    o.AddComponent<engine::Rigidbody>();
    o.AddComponent<engine::BoxCollider>();
  });
  // Lets the hero's climb run out first, since an entry during it would be refused whatever body
  // it came from.
  Frames(60);
  trigger->OnTriggerEnter(crate->GetComponent<engine::BoxCollider>());
  EXPECT_FALSE(Movement()->IsClimbing());
}

}  // namespace
