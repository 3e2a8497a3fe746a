#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
}

namespace game {

class CharlieZoneSet;
class InfoMessage;
class SetPieceTrigger;

// An arena: a stretch where the hero stays put while groups of ordinary enemy zones come at him.
// Entering its trigger volume draws a random group and enters its zones for him; when the group
// is finished the next one is drawn, without repetition, until none is left. Each draw has a 7 %
// chance of starting one of the arena's set pieces too. The timebomb ends it by force.
class CharlieZoneArenaActivator final : public engine::Behaviour {
 public:
  // Scene data, carried but not read: the groups and set pieces are collected from the
  // descendants.
  std::vector<engine::Ref<CharlieZoneSet>> charlieZoneSets;
  std::vector<engine::Ref<SetPieceTrigger>> randomTriggers;
  std::string actionMessage = "Action";
  float additionalMessageTime = 0.0f;

  // State.
  // Groups not yet drawn, and set pieces not yet started, collected when created.
  std::vector<engine::Ref<CharlieZoneSet>> spawnZoneSetsList;
  std::vector<engine::Ref<SetPieceTrigger>> randomTriggerList;
  engine::Ref<CharlieZoneSet> currentSet;
  // The collider that entered the arena last.
  engine::Ref<engine::Collider> triggerCollider;
  // The banner is still to be shown.
  bool displayAcitonMessage = true;
  engine::Ref<InfoMessage> infoMessage;
  bool killedAll = false;

  // Ends the arena: the group in play is killed and nothing more is drawn.
  void KillAllCharlieAndDeactivate();
  // Draws the next group (also the named delayed call "SpawnNewSet").
  void SpawnNewSet();
  // Leaves the group in play.
  void Deactivate();

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
};

void RegisterCharlieZoneArenaActivatorClass();

}  // namespace game
