#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/scene_behaviours/follow_xyz.h"
#include "hero/movement/player_movement.h"

namespace game {

// A trigger volume inside which the camera also follows the hero vertically. Left in mid-jump, the
// vertical follow can last until the hero is able to jump again.
class CameraFollowYZone final : public engine::Behaviour {
 public:
  // Unique tags of the object whose follower carries the camera after the hero, and of the hero.
  std::string followerObjectTag;
  std::string heroTag;
  bool followTillEndOfJump = true;
  // Resolved once, when created.
  engine::Ref<FollowXYZ> follower;
  engine::Ref<PlayerMovement> heroMovement;
  engine::Ref<engine::GameObject> hero;
  // The vertical follow ends when the hero can jump again.
  bool delayedEndFollow = false;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;

 private:
  // Without the hero's movement nothing holds the follow on.
  [[nodiscard]] bool HeroCanJump() const;
  void FollowY(bool follow);
};

void RegisterCameraFollowYZoneClass();

}  // namespace game
