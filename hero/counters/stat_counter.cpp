/*
 * Holds an integer and keeps its displays in step: the setters here change a member and then call
 * SetHudText. Infinity only covers the count, which stays underneath and shows again once infinity
 * is cleared. A subscription made in Awake and undone in OnDestroy drives the optional reset on
 * scene loads.
 */
#include "hero/counters/stat_counter.h"

#include <fmt/format.h>

#include <cstdint>
#include <string_view>

#include "engine/core/class_db.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "framework/utilities/live.h"
#include "hero/counters/counter_display.h"
#include "hero/counters/saturating_sum.h"
#include "ui/hud/fast_digits.h"

namespace game {
void StatCounter::Awake() {
  // Shows the count set in the scene before anything changes it.
  SetHudText();
  engine::World::sceneLoaded().Add(this, &StatCounter::OnSceneLoaded);
}

void StatCounter::OnDestroy() { engine::World::sceneLoaded().Remove(this, &StatCounter::OnSceneLoaded); }

void StatCounter::OnSceneLoaded(engine::Scene /*scene*/, engine::LoadSceneMode /*mode*/) {
  if (!resetOnLevelLoad) return;
  // Only the count is reset; an infinite counter stays infinite.
  count = 0;
  SetHudText();
}

void StatCounter::SetCount(std::int32_t newCount) {
  count = newCount;
  SetHudText();
}

void StatCounter::SetInfinity(bool value) {
  infinity = value;
  SetHudText();
}

void StatCounter::Increment() { AddCount(1); }

void StatCounter::Decrement() { AddCount(-1); }

void StatCounter::AddCount(std::int32_t addition) {
  // Starts from the raw count: an infinite counter at 5, decremented once, shows 4 when infinity
  // ends.
  count = SaturatingSum(count, addition);
  SetHudText();
}

void StatCounter::SetHudText() {
  // The longest value, -2147483648, takes 11 characters, so the text is never cut and the returned
  // size is the length actually written.
  char buffer[16];
  const auto written = fmt::format_to_n(buffer, sizeof buffer, "{}", count);
  ShowCounterValue(hudElement.Get(), fastDigits.Get(), infinity, std::string_view(buffer, written.size), count);
}

std::int32_t CountOf(const engine::Ref<StatCounter>& counter) {
  const StatCounter* live = Live(counter);
  return live ? live->Count() : 0;
}

void RegisterStatCounterClass() {
  // Writing the count field directly does not refresh the displays; SetHudText does.
  engine::ClassDB::Class<StatCounter, engine::Behaviour>("StatCounter")
      .Field("hudElement", &StatCounter::hudElement)
      .Field("fastDigits", &StatCounter::fastDigits)
      .Field("statName", &StatCounter::statName)
      .Field("statID", &StatCounter::statID)
      .Field("infinity", &StatCounter::infinity)
      .Field("count", &StatCounter::count)
      .Field("resetOnLevelLoad", &StatCounter::resetOnLevelLoad)
      .Method("SetCount", &StatCounter::SetCount)
      .Method("SetCountIgnoreText", &StatCounter::SetCountIgnoreText)
      .Method("SetInfinity", &StatCounter::SetInfinity)
      .Method("Increment", &StatCounter::Increment)
      .Method("Decrement", &StatCounter::Decrement)
      .Method("AddCount", &StatCounter::AddCount)
      .Method("SetHudText", &StatCounter::SetHudText);
}

}  // namespace game
