#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "hero/combat/damage_types.h"

namespace engine {
class Animation;
class AnimationClip;
class Camera;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class SlowTimeController;
class StatCounter;
class TempFocus;

// A tank's death: wreck pieces of its body and turret (and its crew) take its place, thrown up
// with its motion, with an explosion; the body is counted, and a dramatic death on screen focuses
// the camera and slows time briefly.
class CharlieTankDeath final : public engine::Behaviour {
 public:
  // The parts, looked up by name among the tank's descendants at creation.
  std::string tankBodyName;
  engine::Ref<engine::Transform> tankBody;
  std::string tankBodyRigidbodyName;
  engine::Ref<engine::Rigidbody> tankBodyRigidbody;
  std::string tankTurretName;
  engine::Ref<engine::Transform> tankTurrent;
  // Optional crew figures: looked up only when named.
  std::string dog1Name;
  engine::Ref<engine::Transform> dog1;
  std::string dog2Name;
  engine::Ref<engine::Transform> dog2;
  std::string explostionPositionNodeName;
  engine::Ref<engine::Transform> explosionPosition;
  engine::Vector3 turretUpVelocity{0.0f, 15.0f, 0.0f};
  engine::Vector3 bodyUpVelocity{0.0f, 13.0f, 0.0f};
  // Pooled templates.
  engine::Ref<engine::GameObject> bodyDeathEffect;
  engine::Ref<engine::GameObject> turretDeathEffect;
  engine::Ref<engine::GameObject> explosionEffect;
  engine::Ref<engine::GameObject> dog1Effect;
  engine::Ref<engine::GameObject> dog2Effect;
  bool dramaticDeath = false;
  float dramaticSlowTime = 0.1f;
  float timeScaleTarget = 0.35f;
  float timeScaleBlendTime = 0.2f;
  engine::Ref<engine::AnimationClip> dramaticCameraAnimation;
  bool awardPanzerschreck = false;
  // Found at creation.
  engine::Ref<TempFocus> cameraTempFocus;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Animation> cameraAnimation;
  engine::Ref<SlowTimeController> slowTimeController;
  engine::Ref<StatCounter> bodyCounter;

  void DeathExplosion();
  void OnKill(bool killed);
  void OnDamaged(OnDamagedParameters& parameters);

  void Awake() override;
};

void RegisterCharlieTankDeathClass();

}  // namespace game
