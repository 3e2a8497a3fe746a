/*
 * Makes a bike fall when its rider is killed. Awake adds this object as a kill listener to the
 * rider's health, which is how the death reaches OnKill here. Apart from that, Update turns the
 * engine sound on and off from an animated position.
 */
#include "levels/enemies/bike_rider.h"

#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "framework/scene_behaviours/blinker_parameters.h"
#include "framework/scene_behaviours/follow_rotation_xyz.h"
#include "framework/scene_behaviours/follow_xyz.h"
#include "framework/utilities/live.h"
#include "hero/combat/health.h"
#include "levels/enemies/behaviour_switch.h"

namespace game {
namespace {

constexpr float kEngineSoundOn = 0.5f;
const engine::Vector3 kTipOverLift(0.0f, 0.5f, 0.0f);
const engine::Vector3 kTipOverSpin(-20.0f, 0.0f, 0.0f);

}  // namespace

void BikeRider::Awake() {
  engine::GameObject* mount = Live(rider);
  // All three references are required. If one is absent the component switches off before it
  // registers as a listener.
  if (!mount || !Live(followPosition) || !Live(followRotation)) {
    SetEnabled(false);
    return;
  }
  if (Health* riderHealth = mount->GetComponent<Health>()) riderHealth->AddKillListener(gameObject());
  health = GetComponent<Health>();
}

void BikeRider::Update() {
  engine::AudioSource* source = Live(audioSource);
  const engine::Transform* hack = Live(audioEnabledHack);
  // The position acts as a switch: 0.6 is on, exactly 0.5 is off.
  if (source && hack) source->SetEnabled(hack->localPosition().x > kEngineSoundOn);
}

void BikeRider::OnKill(bool /*killed*/) {
  // Done before the body is released, so that a listed behaviour no longer acts on the bike while
  // it falls.
  DisableAll(disableBehaviours);
  if (engine::Rigidbody* body = Live(rigidbodyNode)) {
    // Must precede the two pushes, since a kinematic body does not respond to forces.
    body->isKinematic = false;
    // VelocityChange ignores mass, so heavy and light bikes tip alike; both pushes use the body's
    // own axes.
    body->AddRelativeForce(kTipOverLift, engine::ForceMode::VelocityChange);
    body->AddRelativeTorque(kTipOverSpin, engine::ForceMode::VelocityChange);
  }
  if (BlinkerParameters* blink = Live(blinkerParameters)) blink->StartBlink();
  if (Health* own = Live(health)) own->SetEnabled(false);
}

void RegisterBikeRiderClass() {
  using B = BikeRider;
  engine::ClassDB::Class<B, engine::Behaviour>("BikeRider")
      .Field("rider", &B::rider)
      .Field("followRotation", &B::followRotation)
      .Field("followPosition", &B::followPosition)
      .Field("disableBehaviours", &B::disableBehaviours)
      .Field("rigidbodyNode", &B::rigidbodyNode)
      .Field("blinkerParameters", &B::blinkerParameters)
      .Field("audioSource", &B::audioSource)
      .Field("audioEnabledHack", &B::audioEnabledHack)
      .Field("health", &B::health)
      .Method("OnKill", &B::OnKill);
}

}  // namespace game
