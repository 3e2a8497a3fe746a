/*
 * Replaces a dying tank with pooled wreck pieces and, for a death seen on screen, adds camera and
 * slow-time effects. Awake gathers the tank's parts by name and the shared camera, time and
 * counter objects by tag or singleton. DeathExplosion later reads these links through Live, so one
 * that is missing or destroyed drops just the effects that need it. The kill message starts that
 * sequence, while the damage message separately decides the achievement.
 */
#include "levels/enemies/charlie_tank_death.h"

#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "framework/utilities/transform_extensions.h"
#include "hero/counters/stat_counter.h"
#include "levels/cameras/temp_focus.h"
#include "levels/enemies/dramatic_death.h"
#include "levels/time_control/slow_time_controller.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {
namespace {

// A wreck piece from the pool at the part's pose, carrying the tank's motion.
engine::GameObject* Wreck(const engine::GameObject* templ, const engine::Transform* part, const engine::Rigidbody* motion) {
  // A missing template or part gives null, which Throw and the focus list accept, so a tank may
  // leave out pieces.
  if (!IsLive(templ) || !part) return nullptr;
  engine::GameObject* wreck = ObjectPoolManager::InstantiatePooled(templ, part->position(), part->rotation());
  engine::Rigidbody* body = wreck ? wreck->GetComponent<engine::Rigidbody>() : nullptr;
  if (body && motion) {
    body->SetVelocity(motion->velocity());
    body->SetAngularVelocity(motion->angularVelocity());
  }
  return wreck;
}

// Adds to the velocity that Wreck has set, regardless of the piece's mass: a tank moving at (4, 0,
// 0) with the default turret throw of (0, 15, 0) sends its turret off at (4, 15, 0).
void Throw(engine::GameObject* wreck, const engine::Vector3& change) {
  if (engine::Rigidbody* body = wreck ? wreck->GetComponent<engine::Rigidbody>() : nullptr)
    body->AddForce(change, engine::ForceMode::VelocityChange);
}

}  // namespace

// The lookups overwrite references set beforehand, except that dog1 and dog2 keep theirs when
// their names are empty.
void CharlieTankDeath::Awake() {
  const engine::Transform* root = transform();
  const auto find = [root](const std::string& name) { return TransformExtensions::FindChildRecursive(root, name); };
  tankBody = find(tankBodyName);
  const engine::Transform* bodyPart = find(tankBodyRigidbodyName);
  tankBodyRigidbody = bodyPart ? bodyPart->gameObject()->GetComponent<engine::Rigidbody>() : nullptr;
  tankTurrent = find(tankTurretName);
  if (!dog1Name.empty()) dog1 = find(dog1Name);
  if (!dog2Name.empty()) dog2 = find(dog2Name);
  explosionPosition = find(explostionPositionNodeName);
  cameraTempFocus = TaggedComponent<TempFocus>("TempFocus");
  cam = TaggedComponent<engine::Camera>("MainCamera");
  cameraAnimation = TaggedComponent<engine::Animation>("CameraMovement");
  slowTimeController = SlowTimeController::GetInstance();
  bodyCounter = TaggedComponent<StatCounter>("BodyCounter");
}

