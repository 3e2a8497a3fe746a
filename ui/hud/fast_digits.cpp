/*
 * Splits a number into decimal places and hands each to its FastDigit slot, aligned left or right.
 * Every change of value passes through SetDigits, which builds the place list on first use, fills
 * it units first and leaves the choice of slots to one of the two alignment methods.
 */
#include "ui/hud/fast_digits.h"

#include "engine/core/class_db.h"
#include "engine/core/world.h"
#include "ui/hud/fast_digit.h"

namespace game {

void FastDigits::Awake() {
  Initialise();
  engine::World::sceneLoaded().Add(this, &FastDigits::OnSceneLoaded);
}

void FastDigits::Start() {
  // Awake has shown 0 already; this also discards a value set between Awake and Start.
  count = 0;
  SetDigits(0);
}

void FastDigits::OnDestroy() { engine::World::sceneLoaded().Remove(this, &FastDigits::OnSceneLoaded); }

void FastDigits::OnSceneLoaded(engine::Scene /*scene*/, engine::LoadSceneMode /*mode*/) {
  if (!resetOnLevelLoad) return;
  count = 0;
  SetDigits(0);
}

void FastDigits::Initialise() {
  if (initialised) return;
  // Set before SetDigits is called below, since that calls Initialise again and would otherwise
  // recurse without end.
  initialised = true;
  if (digits.empty()) {
    SetEnabled(false);
    return;
  }
  places.assign(digits.size(), 0);
  count = 0;
  SetDigits(0);
}

void FastDigits::SetCount(int value) {
  count = value;
  SetDigits(value);
}

void FastDigits::SetDigits(int displayTotal) {
  // Lets a caller set a value before Awake has run.
  Initialise();
  // A display without slots never built its places; it shows nothing.
  if (places.empty() || places.size() != digits.size()) return;
  int rest = displayTotal > 0 ? displayTotal : 0;
  // The units come out first and what exceeds the slots is dropped: 1234 on three slots gives
  // places 4, 3, 2 and reads 234.
  for (int& place : places) {
    place = rest % 10;
    rest /= 10;
  }
  if (alignment == DigitAlignment::Left) {
    ShowLeftAligned();
  } else {
    ShowRightAligned();
  }
}

// Slot i always shows place i; the places above the most significant digit are blank unless
// leading zeros are wanted, and the units slot always shows a digit.
void FastDigits::ShowRightAligned() {
  bool significant = false;
  for (std::size_t i = places.size(); i-- > 0;) {
    // Once set, the flag stays set, so inner zeros are shown. On four slots 305 has the places 5,
    // 0, 3, 0: slot 3 is blank, then slots 2, 1 and 0 show 3, 0 and 5.
    if (displayLeadingZeros || i == 0 || places[i] > 0) significant = true;
    FastDigit* slot = Slot(i);
    if (!slot) continue;
    if (significant) {
      slot->SetDisplayNumber(places[i]);
    } else {
      slot->Hide();
    }
  }
}

// The number starts in the leftmost slot and runs to the right.
void FastDigits::ShowLeftAligned() {
  // SetDigits returns early on an empty list, so this cannot wrap around.
  const std::size_t highest = places.size() - 1;
  if (!displayLeadingZeros) {
    // A shorter number does not reach the slots on the right, which would keep their old digits:
    // 56 after 1234 would read 5634.
    for (std::size_t i = places.size(); i-- > 0;) {
      if (FastDigit* slot = Slot(i)) slot->Hide();
    }
  }
  std::size_t target = highest;
  bool seenDigit = false;
  for (std::size_t i = places.size(); i-- > 0;) {
    // Only zeros before the first digit are skipped. On four slots 305 puts 3, 0 and 5 into slots
    // 3, 2 and 1, and slot 0 stays blank.
    if (!seenDigit && places[i] == 0) continue;
    seenDigit = true;
    if (FastDigit* slot = Slot(target)) slot->SetDisplayNumber(places[i]);
    // The index is unsigned, so the walk must stop before it goes below 0.
    if (target == 0) break;
    --target;
  }
  // For 0 the loop above has skipped every place, so a single 0 goes into the leftmost slot.
  if (!seenDigit) {
    if (FastDigit* slot = Slot(highest)) slot->SetDisplayNumber(0);
  }
}

FastDigit* FastDigits::Slot(std::size_t index) const { return digits[index].Get(); }

void RegisterFastDigitsClass() {
  engine::ClassDB::Enum<FastDigits::DigitAlignment>(
      "FastDigits.DigitAlignment",
      {{"Left", FastDigits::DigitAlignment::Left}, {"Right", FastDigits::DigitAlignment::Right}});
  engine::ClassDB::Class<FastDigits, engine::Behaviour>("FastDigits")
      .Field("alignment", &FastDigits::alignment)
      .Field("resetOnLevelLoad", &FastDigits::resetOnLevelLoad)
      .Field("digits", &FastDigits::digits)
      .Field("places", &FastDigits::places)
      .Field("displayLeadingZeros", &FastDigits::displayLeadingZeros)
      .Field("count", &FastDigits::count)
      .Field("initialised", &FastDigits::initialised)
      .Method("SetDigits", &FastDigits::SetDigits)
      .Method("SetCount", &FastDigits::SetCount)
      .Method("Initialise", &FastDigits::Initialise);
}

}  // namespace game
