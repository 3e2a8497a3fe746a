#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "levels/cameras/camera_shake.h"

namespace game {

// Asks the camera shake for a shake when the effect starts, becomes visible or collides, weakened
// with its distance from the camera.
class ShakeCameraEffect final : public engine::Behaviour {
 public:
  enum class ShakeEvent : std::int32_t { Start = 0, OnBecameVisible = 1, OnCollision = 2 };

  std::vector<engine::Ref<engine::AnimationClip>> shakeAnimations;
  // At and beyond this distance from the camera the shake is 0; up to the start it is full.
  float fallOffEndDistance = 100.0f;
  float fallOffStartDistance = 10.0f;
  // Relative speeds of a collision: above the max it shakes fully, at or below the min with 0.
  float collisionMax = 0.0f;
  float collisionMin = 0.0f;
  ShakeEvent shakeEvent = ShakeEvent::Start;
  // The object tagged "CameraShake" and its component, taken at post-load.
  engine::Ref<engine::GameObject> cam;
  engine::Ref<CameraShake> cameraShake;

  // Picks one of the shake clips and shakes at `violence` times the distance fall-off.
  void Shake(float violence);
  void OnPostLoad();

  void Awake() override;
  void Start() override;
  void OnBecameVisible() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnDestroy() override;

 private:
  // 1 up to the start distance, 0 from the end distance on, linear between.
  [[nodiscard]] float FallOff(float distance) const;
};

void RegisterShakeCameraEffectClass();

}  // namespace game
