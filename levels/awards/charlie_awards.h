#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace game {

// The kill awards of an enemy. So far the head-shot streak state that they share and its reset,
// which the combo counter calls.
class CharlieAwards final : public engine::Behaviour {
 public:
  [[nodiscard]] static std::int32_t headShotStreakCount();
  [[nodiscard]] static bool headShotThisFrame();
  [[nodiscard]] static bool headShotReset();
  [[nodiscard]] static bool shotRegistered();

  // Ends the streak: count 0, this frame's shot and head-shot flags cleared, and the frame's
  // streak check made moot.
  static void ResetHeadShotStreak();
};

void RegisterCharlieAwardsClass();

}  // namespace game
