/*
 * Switches the vertical axis of a position follower on when a collider enters the zone and off
 * when one leaves. If the hero cannot jump at the moment of leaving, OnTriggerExit only sets
 * delayedEndFollow, and Update completes the switch-off in the first frame where jumping is
 * possible.
 */
#include "levels/cameras/camera_follow_y_zone.h"

#include "engine/core/class_db.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"

namespace game {

void CameraFollowYZone::Awake() {
  engine::GameObject* heroObject = CachedUniqueTagObjectMap::GetObject(heroTag);
  hero = heroObject;
  // A missing hero leaves an empty reference, which HeroCanJump answers with true, so leaving then
  // ends the follow at once.
  heroMovement = engine::Ref<PlayerMovement>(heroObject ? heroObject->GetComponent<PlayerMovement>() : nullptr);
  follower = engine::Ref<FollowXYZ>(TaggedComponent<FollowXYZ>(followerObjectTag));
  delayedEndFollow = false;
}

bool CameraFollowYZone::HeroCanJump() const {
  const PlayerMovement* movement = Live(heroMovement);
  return !movement || movement->CanJump();
}

void CameraFollowYZone::FollowY(bool follow) {
  if (FollowXYZ* camera = Live(follower)) camera->y = follow;
}

void CameraFollowYZone::OnTriggerEnter(engine::Ref<engine::Collider> /*other*/) {
  FollowY(true);
  // Cancels a pending end: without this, coming back during the same jump would let Update stop
  // the follow while still inside.
  delayedEndFollow = false;
}

void CameraFollowYZone::OnTriggerExit(engine::Ref<engine::Collider> /*other*/) {
  if (!followTillEndOfJump || HeroCanJump()) {
    FollowY(false);
    delayedEndFollow = false;
  } else {
    delayedEndFollow = true;
  }
}

void CameraFollowYZone::Update() {
  if (delayedEndFollow && HeroCanJump()) {
    FollowY(false);
    delayedEndFollow = false;
  }
}

void RegisterCameraFollowYZoneClass() {
  using C = CameraFollowYZone;
  engine::ClassDB::Class<C, engine::Behaviour>("CameraFollowYZone")
      .Field("followerObjectTag", &C::followerObjectTag)
      .Field("heroTag", &C::heroTag)
      .Field("followTillEndOfJump", &C::followTillEndOfJump)
      .Field("follower", &C::follower)
      .Field("heroMovement", &C::heroMovement)
      .Field("hero", &C::hero)
      .Field("delayedEndFollow", &C::delayedEndFollow);
}

}  // namespace game
