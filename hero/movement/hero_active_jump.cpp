/*
 * Turns a short swipe of the first touch into a jump request to PlayerMovement. Update stores
 * where the touch began, tests the swipe when it lifts, and gives each touch one attempt. The two
 * flags carry that decision across frames and reset once no touches remain.
 */
#include "hero/movement/hero_active_jump.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "framework/input/input_data.h"
#include "framework/input/input_manager.h"
#include "framework/utilities/live.h"
#include "hero/movement/player_movement.h"

namespace game {
namespace {

// How far along the swipe direction the finger must have moved in all, in screen pixels.
constexpr float kDirectionThreshold = 0.8f;

}  // namespace

void HeroActiveJump::Awake() { hero = GetComponent<PlayerMovement>(); }

bool HeroActiveJump::IsJumpSwipe(const InputData& record, engine::Vector3 down, float dpi) const {
  // A screen that does not know its density would divide by 0.
  const float density = dpi > 0.0f ? dpi : kFallbackDpi;
  const float inches = std::fabs(record.position.y - down.y) / density;
  // At 160 dpi, 48 pixels up is 0.3 inches, above the default 0.2, and the dot product is 48, so
  // it jumps. The same distance down gives -48 and fails.
  return inches > jumpThreshold && glm::dot(record.totalDeltaPosition, jumpDirection) > kDirectionThreshold;
}

void HeroActiveJump::Update() {
  PlayerMovement* movement = Live(hero);
  if (!movement) return;
  const InputManager::InputDataList& records = InputManager::inputData();
  if (records.empty()) {
    jumpped = false;
    JumpInputDetectionEnded = false;
    return;
  }
  InputData& first = *records.front();
  if (first.processed) return;
  if (jumpped) {
    // Keeps claiming the finger that jumped until the record list is empty.
    first.processed = true;
    return;
  }
  if (JumpInputDetectionEnded) return;
  if (first.phase == engine::TouchPhase::Began) downPosition = first.position;
  if (first.phase == engine::TouchPhase::Ended && IsJumpSwipe(first, downPosition, engine::Screen::dpi())) {
    // A refused jump also ends detection, but leaves the finger unclaimed.
    jumpped = movement->Jump();
    JumpInputDetectionEnded = true;
  }
  // Tested after the lift, so a touch first seen past the timeout in its Ended frame can still
  // jump.
  if (first.totalTime > ActiveInputTimeout) JumpInputDetectionEnded = true;
}

void RegisterHeroActiveJumpClass() {
  using J = HeroActiveJump;
  engine::ClassDB::Class<J, engine::Behaviour>("HeroActiveJump")
      .Field("jumpThreshold", &J::jumpThreshold)
      .Field("jumpDirection", &J::jumpDirection)
      .Field("ActiveInputTimeout", &J::ActiveInputTimeout)
      .Field("hero", &J::hero)
      .Field("downPosition", &J::downPosition)
      .Field("JumpInputDetectionEnded", &J::JumpInputDetectionEnded)
      .Field("jumpped", &J::jumpped);
}

}  // namespace game
