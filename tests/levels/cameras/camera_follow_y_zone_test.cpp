/*
 * Drives a trigger zone by hand and watches the y flag of the camera follower. Entering turns the
 * vertical follow on; leaving turns it off at once, or, when the hero is in a jump and the zone is
 * set to wait, in a later frame once he can jump again. The tests call the trigger methods
 * directly with a null argument and stage the hero's jumps through ground messages and frames.
 */
#include "levels/cameras/camera_follow_y_zone.h"

#include <gtest/gtest.h>

#include "framework/scene_behaviours/follow_xyz.h"
#include "hero/hero_fixture.h"

namespace {

using game::CameraFollowYZone;
using game::FollowXYZ;

// The moving hero on the ground, the camera follower under "CameraFollowPlayer" following him on
// x only, and a zone that resolves both when created.
struct CameraFollowYZoneTest : hero_testing::HeroFixture {
  CameraFollowYZoneTest() {
    hero = MakeMovingHero();
    movement = hero->GetComponent<game::PlayerMovement>();
    // The follower starts with y off, so a true y later can only be the zone's doing.
    follower = Make("CameraFollow", [](engine::GameObject& o) { o.AddComponent<FollowXYZ>()->y = false; }, nullptr,
                    "CameraFollowPlayer")
                   ->GetComponent<FollowXYZ>();
    // Made last, because the zone looks up the hero and the follower by their tags when it is
    // created.
    zone = Make("Zone", [](engine::GameObject& o) {
             auto* z = o.AddComponent<CameraFollowYZone>();
             z->followerObjectTag = "CameraFollowPlayer";
             z->heroTag = "Player";
           })->GetComponent<CameraFollowYZone>();
    // The ground contact and the frames after it bring the hero to where JumpOff's Jump() is
    // accepted.
    hero->SendMessage("OnGroundEnter", engine::Value(hero));
    Frames(30);
  }
  // The hero leaves the ground first and must still be allowed to jump one frame later. A failed
  // ASSERT here ends only this helper, not the test that called it.
  void JumpOff() {
    hero->SendMessage("OnGroundExit", engine::Value(hero));
    Frame();
    ASSERT_TRUE(movement->Jump());
    Frame();
    ASSERT_FALSE(movement->CanJump()) << "in the air after a jump";
  }

  engine::GameObject* hero = nullptr;
  game::PlayerMovement* movement = nullptr;
  FollowXYZ* follower = nullptr;
  CameraFollowYZone* zone = nullptr;
};

TEST_F(CameraFollowYZoneTest, LinksAreResolvedWhenCreated) {
  EXPECT_EQ(zone->hero.Get(), hero);
  EXPECT_EQ(zone->heroMovement.Get(), movement);
  EXPECT_EQ(zone->follower.Get(), follower);
}

TEST_F(CameraFollowYZoneTest, LeftInMidJumpTheVerticalFollowLastsUntilTheHeroCanJumpAgain) {
  zone->OnTriggerEnter(nullptr);
  EXPECT_TRUE(follower->y);
  JumpOff();
  zone->OnTriggerExit(nullptr);
  EXPECT_TRUE(follower->y);
  EXPECT_TRUE(zone->delayedEndFollow);
  // Frames alone must not end the follow; only the landing below does.
  Frames(5);
  EXPECT_TRUE(follower->y) << "still in the air";
  hero->SendMessage("OnGroundEnter", engine::Value(hero));
  Frame();
  EXPECT_FALSE(follower->y);
  EXPECT_FALSE(zone->delayedEndFollow);
}

TEST_F(CameraFollowYZoneTest, ReenteringBeforeLandingKeepsTheFollow) {
  zone->OnTriggerEnter(nullptr);
  JumpOff();
  zone->OnTriggerExit(nullptr);
  zone->OnTriggerEnter(nullptr);
  EXPECT_FALSE(zone->delayedEndFollow);
  hero->SendMessage("OnGroundEnter", engine::Value(hero));
  Frames(2);
  EXPECT_TRUE(follower->y) << "inside again: the landing ends nothing";
}

TEST_F(CameraFollowYZoneTest, LeftOnTheGroundOrWithoutWaitingTheFollowEndsAtOnce) {
  struct Case {
    const char* name;
    bool tillEndOfJump;
    bool inTheAir;
  };
  // The first case may wait but leaves while the hero can jump; the second leaves in the air with
  // waiting switched off.
  const Case cases[] = {{"OnTheGround", true, false}, {"InTheAirNotWaiting", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zone->followTillEndOfJump = c.tillEndOfJump;
    zone->OnTriggerEnter(nullptr);
    if (c.inTheAir) JumpOff();
    zone->OnTriggerExit(nullptr);
    EXPECT_FALSE(follower->y);
    EXPECT_FALSE(zone->delayedEndFollow);
    // Both cases share one hero and one zone, so he is put back on the ground before the next
    // round.
    if (c.inTheAir) hero->SendMessage("OnGroundEnter", engine::Value(hero));
    Frames(30);
  }
}

}  // namespace
