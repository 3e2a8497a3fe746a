/*
 * Feeds shots and hits into two counters and derives a percentage from them after each one, and
 * again every frame through Update, so that changes made to the counters elsewhere show too.
 */
#include "hero/counters/accuracy_counter.h"

#include "engine/core/class_db.h"
#include "framework/utilities/live.h"
#include "hero/counters/stat_counter.h"

namespace game {
void AccuracyCounter::AddShot() {
  if (StatCounter* shots = Live(totalShots)) shots->Increment();
  UpdateAccuracy();
}

void AccuracyCounter::AddHit() {
  // Without the over-100 option a hit counts only while hits are below shots: at 5 of 5 a further
  // one is dropped.
  if (StatCounter* hits = Live(totalHits); hits && (hits->Count() < CountOf(totalShots) || enableOver100PercentAccuracy))
    hits->Increment();
  UpdateAccuracy();
}

std::int32_t AccuracyCounter::GetAccuracy() const {
  const std::int32_t shots = CountOf(totalShots);
  if (shots == 0) return 0;
  // 2 hits in 3 shots give 66, not 67.
  const float ratio = static_cast<float>(CountOf(totalHits)) / static_cast<float>(shots);
  return static_cast<std::int32_t>(ratio * 100.0f);
}

void AccuracyCounter::UpdateAccuracy() {
  if (StatCounter* percent = Live(accuracy)) percent->SetCount(GetAccuracy());
}

void RegisterAccuracyCounterClass() {
  using A = AccuracyCounter;
  engine::ClassDB::Class<A, engine::Behaviour>("AccuracyCounter")
      .Field("totalShots", &A::totalShots)
      .Field("totalHits", &A::totalHits)
      .Field("accuracy", &A::accuracy)
      .Field("enableOver100PercentAccuracy", &A::enableOver100PercentAccuracy)
      .Method("AddShot", &A::AddShot)
      .Method("AddHit", &A::AddHit)
      .Method("UpdateAccuracy", &A::UpdateAccuracy);
}

}  // namespace game
