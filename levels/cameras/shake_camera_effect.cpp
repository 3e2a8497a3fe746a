/*
 * Asks the level's CameraShake for a random shake clip when the chosen event happens: start,
 * becoming visible or a collision. OnPostLoad looks up the camera objects, and Shake needs both of
 * them. The event handlers supply a violence from 0 to 1, which Shake multiplies by a fall-off for
 * the distance to the camera.
 */
#include "levels/cameras/shake_camera_effect.h"

#include <glm/geometric.hpp>

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"

namespace game {

void ShakeCameraEffect::Awake() {
  InitialisationController::RegisterPostLoadMessageObject(this, &ShakeCameraEffect::OnPostLoad);
}

void ShakeCameraEffect::OnDestroy() {
  // Takes back the registration made in Awake, with the same object and method, so that no
  // callback is left pointing at a destroyed component.
  InitialisationController::UnregisterPostLoadMessageObject(this, &ShakeCameraEffect::OnPostLoad);
}

void ShakeCameraEffect::OnPostLoad() {
  engine::GameObject* tagged = CachedUniqueTagObjectMap::GetObject("CameraShake");
  cam = tagged;
  // The component must sit on the tagged object itself. Both references stay empty if the tag is
  // not found, and Shake then logs a warning and stops.
  cameraShake = engine::Ref<CameraShake>(tagged ? tagged->GetComponent<CameraShake>() : nullptr);
}

void ShakeCameraEffect::Start() {
  if (shakeEvent == ShakeEvent::Start) Shake(1.0f);
}

void ShakeCameraEffect::OnBecameVisible() {
  if (shakeEvent == ShakeEvent::OnBecameVisible) Shake(1.0f);
}

void ShakeCameraEffect::OnCollisionEnter(const engine::Collision& collision) {
  if (shakeEvent != ShakeEvent::OnCollision) return;
  const float speed = glm::length(collision.relativeVelocity);
  float violence = 0.0f;
  if (speed > collisionMax) {
    violence = 1.0f;
  } else if (speed > collisionMin) {
    // This branch needs a speed above collisionMin and not above collisionMax, so the divisor is
    // positive. With limits 2 and 10, a speed of 6 gives 0.5.
    violence = (speed - collisionMin) / (collisionMax - collisionMin);
  }
  Shake(violence);
}

float ShakeCameraEffect::FallOff(float distance) const {
  // The far limit is tested first, so when both distances are equal, a camera exactly there gets
  // 0, not 1.
  if (distance >= fallOffEndDistance) return 0.0f;
  if (distance <= fallOffStartDistance) return 1.0f;
  const float range = fallOffEndDistance - fallOffStartDistance;
  if (range <= 0.0f) return 0.0f;
  // With a start of 10 and an end of 30, a distance of 15 gives 1 - 5 / 20 = 0.75.
  return 1.0f - (distance - fallOffStartDistance) / range;
}

void ShakeCameraEffect::Shake(float violence) {
  // An effect without clips ends here quietly, before either warning; the random pick below also
  // needs at least one clip.
  if (shakeAnimations.empty()) return;
  const engine::GameObject* camera = Live(cam);
  if (!camera) {
    engine::Log::Warning("ShakeCameraEffect.Start(): Trying to shake camera but no camera is tagged CameraShake.");
    return;
  }
  CameraShake* shake = Live(cameraShake);
  if (!shake) {
    engine::Log::Warning(
        "ShakeCameraEffect.Start(): Trying to shake camera but no camera tagged CameraShake has no CameraShake "
        "Component.");
    return;
  }
  const float distance = glm::distance(camera->transform()->position(), transform()->position());
  // Every clip can be chosen.
  const int pick = engine::Random::Range(0, static_cast<int>(shakeAnimations.size()));
  // The two factors multiply: a fall-off of 0.75 and a violence of 0.5 ask for a strength of
  // 0.375.
  shake->ShakeCamera(shakeAnimations[static_cast<std::size_t>(pick)].Get(), FallOff(distance) * violence);
}

void RegisterShakeCameraEffectClass() {
  using S = ShakeCameraEffect;
  engine::ClassDB::Enum<S::ShakeEvent>("ShakeCameraEffect.ShakeEvent", {{"Start", S::ShakeEvent::Start},
                                                                       {"OnBecameVisible", S::ShakeEvent::OnBecameVisible},
                                                                       {"OnCollision", S::ShakeEvent::OnCollision}});
  engine::ClassDB::Class<S, engine::Behaviour>("ShakeCameraEffect")
      .Field("shakeAnimations", &S::shakeAnimations)
      .Field("fallOffEndDistance", &S::fallOffEndDistance)
      .Field("fallOffStartDistance", &S::fallOffStartDistance)
      .Field("collisionMax", &S::collisionMax)
      .Field("collisionMin", &S::collisionMin)
      .Field("shakeEvent", &S::shakeEvent)
      .Field("cam", &S::cam)
      .Field("cameraShake", &S::cameraShake)
      .Method("Shake", &S::Shake)
      .Method("OnPostLoad", &S::OnPostLoad);
}

}  // namespace game
