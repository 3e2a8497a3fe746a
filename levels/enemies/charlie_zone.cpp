/*
 * Runs the fights of an enemy zone as a shrinking list of sets. Awake fills and sorts the list and
 * switches the sets off; trigger messages then enable or disable the set at currentSet, and each
 * finish message erases that entry and picks again. The list and currentSet are the shared state:
 * an empty list means that no fight is left, and currentSet has meaning only until the list
 * changes.
 */
#include "levels/enemies/charlie_zone.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/movement/player_movement.h"
#include "levels/enemies/charlie_set.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/level_messages.h"
#include "levels/level_objects/cover.h"
#include "ui/hud/info_message.h"

namespace game {
namespace {

// Must equal the name under which the method is registered below, since Invoke and CancelInvoke
// find it by this name.
const engine::Name kEnableCurrentSet("EnableCurrentSet");

// A destroyed set counts as having an empty name and so sorts ahead of named ones. The static
// string keeps the returned reference valid after the call.
const std::string& NameOf(const engine::Ref<CharlieSet>& set) {
  static const std::string kNone;
  const CharlieSet* live = Live(set);
  return live ? live->gameObject()->name() : kNone;
}

}  // namespace

void CharlieZone::SortByName(std::vector<engine::Ref<CharlieSet>>& sets) {
  // A comparison that answers at random for equal names is no ordering at all, and sorting by it
  // is undefined; a stable sort and a shuffle of each run of equal names give the same result.
  std::stable_sort(sets.begin(), sets.end(), [](const engine::Ref<CharlieSet>& a, const engine::Ref<CharlieSet>& b) {
    return NameOf(a) < NameOf(b);
  });
  // Each pass handles one run of equal names and shuffles it from the back, with one draw fewer
  // than its length. For A, B, B, C only the middle run draws: Range(0, 2) swaps index 2 with
  // index 1 or with itself. Extra draws here would shift later results of the seeded generator.
  for (auto first = sets.begin(); first != sets.end();) {
    auto last = std::find_if(first, sets.end(), [&](const engine::Ref<CharlieSet>& s) { return NameOf(s) != NameOf(*first); });
    for (auto n = static_cast<int>(last - first); n > 1; --n) std::iter_swap(first + (n - 1), first + engine::Random::Range(0, n));
    first = last;
  }
}

void CharlieZone::Awake() {
  // Each AddZone here is balanced by the RemoveZone in OnCharlieSetFinished, so relateCoverObjects
  // must not change in between.
  for (const engine::Ref<Cover>& ref : relateCoverObjects)
    if (Cover* cover = Live(ref)) cover->AddZone();
  const std::vector<CharlieSet*> found = gameObject()->GetComponentsInChildren<CharlieSet>();
  if (engine::GameObject* hero = CachedUniqueTagObjectMap::GetObject("Player"))
    heroMovement = hero->GetComponent<PlayerMovement>();
  if (!found.empty()) {
    charlieSets.insert(charlieSets.end(), found.begin(), found.end());
    SortByName(charlieSets);
  }
  // The zone is created before the sets below it: each collects its members first, so that
  // switching it off reaches them whichever was created first.
  for (const engine::Ref<CharlieSet>& ref : charlieSets) {
    if (CharlieSet* set = Live(ref)) {
      set->CollectMembers();
      set->DisableCharlies(false);
    }
  }
  infoMessage = InfoMessage::infoMessageInstance;
}

void CharlieZone::OnCharlieTriggerEnter() {
  if (!enabled() || charlieSets.empty()) return;
  float bannerTime = 0.0f;
  if (InfoMessage* banner = Live(infoMessage); banner && displayAcitonMessage && !actionMessage.empty())
    bannerTime = banner->Display(actionMessage, true, additionalMessageTime, true);
  // The delay is the time that Display returned, or 0 when no banner was shown. Without the wait
  // the set starts at once, while the banner is still up.
  if (waitForPopupBeforeSpawn)
    Invoke(kEnableCurrentSet, bannerTime);
  else
    EnableCurrentSet();
}

void CharlieZone::OnCharlieTriggerExit() {
  if (!enabled() || charlieSets.empty()) return;
  // Leaving during the banner must also drop the pending call, or the set would appear after the
  // hero has gone.
  CancelInvoke(kEnableCurrentSet);
  if (CharlieSet* set = SetAt(currentSet)) set->DisableCharlies(true);
}

void CharlieZone::EnableCurrentSet() {
  const GameModeSettings::LevelsType levels = GameModeManager::GetLevelsType();
  const PlayerMovement* hero = Live(heroMovement);
  const bool waitsInCover = hero && hero->State() == MovementState::Cover;
  // Only a hero in cover in Arcade or Arena gets a random set: with three left, index 0, 1 or 2.
  // Otherwise the first remaining one is taken. Re-entering the zone chooses anew.
  if ((levels == GameModeSettings::LevelsType::Arcade || levels == GameModeSettings::LevelsType::Arena) && waitsInCover)
    currentSet = engine::Random::Range(0, static_cast<int>(charlieSets.size()));
  else
    currentSet = 0;
  if (CharlieSet* set = SetAt(currentSet)) set->EnableCharlies();
}

// The message does not say which set finished; the one at currentSet is taken to be it. With A, B,
// C and index 0, erasing leaves B, C, so index 0 now means B. After KillCharliesAndDeactivate the
// list is already empty, and control goes straight to releasing the covers.
void CharlieZone::OnCharlieSetFinished() {
  if (!charlieSets.empty() && currentSet >= 0 && currentSet < static_cast<std::int32_t>(charlieSets.size()))
    charlieSets.erase(charlieSets.begin() + currentSet);
  if (!charlieSets.empty()) {
    EnableCurrentSet();
    return;
  }
  for (const engine::Ref<Cover>& ref : relateCoverObjects)
    if (Cover* cover = Live(ref)) cover->RemoveZone();
  SetEnabled(false);
}

void CharlieZone::KillCharliesAndDeactivate() {
  if (charlieSets.empty()) return;
  // The set must be fetched before the list is cleared, and the list cleared before the kill, so
  // that the resulting finish message finds no next set to enable.
  CharlieSet* set = SetAt(currentSet);
  charlieSets.clear();
  if (set) set->KillCharlies();
}

CharlieSet* CharlieZone::SetAt(std::int32_t index) const {
  if (index < 0 || index >= static_cast<std::int32_t>(charlieSets.size())) return nullptr;
  return Live(charlieSets[static_cast<std::size_t>(index)]);
}

void RegisterCharlieZoneClass() {
  using Z = CharlieZone;
  engine::ClassDB::Class<Z, engine::Behaviour>("CharlieZone")
      .Field("currentSet", &Z::currentSet)
      .Field("charlieSets", &Z::charlieSets)
      .Field("heroMovement", &Z::heroMovement)
      .Field("actionMessage", &Z::actionMessage)
      .Field("relateCoverObjects", &Z::relateCoverObjects)
      .Field("waitForPopupBeforeSpawn", &Z::waitForPopupBeforeSpawn)
      .Field("additionalMessageTime", &Z::additionalMessageTime)
      .Field("displayAcitonMessage", &Z::displayAcitonMessage)
      .Field("infoMessage", &Z::infoMessage)
      .Method(level_messages::kOnCharlieTriggerEnter, &Z::OnCharlieTriggerEnter)
      .Method(level_messages::kOnCharlieTriggerExit, &Z::OnCharlieTriggerExit)
      .Method(level_messages::kOnCharlieSetFinished, &Z::OnCharlieSetFinished)
      .Method("EnableCurrentSet", &Z::EnableCurrentSet)
      .Method("KillCharliesAndDeactivate", &Z::KillCharliesAndDeactivate);
}

}  // namespace game
