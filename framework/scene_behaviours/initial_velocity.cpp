/*
 * Computes one launch velocity from the scene's values and hands it, with a spin and an optional
 * rotation, to a rigid body. Start first resolves the body and, for the skew, the main camera;
 * then either Start or OnKill calls SetVelocity, depending on setVelocityWhen. SetVelocity relies
 * on those stored references and does not look them up itself.
 */
#include "framework/scene_behaviours/initial_velocity.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

bool AxisSet(float flag) { return flag >= 0.5f; }

}  // namespace

void InitialVelocity::Start() {
  // A body set in the scene is kept; the own one is looked up only when the reference is empty or
  // its body is gone.
  if (!Live(rigidbodyNode)) rigidbodyNode = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  if (skewRandomAxisIntoCenter) {
    engine::GameObject* camera = CachedUniqueTagObjectMap::GetObject("MainCamera");
    // With the skew on, this replaces a camera set in the scene, even by an empty reference when
    // no main camera is found.
    cam = engine::Ref<engine::Camera>(camera ? camera->GetComponent<engine::Camera>() : nullptr);
  }
  if (setVelocityWhen == SetVelocityWhen::Start) SetVelocity();
}

void InitialVelocity::OnKill() {
  if (setVelocityWhen == SetVelocityWhen::OnKill) SetVelocity();
}

void InitialVelocity::SetVelocity() {
  engine::Rigidbody* body = Live(rigidbodyNode);
  if (!body) return;

  const engine::Vector3 v = initialLinearVelocity;
  engine::Vector3 velocity = v;
  // Without a camera the skew is the velocity itself; levels provide the camera.
  engine::Vector2 skew(v.x, v.y);
  if (const engine::Camera* camera = Live(cam); skewRandomAxisIntoCenter && camera) {
    const engine::Vector3 p = camera->WorldToViewportPoint(transform()->position());
    // The skew grows with the distance from the screen's centre at 0.5. With v.x = 4 and p.x = 1,
    // it is 2 * 4 * 0.5 = 4, so the draw from -4 to 4 becomes -8 to 0, which points back inwards.
    // At p.x = 0.5 it is 0.
    skew = engine::Vector2(2.0f * v.x * (p.x - 0.5f), 2.0f * v.y * (p.y - 0.5f));
  }
  const float skewX = skewRandomAxisIntoCenter ? skew.x : 0.0f;
  const float skewY = skewRandomAxisIntoCenter ? skew.y : 0.0f;
  // A random axis replaces the configured speed by a draw between its negative and itself; an axis
  // not set keeps the exact value and gets no skew. The z axis is never skewed.
  if (AxisSet(randomAxis.x)) velocity.x = engine::Random::Range(-v.x, v.x) - skewX;
  if (AxisSet(randomAxis.y)) velocity.y = engine::Random::Range(-v.y, v.y) - skewY;
  if (AxisSet(randomAxis.z)) velocity.z = engine::Random::Range(-v.z, v.z);
  for (int axis = 0; axis < 3; ++axis) {
    const float a = additionalRandomLinearVelocity[axis];
    // This spread comes on top of either kind of axis: 2 adds between -2 and 2, while zero or less
    // adds nothing.
    if (a > 0.0f) velocity[axis] += engine::Random::Range(-a, a);
  }

  if (additionalVelocity) {
    // VelocityChange applies the values as a change of speed, regardless of the body's mass.
    body->AddForce(velocity, engine::ForceMode::VelocityChange);
    body->AddTorque(initialAngularVelocity, engine::ForceMode::VelocityChange);
  } else {
    body->SetVelocity(velocity);
    body->SetAngularVelocity(initialAngularVelocity);
  }
  // The angle is absolute and is applied in both modes, even when the velocity is only added.
  if (useInitialAngle) body->MoveRotation(engine::EulerToQuaternion(initialAngle));
}

void RegisterInitialVelocityClass() {
  using SV = InitialVelocity::SetVelocityWhen;
  engine::ClassDB::Enum<SV>("InitialVelocity.SetVelocityWhen", {{"Start", SV::Start}, {"OnKill", SV::OnKill}});
  engine::ClassDB::Class<InitialVelocity, engine::Behaviour>("InitialVelocity")
      .Field("setVelocityWhen", &InitialVelocity::setVelocityWhen)
      .Field("rigidbodyNode", &InitialVelocity::rigidbodyNode)
      .Field("initialLinearVelocity", &InitialVelocity::initialLinearVelocity)
      .Field("additionalRandomLinearVelocity", &InitialVelocity::additionalRandomLinearVelocity)
      .Field("initialAngularVelocity", &InitialVelocity::initialAngularVelocity)
      .Field("useInitialAngle", &InitialVelocity::useInitialAngle)
      .Field("additionalVelocity", &InitialVelocity::additionalVelocity)
      .Field("initialAngle", &InitialVelocity::initialAngle)
      .Field("randomAxis", &InitialVelocity::randomAxis)
      .Field("skewRandomAxisIntoCenter", &InitialVelocity::skewRandomAxisIntoCenter)
      .Field("cam", &InitialVelocity::cam)
      .Method("SetVelocity", &InitialVelocity::SetVelocity)
      .Method("OnKill", &InitialVelocity::OnKill);
}

}  // namespace game
