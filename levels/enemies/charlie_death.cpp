/*
 * Handles an enemy's death in one pass through OnKill, then keeps score for the corpse. Awake
 * looks up the shared scene objects by tag and the slow-time controller by its singleton, and
 * OnKill uses them later. OnKill sets dead and records which transform to follow and where it was.
 * OnDamaged and Update return at once until then, and afterwards they build up the bullet count
 * and the distance figure. The bullet count is reported on each hit, the distance when the
 * component is disabled.
 */
#include "levels/enemies/charlie_death.h"

#include <bit>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/counters/stat_counter.h"
#include "levels/cameras/temp_focus.h"
#include "levels/enemies/behaviour_switch.h"
#include "levels/enemies/dramatic_death.h"
#include "levels/time_control/slow_time_controller.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {

void CharlieDeath::Awake() {
  bodyCounter = TaggedComponent<StatCounter>("BodyCounter");
  cameraTempFocus = TaggedComponent<TempFocus>("TempFocus");
  cam = TaggedComponent<engine::Camera>("MainCamera");
  cameraAnimation = TaggedComponent<engine::Animation>("CameraMovement");
  slowTimeController = SlowTimeController::GetInstance();
}

void CharlieDeath::OnKill(bool /*killed*/) {
  if (nullParentOnDeath) transform()->SetParent(nullptr);
  if (deathLayer.value != 0) {
    // SetLayer takes a layer index while deathLayer is a bit mask, so the lowest set bit is
    // converted: mask 0x300 has bits 8 and 9 set and gives layer 8. An empty mask would give 32,
    // which is no layer, hence the zero test above.
    const int layer = std::countr_zero(static_cast<std::uint32_t>(deathLayer.value));
    for (const engine::Ref<engine::GameObject>& ref : layerChangeObjects) {
      if (engine::GameObject* part = Live(ref)) part->SetLayer(layer);
    }
  }
  engine::Rigidbody* body = Live(rigidbodyNode);
  // A kinematic body does not respond to forces, so it is left alone. VelocityChange ignores mass:
  // an upForce of 5 adds 5 units per second to a light and a heavy body alike.
  if (body && !body->isKinematic) body->AddForce(transform()->up() * upForce, engine::ForceMode::VelocityChange);

  if (StatCounter* counter = Live(bodyCounter)) counter->Increment();
  dead = true;
  // Without a rigid body the enemy's own transform is followed instead. Update and OnDisable read
  // this reference, so it is set together with the start position.
  deathBodyTransform = body ? body->transform() : transform();
  distanceTravedSinceDeath = 0;
  lastDeathLocation = deathBodyTransform.Get()->position();

  // The view test uses the body's position, so an enemy without a live rigid body gets no dramatic
  // death. Time is slowed in both camera cases; the clip, if there is one, takes the place of the
  // focus.
  if (dramaticDeath && body && dramatic_death::StrictlyInView(Live(cam), body->transform()->position())) {
    dramatic_death::SlowTime(Live(slowTimeController), timeScaleTarget, timeScaleBlendTime, dramaticSlowTime,
                             "CharlieDeath");
    if (engine::AnimationClip* clip = Live(dramaticCameraAnimation)) {
      dramatic_death::PlayCameraClip(Live(cameraAnimation), clip);
    } else {
      const engine::Ref<engine::GameObject> target(body->gameObject());
      dramatic_death::Focus(Live(cameraTempFocus), {&target, 1});
    }
  }
  DisableAll(deactivateScripts);
}

void CharlieDeath::OnDamaged(OnDamagedParameters& parameters) {
  if (!dead || parameters.damageType != DamageType::Bullet) return;
  // Counts hits, not damage: the third bullet reports a total of 3 however hard it struck.
  totalDamage += 1.0f;
  InGameAchievementManager::ReportAchievement("leaded", totalDamage);
}

void CharlieDeath::Update() {
  if (!dead) return;
  const engine::Transform* body = Live(deathBodyTransform);
  if (!body) return;
  // The start position never moves, so each frame adds the full distance from it, cut to whole
  // units: frames at 0.9, 2.7 and 4.2 units add 0, 2 and 4, which makes 6.
  distanceTravedSinceDeath += static_cast<std::int32_t>(std::trunc(glm::length(body->position() - lastDeathLocation)));
}

void CharlieDeath::OnDisable() {
  // An enemy that was never killed, or whose body no longer exists, reports nothing.
  if (dead && Live(deathBodyTransform))
    InGameAchievementManager::ReportAchievement("cannonball", distanceTravedSinceDeath);
}

void RegisterCharlieDeathClass() {
  using C = CharlieDeath;
  engine::ClassDB::Class<C, engine::Behaviour>("CharlieDeath")
      .Field("rigidbodyNode", &C::rigidbodyNode)
      .Field("upForce", &C::upForce)
      .Field("layerChangeObjects", &C::layerChangeObjects)
      .Field("deathLayer", &C::deathLayer)
      .Field("deactivateScripts", &C::deactivateScripts)
      .Field("bodyCounter", &C::bodyCounter)
      .Field("dramaticDeath", &C::dramaticDeath)
      .Field("dramaticSlowTime", &C::dramaticSlowTime)
      .Field("dramaticCameraAnimation", &C::dramaticCameraAnimation)
      .Field("cameraTempFocus", &C::cameraTempFocus)
      .Field("cam", &C::cam)
      .Field("cameraAnimation", &C::cameraAnimation)
      .Field("slowTimeController", &C::slowTimeController)
      .Field("timeScaleTarget", &C::timeScaleTarget)
      .Field("timeScaleBlendTime", &C::timeScaleBlendTime)
      .Field("dead", &C::dead)
      .Field("lastDeathLocation", &C::lastDeathLocation)
      .Field("deathBodyTransform", &C::deathBodyTransform)
      .Field("nullParentOnDeath", &C::nullParentOnDeath)
      .Field("totalDamage", &C::totalDamage)
      .Field("distanceTravedSinceDeath", &C::distanceTravedSinceDeath)
      .Method("OnKill", &C::OnKill)
      .Method("OnDamaged", &C::OnDamaged);
}

}  // namespace game
