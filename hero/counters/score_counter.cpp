/*
 * Keeps the mission score and a separate HUD number that follows it. Awards reach the score at
 * once or wait in a queue, which Update ages in game time and pays through AddScore. Update also
 * moves the HUD number towards the active counter, which a scene load picks by game mode, so the
 * score itself is right before the display has caught up.
 */
#include "hero/counters/score_counter.h"

#include <cmath>
#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/time/delta_realtime.h"
#include "framework/utilities/live.h"
#include "hero/counters/saturating_sum.h"
#include "hero/counters/stat_counter.h"
#include "levels/game_modes/game_mode_manager.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "ui/hud/slide_on_off.h"

namespace game {
namespace {

constexpr float kTickInterval = 0.05f;

// The whole part of a step, held inside the 32-bit range.
std::int64_t WholeStep(double step) {
  // Truncation goes towards zero: 2.9 gives 2 and -2.9 gives -2.
  const double whole = std::trunc(step);
  // Limited while still a double, because casting a double beyond the integer type's range is
  // undefined.
  if (whole >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
  if (whole <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int64_t>(whole);
}

}  // namespace

ScoreCounter::ScoreCounter() {
  // Up to three waiting scores need no further allocation; a longer queue still grows.
  delayedScores.reserve(3);
  scratchDelayedScores.reserve(3);
}

void ScoreCounter::Awake() {
  // The target until a scene load chooses another.
  activeCounter = scoreCounter;
  engine::World::sceneLoaded().Add(this, &ScoreCounter::OnSceneLoaded);
}

// Undoes the subscription from Awake, so that no scene load calls into a destroyed object.
void ScoreCounter::OnDestroy() { engine::World::sceneLoaded().Remove(this, &ScoreCounter::OnSceneLoaded); }

void ScoreCounter::OnSceneLoaded(engine::Scene /*scene*/, engine::LoadSceneMode /*mode*/) {
  switch (GameModeManager::GetGameMode()) {
    case GameModes::None:
    case GameModes::Story:
    case GameModes::Arcade:
      activeCounter = scoreCounter;
      break;
    case GameModes::Precision:
      activeCounter = accuracyCounter;
      break;
    // These modes keep the target that Awake or an earlier scene load set.
    case GameModes::Survival:
    case GameModes::Timebomb:
      break;
  }
}

// The shared step behind AddScore and AddScoreImmediate; without a live score counter the award is
// dropped and no achievement is reported.
void ScoreCounter::AddToScore(std::int32_t scoreAddition) {
  StatCounter* score = Live(scoreCounter);
  if (!score) return;
  // Adds to the raw count, since Count() returns the 32-bit maximum while infinity is set.
  score->SetCount(SaturatingSum(score->count, scoreAddition));
  switch (GameModeManager::GetGameMode()) {
    case GameModes::Timebomb:
      // Achievements get the running total, not the amount just added.
      InGameAchievementManager::ReportAchievement("molotov", score->Count());
      break;
    case GameModes::Arcade:
      InGameAchievementManager::ReportAchievement("private", score->Count());
      break;
    default:
      break;
  }
}

void ScoreCounter::AddScoreImmediate(std::int32_t scoreAddition) {
  AddToScore(scoreAddition);
  // In Precision the HUD number follows the accuracy, so score points do not belong on it.
  // Elsewhere the distance still to count stays the same: 40 shown of 100, plus 10, becomes 50 of
  // 110.
  if (GameModeManager::GetGameMode() != GameModes::Precision) {
    if (StatCounter* shown = Live(hudDisplayScoreCounter)) shown->SetCount(SaturatingSum(shown->count, scoreAddition));
  }
  if (SlideOnOff* pulse = Live(slideOnOff)) pulse->SlideOn();
}

void ScoreCounter::QueueDelayedScore(std::int32_t scoreAddition, float delay) {
  // Even a delay of 0 is paid only by the next Update with game time, not here.
  delayedScores.push_back({scoreAddition, delay});
}

void ScoreCounter::QueueDelayedScore(ScoreValues scoreAddition, float delay) {
  QueueDelayedScore(static_cast<std::int32_t>(scoreAddition), delay);
}

void ScoreCounter::AddScore(std::int32_t scoreAddition) { AddToScore(scoreAddition); }

void ScoreCounter::AddScore(ScoreValues scoreAddition) { AddScore(static_cast<std::int32_t>(scoreAddition)); }

std::int32_t ScoreCounter::GetTotalScore() const {
  // A score of 900 with 50 and 25 waiting gives 975; a missing counter starts the sum at 0.
  std::int32_t total = CountOf(scoreCounter);
  for (const DelayedScore& waiting : delayedScores) total = SaturatingSum(total, waiting.score);
  return total;
}

void ScoreCounter::ForceScoreQueued() {
  // Pays all waiting scores whatever delay is left. The queue is emptied first, so no entry is
  // paid twice. The scratch list is shared with Update, so this must not run inside that walk.
  scratchDelayedScores.assign(delayedScores.begin(), delayedScores.end());
  delayedScores.clear();
  for (const DelayedScore& waiting : scratchDelayedScores) AddScore(waiting.score);
}

void ScoreCounter::ResetScore() {
  if (StatCounter* score = Live(scoreCounter)) score->SetCount(0);
  // In Precision the HUD number climbs back to the untouched accuracy afterwards.
  if (StatCounter* shown = Live(hudDisplayScoreCounter)) shown->SetCount(0);
}

void ScoreCounter::Update() {
  const float dt = engine::Time::deltaTime();
  // Without game time nothing moves: the queue does not age, and even the real-time count up
  // stands still.
  if (dt <= 0.0f) return;
  StatCounter* shownCounter = Live(hudDisplayScoreCounter);
  // A missing HUD counter skips only the display; queued scores are still paid below.
  if (shownCounter) {
    const std::int32_t target = CountOf(activeCounter);
    const std::int32_t shown = shownCounter->Count();
    // Taken in double, as the difference of two 32-bit integers can overflow 32 bits.
    const double distance = static_cast<double>(target) - static_cast<double>(shown);
    // Moves at least one point a frame, or truncation would stall the number near its target. At
    // speed 3 and a frame of 1/32 second, a distance of 100 gives 9.375, so 9; a distance of 10
    // gives 0.9375, which truncates to 0 and is raised to 1.
    std::int64_t step = 0;
    // Counting up runs in real time, counting down in game time.
    if (shown < target) step = std::max<std::int64_t>(1, WholeStep(tallySpeed * distance * DeltaRealtime::deltaRealtimeCapped()));
    if (shown > target) step = std::min<std::int64_t>(-1, WholeStep(tallySpeed * distance * dt));
    if (step != 0) {
      shownCounter->SetCount(SaturatingSum(shown, step));
      Tick();
    }
  }
  if (delayedScores.empty()) return;
  // Entries leave the queue during the walk; the reused copy keeps the walk free of allocation.
  scratchDelayedScores.assign(delayedScores.begin(), delayedScores.end());
  // Emptied before the walk, so that only entries still waiting go back in, in their old order.
  delayedScores.clear();
  for (DelayedScore waiting : scratchDelayedScores) {
    // Shortens the local copy, which is then queued again: a wait of 0.5 seconds at 0.25 a frame
    // goes back with 0.25 and is paid in the second frame.
    waiting.delay -= dt;
    if (waiting.delay <= 0.0f) {
      AddScore(waiting.score);
    } else {
      delayedScores.push_back(waiting);
    }
  }
}

// A tally ticks at most every 0.05 seconds.
void ScoreCounter::Tick() {
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  // Restarting the sound every frame would cut it off at its beginning. The pulse shares this
  // limit, and without an audio source there is neither sound nor pulse.
  if (!source || (source->isPlaying() && source->time() <= kTickInterval)) return;
  source->Stop();
  source->Play();
  if (SlideOnOff* pulse = Live(slideOnOff)) pulse->SlideOn();
}

void RegisterScoreCounterClass() {
  using S = ScoreCounter;
  // CharlieKill and ComboPoint are both 1, so a number does not lead back to a single name.
  engine::ClassDB::Enum<ScoreValues>("ScoreValues", {{"CharlieKill", ScoreValues::CharlieKill},
                                                     {"ComboPoint", ScoreValues::ComboPoint},
                                                     {"Accuracy", ScoreValues::Accuracy},
                                                     {"Pickup", ScoreValues::Pickup},
                                                     {"GrenadeKill", ScoreValues::GrenadeKill},
                                                     {"HatShot", ScoreValues::HatShot},
                                                     {"BarrelKill", ScoreValues::BarrelKill},
                                                     {"RapidKill", ScoreValues::RapidKill},
                                                     {"MultiHit5", ScoreValues::MultiHit5},
                                                     {"MultiHit10", ScoreValues::MultiHit10},
                                                     {"MultiHit15", ScoreValues::MultiHit15},
                                                     {"MultiHit20", ScoreValues::MultiHit20}});
  // The cast selects the integer AddScore, as the overloaded name alone would be ambiguous.
  engine::ClassDB::Class<S, engine::Behaviour>("ScoreCounter")
      .Field("scoreCounter", &S::scoreCounter)
      .Field("accuracyCounter", &S::accuracyCounter)
      .Field("hudDisplayScoreCounter", &S::hudDisplayScoreCounter)
      .Field("slideOnOff", &S::slideOnOff)
      .Field("tallySpeed", &S::tallySpeed)
      .Method("AddScoreImmediate", &S::AddScoreImmediate)
      .Method("AddScore", static_cast<void (S::*)(std::int32_t)>(&S::AddScore))
      .Method("ForceScoreQueued", &S::ForceScoreQueued)
      .Method("ResetScore", &S::ResetScore);
}

}  // namespace game
