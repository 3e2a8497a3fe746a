/*
 * Treats several enemy zones as one group for the arena. Awake gathers the zones, Spawn and
 * Deactivate pass entry and exit to each of them, and IsComplete reads progress from their enabled
 * flags. The references are resolved on every use, so a zone destroyed in play is skipped.
 */
#include "levels/arena/charlie_zone_set.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "framework/utilities/live.h"
#include "levels/enemies/charlie_zone.h"

namespace game {
namespace {

const engine::Name kOnCharlieTriggerEnter("OnCharlieTriggerEnter");
const engine::Name kOnCharlieTriggerExit("OnCharlieTriggerExit");

void SendUpFrom(const engine::Ref<engine::Collider>& collider, engine::Name message) {
  if (engine::Collider* from = Live(collider))
    from->gameObject()->SendMessageUpwards(message, engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace

void CharlieZoneSet::Awake() {
  // The list is also a registered field, so anything loaded into it is dropped in favour of the
  // zones found.
  charlieZoneTrigger.clear();
  for (CharlieZone* zone : gameObject()->GetComponentsInChildren<CharlieZone>())
    charlieZoneTrigger.emplace_back(zone);
}

void CharlieZoneSet::Spawn(engine::Ref<engine::Collider> otherCollider) {
  for (const engine::Ref<CharlieZone>& ref : charlieZoneTrigger) {
    // Sent once per list entry, even for a zone that is gone: three entries mean three messages.
    // Deactivate loops the same way, so enters and exits balance for a receiver that counts them.
    SendUpFrom(otherCollider, kOnCharlieTriggerEnter);
    if (CharlieZone* zone = Live(ref)) zone->OnCharlieTriggerEnter();
  }
}

void CharlieZoneSet::Deactivate(engine::Ref<engine::Collider> otherCollider) {
  for (const engine::Ref<CharlieZone>& ref : charlieZoneTrigger) {
    SendUpFrom(otherCollider, kOnCharlieTriggerExit);
    if (CharlieZone* zone = Live(ref)) zone->OnCharlieTriggerExit();
  }
}

bool CharlieZoneSet::IsComplete() const {
  for (const engine::Ref<CharlieZone>& ref : charlieZoneTrigger) {
    // A destroyed zone counts as finished and cannot hold the group open.
    if (const CharlieZone* zone = Live(ref); zone && zone->enabled()) return false;
  }
  return true;
}

void CharlieZoneSet::KillAllCharliesAndDeactivate() {
  for (const engine::Ref<CharlieZone>& ref : charlieZoneTrigger) {
    CharlieZone* zone = Live(ref);
    if (!zone) continue;
    // From here IsComplete no longer waits for this zone, whatever the kill call does.
    zone->SetEnabled(false);
    zone->KillCharliesAndDeactivate();
  }
}

void RegisterCharlieZoneSetClass() {
  engine::ClassDB::Class<CharlieZoneSet, engine::Behaviour>("CharlieZoneSet")
      .Field("charlieZoneTrigger", &CharlieZoneSet::charlieZoneTrigger)
      .Method("IsComplete", &CharlieZoneSet::IsComplete)
      .Method("KillAllCharliesAndDeactivate", &CharlieZoneSet::KillAllCharliesAndDeactivate);
}

}  // namespace game
