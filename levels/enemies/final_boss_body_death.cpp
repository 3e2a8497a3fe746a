/*
 * Plays out the end of a boss body: a kill cuts it loose from its followers and its parent,
 * cross-fades the rotor to its stop clip and blends the body to a crash site in world space. Awake
 * caches the two followers that OnKill switches off, so it has to run first.
 */
#include "levels/enemies/final_boss_body_death.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "framework/scene_behaviours/follow_rotation_xyz.h"
#include "framework/scene_behaviours/follow_xyz.h"
#include "framework/utilities/live.h"
#include "levels/level_objects/blend_position.h"

namespace game {

void FinalBossBodyDeath::Awake() {
  followPosition = GetComponent<FollowXYZ>();
  followRotation = GetComponent<FollowRotationXYZ>();
}

void FinalBossBodyDeath::OnKill(bool /*killed*/) {
  // Both followers go off before the blend starts, so that they and the blend don't drive the same
  // transform.
  if (FollowXYZ* follow = Live(followPosition)) follow->SetEnabled(false);
  if (FollowRotationXYZ* follow = Live(followRotation)) follow->SetEnabled(false);
  engine::Animation* rotor = Live(rotorAnimationNode);
  const engine::AnimationClip* stop = Live(rotorStopAnimation);
  if (rotor && stop) {
    // CrossFade finds the clip by name, so it is added first, and only when no state of that name
    // exists.
    if (!rotor->GetState(stop->name())) rotor->AddClip(Live(rotorStopAnimation), stop->name());
    rotor->CrossFade(stop->name());
  }
  // Detached even when there is no crash site, so a parent that moves or is deactivated no longer
  // takes the body with it.
  transform()->SetParent(nullptr);
  const engine::Transform* site = Live(crashLandingPosition);
  if (!site) {
    engine::Log::Warning("FinalBossBodyDeath.OnKill(): no crashLandingPosition; the body stays where it is.");
    return;
  }
  StartCoroutine(
      BlendPosition::BlendNodeToTargetWorld(transform(), site->position(), site->rotation(), crashLandingTime));
}

void RegisterFinalBossBodyDeathClass() {
  using F = FinalBossBodyDeath;
  engine::ClassDB::Class<F, engine::Behaviour>("FinalBossBodyDeath")
      .Field("crashLandingPosition", &F::crashLandingPosition)
      .Field("crashLandingAnimation", &F::crashLandingAnimation)
      .Field("rotorAnimationNode", &F::rotorAnimationNode)
      .Field("rotorStopAnimation", &F::rotorStopAnimation)
      .Field("crashLandingTime", &F::crashLandingTime)
      .Field("followPosition", &F::followPosition)
      .Field("followRotation", &F::followRotation)
      .Method("OnKill", &F::OnKill);
}

}  // namespace game
