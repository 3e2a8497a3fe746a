#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class CharlieSet;
class Cover;
class InfoMessage;
class PlayerMovement;

// An enemy zone: the sets below it, fought one at a time in order of their objects' names. Its
// trigger volumes bring it in (banner, then the current set) and out (the current set off); each
// finished set brings in the next; the last one releases the covers that the zone holds and
// disables the zone, after which trigger messages are ignored.
class CharlieZone final : public engine::Behaviour {
 public:
  // Index in charlieSets of the set switched on last.
  std::int32_t currentSet = 0;
  // The sets still to be fought, in fighting order.
  std::vector<engine::Ref<CharlieSet>> charlieSets;
  engine::Ref<PlayerMovement> heroMovement;
  // Scene data.
  std::string actionMessage = "Action";
  std::vector<engine::Ref<Cover>> relateCoverObjects;
  bool waitForPopupBeforeSpawn = true;
  float additionalMessageTime = 0.0f;
  bool displayAcitonMessage = true;
  engine::Ref<InfoMessage> infoMessage;

  // Sorts sets by their objects' names (ordinal); sets of equal names end in a random order
  // drawn from the seeded generator.
  static void SortByName(std::vector<engine::Ref<CharlieSet>>& sets);

  void OnCharlieTriggerEnter();
  void OnCharlieTriggerExit();
  void OnCharlieSetFinished();
  void EnableCurrentSet();
  // Ends the zone by force: the current set's enemies are killed, and their kills release the
  // covers.
  void KillCharliesAndDeactivate();

  void Awake() override;

 private:
  [[nodiscard]] CharlieSet* SetAt(std::int32_t index) const;
};

void RegisterCharlieZoneClass();

}  // namespace game
