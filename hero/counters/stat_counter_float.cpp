/*
 * Holds a fractional value and shows it in two forms: the text with up to seven significant
 * digits, the digit display rounded up. SetValue is the common path for setting and adding, and it
 * refreshes both displays. The scene-load reset writes the value itself and then refreshes them.
 */
#include "hero/counters/stat_counter_float.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>

#include "engine/core/class_db.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "hero/counters/counter_display.h"
#include "ui/hud/fast_digits.h"

namespace game {

void StatCounterFloat::Awake() {
  SetHudText();
  engine::World::sceneLoaded().Add(this, &StatCounterFloat::OnSceneLoaded);
}

void StatCounterFloat::OnDestroy() {
  // Must name the same object and method as the Add in Awake.
  engine::World::sceneLoaded().Remove(this, &StatCounterFloat::OnSceneLoaded);
}

void StatCounterFloat::OnSceneLoaded(engine::Scene /*scene*/, engine::LoadSceneMode /*mode*/) {
  if (!resetOnLevelLoad) return;
  floatValue = 0.0f;
  SetHudText();
}

void StatCounterFloat::SetValue(float value) {
  floatValue = value;
  SetHudText();
}

// Rounding up means a remainder of 0.2 still counts as 1, so a positive value never reads as 0.
std::int32_t StatCounterFloat::Count() const { return infinity ? kInfinityCount : RoundedUp(); }

// A float outside the integer range (or not a number) has no integer to convert to.
std::int32_t StatCounterFloat::RoundedUp() const {
  // Widened to double because a float cannot hold every 32-bit integer, which would blur the limit
  // checks. 2.1 becomes 3 and -2.1 becomes -2.
  const double up = std::ceil(static_cast<double>(floatValue));
  // Not-a-number fails both comparisons below and would reach the cast, so it is caught first.
  if (std::isnan(up)) return 0;
  if (up >= static_cast<double>(kInfinityCount)) return kInfinityCount;
  if (up <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(up);
}

// Integers beyond 16777216 may be rounded on the way to float: 16777217 is stored as 16777216.
void StatCounterFloat::SetCount(std::int32_t value) { SetValue(static_cast<float>(value)); }

void StatCounterFloat::SetInfinity(bool value) {
  infinity = value;
  SetHudText();
}

void StatCounterFloat::Increment() { AddCount(1.0f); }

void StatCounterFloat::Decrement() { AddCount(-1.0f); }

// The sum is a plain float addition; the 32-bit limits apply only when it is read as an integer.
void StatCounterFloat::AddCount(float addition) { SetValue(floatValue + addition); }

void StatCounterFloat::SetHudText() {
  char buffer[32];
  const auto written = fmt::format_to_n(buffer, sizeof buffer, "{:.7g}", floatValue);
  // At 12.25 the text reads "12.25" while the digits show 13.
  ShowCounterValue(hudElement.Get(), fastDigits.Get(), infinity, std::string_view(buffer, written.size),
                   RoundedUp());
}

void RegisterStatCounterFloatClass() {
  // Writing floatValue as a field leaves the displays unchanged until SetHudText runs.
  engine::ClassDB::Class<StatCounterFloat, engine::Behaviour>("StatCounterFloat")
      .Field("hudElement", &StatCounterFloat::hudElement)
      .Field("fastDigits", &StatCounterFloat::fastDigits)
      .Field("statName", &StatCounterFloat::statName)
      .Field("infinity", &StatCounterFloat::infinity)
      .Field("floatValue", &StatCounterFloat::floatValue)
      .Field("resetOnLevelLoad", &StatCounterFloat::resetOnLevelLoad)
      .Method("SetValue", &StatCounterFloat::SetValue)
      .Method("SetCount", &StatCounterFloat::SetCount)
      .Method("SetCountIgnoreText", &StatCounterFloat::SetCountIgnoreText)
      .Method("SetInfinity", &StatCounterFloat::SetInfinity)
      .Method("Increment", &StatCounterFloat::Increment)
      .Method("Decrement", &StatCounterFloat::Decrement)
      .Method("AddCount", &StatCounterFloat::AddCount)
      .Method("SetHudText", &StatCounterFloat::SetHudText);
}

}  // namespace game
