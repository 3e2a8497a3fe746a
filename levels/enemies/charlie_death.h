#pragma once

#include <cstdint>
#include <vector>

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

// Turns a killed enemy into a ragdoll: the body is counted and thrown up, its parts move to the
// death layer, its scripts stop, and a dramatic death on screen slows time briefly and moves the
// camera. Bullets into the dead body and how far it flies are reported.
class CharlieDeath final : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<engine::Rigidbody> rigidbodyNode;
  float upForce = 0.0f;  // speed change along the enemy's up axis
  std::vector<engine::Ref<engine::GameObject>> layerChangeObjects;
  engine::LayerMask deathLayer;  // its lowest layer
  std::vector<engine::Ref<engine::Behaviour>> deactivateScripts;
  engine::Ref<StatCounter> bodyCounter;  // on the unique tag "BodyCounter", found at creation
  bool dramaticDeath = false;
  float dramaticSlowTime = 0.13f;  // seconds of game time
  // None: the camera focuses on the body instead.
  engine::Ref<engine::AnimationClip> dramaticCameraAnimation;
  // Found at creation.
  engine::Ref<TempFocus> cameraTempFocus;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Animation> cameraAnimation;
  engine::Ref<SlowTimeController> slowTimeController;
  float timeScaleTarget = 0.35f;
  float timeScaleBlendTime = 0.2f;
  // State.
  bool dead = false;
  engine::Vector3 lastDeathLocation{0.0f};
  engine::Ref<engine::Transform> deathBodyTransform;
  bool nullParentOnDeath = false;
  float totalDamage = 0.0f;  // bullet hits after death
  // Each frame's whole-unit distance of the body from the kill point, summed.
  std::int32_t distanceTravedSinceDeath = 0;

  void OnKill(bool killed);
  void OnDamaged(OnDamagedParameters& parameters);

  void Awake() override;
  void Update() override;
  void OnDisable() override;
};

void RegisterCharlieDeathClass();

}  // namespace game
