/*
 * Gives a burst coin a random launch velocity shaped by its index and then holds a lower bound on
 * its speed. AutoPickup sets the rigidbody's velocity once and stores the bound in velocity, which
 * Update applies on each axis every frame.
 */
#include "hero/pickups/coin_spawn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"

namespace game {
namespace {

constexpr float kMinLength = 0.00001f;
// How far a launch direction may lean from its main axis.
constexpr float kLean = 0.7f;
// The share of a sideways launch kept as the velocity floor.
constexpr float kFloorShare = 0.15f;
constexpr std::int32_t kFirstSidewaysIndex = 3;

engine::Vector3 NormalizedOrZero(const engine::Vector3& v) {
  // A random point at the centre of the circle has no direction. It becomes zero here, and the
  // limits in AutoPickup then give it a usable one.
  const float length = glm::length(v);
  return length > kMinLength ? v / length : engine::Vector3(0.0f);
}

}  // namespace

void CoinSpawn::AutoPickup(std::int32_t index) {
  const engine::Vector2 circle = engine::Random::insideUnitCircle();
  const engine::Vector3 n = NormalizedOrZero(engine::Vector3(circle.x, circle.y, 0.0f));
  engine::Vector3 direction(n.x, std::fabs(n.y), 0.0f);
  // From index 3 on the coin leans outwards: (0.2, 0.98) becomes (0.7, 0.7), which is 45 degrees
  // once normalised.
  if (index >= kFirstSidewaysIndex) {
    if (direction.x >= 0.0f && direction.x < kLean) direction.x = kLean;
    else if (direction.x < 0.0f && direction.x > -kLean) direction.x = -kLean;
    direction.y = std::min(direction.y, kLean);
  } else {
    // Indices 0 to 2 keep at least as much height as sideways lean: (0.9, 0.44) also becomes (0.7,
    // 0.7).
    direction.y = std::max(direction.y, kLean);
    direction.x = std::clamp(direction.x, -kLean, kLean);
  }
  const float speed = index == 0 ? spawnVelocity * 0.5f : spawnVelocity;
  const engine::Vector3 launch = NormalizedOrZero(direction) * speed;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetVelocity(launch);
  velocity = index >= kFirstSidewaysIndex ? launch * kFloorShare : engine::Vector3(0.0f);
}

void CoinSpawn::Update() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return;
  body->SetVelocity(glm::max(body->velocity(), velocity));
}

void RegisterCoinSpawnClass() {
  using C = CoinSpawn;
  engine::ClassDB::Class<C, engine::Behaviour>("CoinSpawn")
      .Field("spawnVelocity", &C::spawnVelocity)
      .Field("velocity", &C::velocity)
      .Method("AutoPickup", &C::AutoPickup);
}

}  // namespace game
