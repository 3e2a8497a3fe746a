/*
 * Makes the hat shootable apart from its wearer. Shot takes the damage off the hat's health and,
 * once that is spent, calls KnockOff, which drops the hat, reports it and throws it. Drop can also
 * be called from outside, as when the enemy dies, and then nothing is counted or thrown. The
 * presence of a rigid body is the one record that the hat has fallen, and both paths test it.
 */
#include "levels/enemies/charlie_hat_shot.h"

#include <cmath>

#include "engine/animation/animation.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/counters/stat_counter.h"
#include "levels/awards/award_callouts.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {
namespace {

const engine::Name kOnBlinkEvent("OnBlinkEvent");

constexpr float kKnockImpulse = 100.0f;

}  // namespace

void CharlieHatShot::Start() {
  // A counter set in the scene data is kept; the tag is the fallback.
  if (!Live(hatCounter)) hatCounter = TaggedComponent<StatCounter>("HatCounter");
  Initialise();
}

bool CharlieHatShot::Dropped() const { return GetComponent<engine::Rigidbody>() != nullptr; }

void CharlieHatShot::Drop() {
  // A second call would otherwise try to add another rigid body and move the hat again.
  if (Dropped()) return;
  if (auto* body = gameObject()->AddComponent<engine::Rigidbody>()) {
    body->mass = static_cast<float>(mass);
    body->isKinematic = false;
  }
  transform()->SetParent(Live(charlieRoot));
}

// Shot calls this after checking that the hat has not fallen, so the reports and the counter run
// once for each hat.
void CharlieHatShot::KnockOff(const OnShotParameters& parameters) {
  if (!achievementID.empty()) InGameAchievementManager::ReportAchievement(achievementID, 1);
  Drop();
  // Fetched after Drop, which is what adds the body.
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  if (body) body->AddForceAtPosition(parameters.direction * kKnockImpulse, parameters.point, engine::ForceMode::Impulse);

  // The award message gates the whole block: without a live message object, or with it switched
  // off, the hat still flies but neither achievement is reported and the counter stays as it was.
  if (Live(hatShotAwardMessage) && hatShotAwardMessageOn) {
    InGameAchievementManager::ReportAchievement("mad_hatter", 1);
    if (awardGraveRobberOnShot) InGameAchievementManager::ReportAchievement("grave_robber", 1);
    if (StatCounter* counter = Live(hatCounter)) counter->Increment();
    award_callouts::Spawn(Live(hatShotAwardMessage), transform()->position());
  }
  gameObject()->SendMessage(kOnBlinkEvent, engine::SendMessageOptions::DontRequireReceiver);

  engine::Vector3 velocity(engine::Random::Range(randomVelocityMin.x, randomVelocityMax.x),
                           engine::Random::Range(randomVelocityMin.y, randomVelocityMax.y),
                           engine::Random::Range(randomVelocityMin.z, randomVelocityMax.z));
  const auto least = static_cast<float>(initialVelocityScaleMin);
  const float length = glm::length(velocity);
  // Raises a slow throw to the least speed and keeps its direction: with a minimum of 10, (3, 0,
  // 4) has length 5 and becomes (6, 0, 8). A zero vector has no direction and would divide by
  // zero, so it becomes (10, 0, 0).
  if (length < least) velocity = (length > 0.0f ? velocity / length : engine::Vector3(1.0f, 0.0f, 0.0f)) * least;
  if (body) body->SetVelocity(velocity);
}

void CharlieHatShot::Shot(OnShotParameters& parameters) {
  health -= parameters.damage;
  // Health may go on falling below zero. Hits on a fallen hat skip the knock-off but still play
  // the animation and go through the base class.
  if (health <= 0.0f && !Dropped()) KnockOff(parameters);
  if (engine::Animation* animation = GetComponent<engine::Animation>()) animation->Play();
  Shootable::Shot(parameters);
}

void RegisterCharlieHatShotClass() {
  using C = CharlieHatShot;
  engine::ClassDB::Class<C, Shootable>("CharlieHatShot")
      .Field("charlieRoot", &C::charlieRoot)
      .Field("hatCounter", &C::hatCounter)
      .Field("hatShotAwardMessage", &C::hatShotAwardMessage)
      .Field("hatShotAwardMessageOn", &C::hatShotAwardMessageOn)
      .Field("randomVelocityMin", &C::randomVelocityMin)
      .Field("randomVelocityMax", &C::randomVelocityMax)
      .Field("initialVelocityScaleMin", &C::initialVelocityScaleMin)
      .Field("health", &C::health)
      .Field("mass", &C::mass)
      .Field("dropOnDeath", &C::dropOnDeath)
      .Field("awardGraveRobberOnShot", &C::awardGraveRobberOnShot)
      .Field("achievementID", &C::achievementID)
      .Method("Drop", &C::Drop);
}

}  // namespace game