// Keeps no record of having run: each call spawns another set of pieces and counts another body,
// so it must be called once per death.
void CharlieTankDeath::DeathExplosion() {
  const engine::Rigidbody* motion = Live(tankBodyRigidbody);
  engine::GameObject* turret = Live(turretDeathEffect) ? Wreck(Live(turretDeathEffect), Live(tankTurrent), motion) : nullptr;
  engine::GameObject* body = Wreck(Live(bodyDeathEffect), Live(tankBody), motion);
  // The crew pieces get no motion from the tank, are not thrown and do not become focus targets.
  Wreck(Live(dog1Effect), Live(dog1), nullptr);
  Wreck(Live(dog2Effect), Live(dog2), nullptr);

  if (StatCounter* counter = Live(bodyCounter)) counter->Increment();
  // The explosion takes its position from the node but a fixed rotation, so turning the node
  // changes nothing.
  if (const engine::Transform* at = Live(explosionPosition); at && Live(explosionEffect))
    ObjectPoolManager::InstantiatePooled(Live(explosionEffect), at->position(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));

  Throw(body, bodyUpVelocity);
  if (turret) Throw(turret, turretUpVelocity);

  const engine::Transform* hull = Live(tankBody);
  // The view test uses the tank's own body, not its wreck, so that transform must still exist
  // here. Wrecks, count and explosion come before this exit and therefore also happen off screen.
  if (!dramaticDeath || !hull || !dramatic_death::StrictlyInView(Live(cam), hull->position())) return;
  std::vector<engine::Ref<engine::GameObject>> targets;
  if (body) targets.emplace_back(body);
  if (turret) targets.emplace_back(turret);
  dramatic_death::Focus(Live(cameraTempFocus), targets);
  dramatic_death::SlowTime(Live(slowTimeController), timeScaleTarget, timeScaleBlendTime, dramaticSlowTime,
                           "CharlieTankDeath");
  dramatic_death::PlayCameraClip(Live(cameraAnimation), Live(dramaticCameraAnimation));
}

void CharlieTankDeath::OnKill(bool /*killed*/) { DeathExplosion(); }

// The killing hit itself must come from the bazooka: a tank damaged by one and finished with
// another weapon reports nothing.
void CharlieTankDeath::OnDamaged(OnDamagedParameters& parameters) {
  if (awardPanzerschreck && parameters.killed && parameters.weaponType == WeaponType::Bazooka)
    InGameAchievementManager::ReportAchievement("panzerschreck", 1);
}

void RegisterCharlieTankDeathClass() {
  using C = CharlieTankDeath;
  // The registered strings are independent of the C++ identifiers, so renaming a member does not
  // rename its entry; spellings such as "tankTurrent" are part of the registered names.
  engine::ClassDB::Class<C, engine::Behaviour>("CharlieTankDeath")
      .Field("tankBodyName", &C::tankBodyName)
      .Field("tankBody", &C::tankBody)
      .Field("tankBodyRigidbodyName", &C::tankBodyRigidbodyName)
      .Field("tankBodyRigidbody", &C::tankBodyRigidbody)
      .Field("tankTurretName", &C::tankTurretName)
      .Field("tankTurrent", &C::tankTurrent)
      .Field("dog1Name", &C::dog1Name)
      .Field("dog1", &C::dog1)
      .Field("dog2Name", &C::dog2Name)
      .Field("dog2", &C::dog2)
      .Field("explostionPositionNodeName", &C::explostionPositionNodeName)
      .Field("explosionPosition", &C::explosionPosition)
      .Field("turretUpVelocity", &C::turretUpVelocity)
      .Field("bodyUpVelocity", &C::bodyUpVelocity)
      .Field("bodyDeathEffect", &C::bodyDeathEffect)
      .Field("turretDeathEffect", &C::turretDeathEffect)
      .Field("explosionEffect", &C::explosionEffect)
      .Field("dog1Effect", &C::dog1Effect)
      .Field("dog2Effect", &C::dog2Effect)
      .Field("dramaticDeath", &C::dramaticDeath)
      .Field("dramaticSlowTime", &C::dramaticSlowTime)
      .Field("timeScaleTarget", &C::timeScaleTarget)
      .Field("timeScaleBlendTime", &C::timeScaleBlendTime)
      .Field("dramaticCameraAnimation", &C::dramaticCameraAnimation)
      .Field("awardPanzerschreck", &C::awardPanzerschreck)
      .Field("cameraTempFocus", &C::cameraTempFocus)
      .Field("cam", &C::cam)
      .Field("cameraAnimation", &C::cameraAnimation)
      .Field("slowTimeController", &C::slowTimeController)
      .Field("bodyCounter", &C::bodyCounter)
      .Method("DeathExplosion", &C::DeathExplosion)
      .Method("OnKill", &C::OnKill)
      .Method("OnDamaged", &C::OnDamaged);
}

}  // namespace game
