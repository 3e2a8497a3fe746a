#include "levels/awards/charlie_awards.h"

#include "engine/core/class_db.h"
#include "engine/core/static_state.h"

namespace game {
namespace {

struct StreakState {
  std::int32_t headShotStreakCount = 0;
  bool headShotThisFrame = false;
  bool headShotReset = false;
  bool shotRegistered = false;
};

StreakState g_streak;
engine::ResetOnWorld reset([] { g_streak = StreakState{}; });

}  // namespace

std::int32_t CharlieAwards::headShotStreakCount() { return g_streak.headShotStreakCount; }
bool CharlieAwards::headShotThisFrame() { return g_streak.headShotThisFrame; }
bool CharlieAwards::headShotReset() { return g_streak.headShotReset; }
bool CharlieAwards::shotRegistered() { return g_streak.shotRegistered; }

void CharlieAwards::ResetHeadShotStreak() {
  g_streak.headShotStreakCount = 0;
  g_streak.shotRegistered = false;
  g_streak.headShotThisFrame = false;
  g_streak.headShotReset = true;
}

void RegisterCharlieAwardsClass() { engine::ClassDB::Class<CharlieAwards, engine::Behaviour>("CharlieAwards"); }

}  // namespace game
