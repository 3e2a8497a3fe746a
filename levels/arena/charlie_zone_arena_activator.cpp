/*
 * Runs an arena by drawing enemy groups one after another. Awake collects the groups and set
 * pieces; a trigger entry stores the collider, may show the banner and schedules SpawnNewSet, and
 * Update calls it again whenever the current group is complete. Drawn entries leave their lists,
 * which is what prevents repeats. killedAll stops both entry and polling.
 */
#include "levels/arena/charlie_zone_arena_activator.h"

#include <cstddef>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "framework/utilities/live.h"
#include "levels/arena/charlie_zone_set.h"
#include "levels/effects/set_piece_trigger.h"
#include "ui/hud/info_message.h"

namespace game {
namespace {

// Invoke finds the method by this text, so it must match the name registered at the end of the
// file.
const engine::Name kSpawnNewSet("SpawnNewSet");
constexpr float kSetPieceChance = 0.07f;
constexpr const char* kNoMoreZones = "CharlieZoneArenaActivator.SpawnNewZone(): No more zones to spawn.";

// Takes a uniformly drawn entry out of the list.
template <typename T>
engine::Ref<T> TakeRandom(std::vector<engine::Ref<T>>& list) {
  // Needs a non-empty list, which both calls check beforehand.
  const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())));
  // Copied before the erase, which would otherwise leave nothing to return.
  engine::Ref<T> taken = list[index];
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  return taken;
}

template <typename T>
void Collect(const engine::GameObject& object, std::vector<engine::Ref<T>>& out) {
  out.clear();
  for (T* found : object.GetComponentsInChildren<T>()) out.emplace_back(found);
}

}  // namespace

void CharlieZoneArenaActivator::Awake() {
  Collect(*gameObject(), randomTriggerList);
  Collect(*gameObject(), spawnZoneSetsList);
  infoMessage = engine::Ref<InfoMessage>(InfoMessage::GetInstance());
}

void CharlieZoneArenaActivator::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (killedAll) return;
  // Kept because SpawnNewSet takes no arguments and also runs from Update, yet each group must be
  // entered and left for this collider.
  triggerCollider = other;
  float bannerTime = 0.0f;
  if (displayAcitonMessage && !actionMessage.empty()) {
    if (InfoMessage* banner = Live(infoMessage))
      bannerTime = banner->Display(actionMessage, true, additionalMessageTime, true);
    // Cleared even when the banner object is gone, so the message gets one attempt; the delay is
    // then 0.
    displayAcitonMessage = false;
  }
  // Every entry draws, a re-entry while a group is in play too.
  Invoke(kSpawnNewSet, bannerTime);
}

void CharlieZoneArenaActivator::OnTriggerExit(engine::Ref<engine::Collider> /*other*/) { Deactivate(); }

void CharlieZoneArenaActivator::Deactivate() {
  // currentSet stays set after leaving, so Update goes on checking it for completion.
  if (CharlieZoneSet* set = Live(currentSet)) set->Deactivate(triggerCollider);
}

void CharlieZoneArenaActivator::SpawnNewSet() {
  // This roll comes before the check for remaining groups, so the draw that finds none left can
  // still start a set piece.
  if (!randomTriggerList.empty() && engine::Random::value() < kSetPieceChance) {
    if (SetPieceTrigger* setPiece = Live(TakeRandom(randomTriggerList))) setPiece->Trigger();
  }
  if (spawnZoneSetsList.empty()) {
    engine::Log::Warning(kNoMoreZones);
    // Clearing the finished group ends the polling; otherwise Update would find it complete and
    // log the warning every frame.
    currentSet = {};
    return;
  }
  currentSet = TakeRandom(spawnZoneSetsList);
  CharlieZoneSet* set = Live(currentSet);
  if (!set) {
    engine::Log::Error(kNoMoreZones);
    currentSet = {};
    return;
  }
  set->Spawn(triggerCollider);
}

void CharlieZoneArenaActivator::Update() {
  if (killedAll) return;
  // Follow-up groups start at once, without the banner delay of an entry.
  if (CharlieZoneSet* set = Live(currentSet); set && set->IsComplete()) SpawnNewSet();
}

void CharlieZoneArenaActivator::KillAllCharlieAndDeactivate() {
  // Killing the group disables its zones, which makes it complete; without this flag Update would
  // answer by drawing the next one.
  killedAll = true;
  if (CharlieZoneSet* set = Live(currentSet)) set->KillAllCharliesAndDeactivate();
}

void RegisterCharlieZoneArenaActivatorClass() {
  engine::ClassDB::Class<CharlieZoneArenaActivator, engine::Behaviour>("CharlieZoneArenaActivator")
      .Field("charlieZoneSets", &CharlieZoneArenaActivator::charlieZoneSets)
      .Field("randomTriggers", &CharlieZoneArenaActivator::randomTriggers)
      .Field("actionMessage", &CharlieZoneArenaActivator::actionMessage)
      .Field("displayAcitonMessage", &CharlieZoneArenaActivator::displayAcitonMessage)
      .Field("additionalMessageTime", &CharlieZoneArenaActivator::additionalMessageTime)
      .Field("killedAll", &CharlieZoneArenaActivator::killedAll)
      .Method("KillAllCharlieAndDeactivate", &CharlieZoneArenaActivator::KillAllCharlieAndDeactivate)
      .Method("SpawnNewSet", &CharlieZoneArenaActivator::SpawnNewSet)
      .Method("Deactivate", &CharlieZoneArenaActivator::Deactivate);
}

}  // namespace game
