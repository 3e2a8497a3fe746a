/*
 * Reacts to bodies in a water volume through three trigger callbacks. Entry brakes a body, each
 * stay call lifts it or reports the hero and may spawn an effect, and exit sets the drag to fixed
 * values. Two parallel lists hold the time and place of each collider's last effect; SpawnEffect
 * adds to both and OnTriggerExit erases from both, so they must be changed together.
 */
#include "levels/effects/water_splash_on_contact.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/time/delta_realtime.h"
#include "framework/utilities/live.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {
namespace {

constexpr float kMaxLiftDepth = 0.5f;

// The returned pointer leads into the vector, so an insertion or removal can invalidate it.
template <typename V>
V* Find(std::vector<std::pair<engine::Ref<engine::Collider>, V>>& map, const engine::Ref<engine::Collider>& key) {
  for (auto& [collider, value] : map)
    if (collider == key) return &value;
  return nullptr;
}

template <typename V>
void Erase(std::vector<std::pair<engine::Ref<engine::Collider>, V>>& map, const engine::Ref<engine::Collider>& key) {
  std::erase_if(map, [&key](const auto& entry) { return entry.first == key; });
}

// The body that makes a collider count, or null.
engine::Rigidbody* BodyOf(const engine::Ref<engine::Collider>& other) {
  const engine::Collider* collider = Live(other);
  return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace

WaterSplashOnContact::WaterSplashOnContact() {
  canSpawnListTimer.reserve(10);
  canSpawnListSpeed.reserve(10);
}

void WaterSplashOnContact::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  engine::Rigidbody* body = BodyOf(other);
  if (!body) return;
  // Halves the speed once, on entry: 8 becomes 4. Kinematic bodies are not driven by their
  // velocity and are left out.
  if (!body->isKinematic) body->SetVelocity(body->velocity() * 0.5f);
  if (body->useGravity) {
    body->drag = 3.0f;
    body->angularDrag = 1.0f;
  }
}

void WaterSplashOnContact::OnTriggerStay(engine::Ref<engine::Collider> other) {
  engine::Rigidbody* body = BodyOf(other);
  if (!body) return;
  if (body->gameObject()->CompareTag("Player")) {
    // The hero wades: never lifted.
    InGameAchievementManager::ReportAchievement("splash_around", 1);
  } else {
    // The surface is the height of this node's origin. With it at y = 2, a body at 1.7 has depth
    // 0.3 and gets a lift of 45 at the default force; one at 0 is capped at 0.5 and gets 75; one
    // above the surface gets 0.
    const float depth = std::clamp(transform()->position().y - body->position().y, 0.0f, kMaxLiftDepth);
    body->AddForce(waterUpForce * depth, engine::ForceMode::Acceleration);
  }
  // The body found above proves that the collider is still alive, so it can be dereferenced.
  SpawnEffect(*other.Get());
}

void WaterSplashOnContact::SpawnEffect(engine::Collider& collider) {
  const engine::Ref<engine::Collider> key(&collider);
  const engine::Vector3 position = collider.transform()->position();
  const float now = engine::Time::time();
  const engine::Ref<engine::GameObject>* effect = &splashEffect;
  float* storedTime = Find(canSpawnListTimer, key);
  engine::Vector3* storedPosition = Find(canSpawnListSpeed, key);
  if (storedTime && storedPosition) {
    // The distance moved since the last effect, as if covered in one physics step.
    const float speed = glm::length(position - *storedPosition) * DeltaRealtime::inverseFixedDeltaTime();
    float interval = minSplashInterval;
    // At 50 physics steps a second, 0.003 units moved count as 0.15 and give a ripple at the
    // default minimum of 0.2, while 0.01 counts as 0.5 and gives a splash.
    if (speed < minSplashSpeed) {
      effect = &rippleEffect;
      interval = minRippleInterval;
    }
    // Returning here leaves the stored position alone, so slow movement adds up until the next
    // effect.
    if (now - *storedTime < interval) return;
  } else {
    // A first contact has no interval to wait for and uses the splash effect.
    canSpawnListTimer.emplace_back(key, now);
    canSpawnListSpeed.emplace_back(key, position);
    storedTime = &canSpawnListTimer.back().second;
    storedPosition = &canSpawnListSpeed.back().second;
  }
  const engine::GameObject* templ = Live(*effect);
  if (!templ) return;
  // Placed at the water's height, directly above or below the collider's origin.
  const engine::Vector3 at(position.x, transform()->position().y, position.z);
  // The quaternion takes w first, so this is no rotation.
  ObjectPoolManager::InstantiatePooled(templ, at, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  *storedTime = now;
  *storedPosition = position;
}

void WaterSplashOnContact::OnTriggerExit(engine::Ref<engine::Collider> other) {
  // By identity: a collider destroyed inside leaves too, and takes its entries with it.
  Erase(canSpawnListTimer, other);
  Erase(canSpawnListSpeed, other);
  engine::Rigidbody* body = BodyOf(other);
  // A destroyed collider has no body to reset, which is why its entries are erased before this
  // return.
  if (!body) return;
  body->drag = 0.0f;
  body->angularDrag = 0.05f;
}

void RegisterWaterSplashOnContactClass() {
  engine::ClassDB::Class<WaterSplashOnContact, engine::Behaviour>("WaterSplashOnContact")
      .Field("minSplashInterval", &WaterSplashOnContact::minSplashInterval)
      .Field("minSplashSpeed", &WaterSplashOnContact::minSplashSpeed)
      .Field("minRippleInterval", &WaterSplashOnContact::minRippleInterval)
      .Field("splashEffect", &WaterSplashOnContact::splashEffect)
      .Field("rippleEffect", &WaterSplashOnContact::rippleEffect);
}

}  // namespace game
