/*
 * Counts down a group of captors and frees their hostages when the count reaches zero. Awake adds
 * this object as a kill listener to each captor's Health, and each death comes back as an OnKill
 * that lowers the count. The trigger handler reads the same count to decide whether the banner
 * still has a point.
 */
#include "levels/enemies/hostage_zone.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/combat/health.h"
#include "hero/movement/player_movement.h"
#include "levels/enemies/hostage_free.h"
#include "levels/level_messages.h"
#include "ui/hud/info_message.h"

namespace game {

void HostageZone::Awake() {
  // Captors are counted whatever their activation: a captor's pop-up cycle may have hidden it
  // (deactivated its object) before this zone is created, and it still has to die.
  for (Health* health : gameObject()->GetComponentsInChildren<Health>(true)) {
    // Hostages carry a Health too, so the tag decides who counts as a captor.
    if (!health->CompareTag("Charlie")) continue;
    health->AddKillListener(gameObject());
    // Adds to the field's value, which therefore has to start at 0: three captors give 3, and the
    // third OnKill frees the hostages.
    ++hostageTakerCount;
  }
  if (engine::GameObject* hero = CachedUniqueTagObjectMap::GetObject("Player"))
    heroMovement = hero->GetComponent<PlayerMovement>();
  infoMessage = InfoMessage::infoMessageInstance;
}

void HostageZone::OnKill(bool /*killed*/) {
  --hostageTakerCount;
  // Tests for exactly zero, so the release runs on the step from 1 to 0; a further call takes the
  // count to -1 and only logs.
  if (hostageTakerCount == 0) {
    RescueLivingHostages(*gameObject());
    for (const engine::Ref<engine::GameObject>& ref : relatedTriggersToDisable)
      if (engine::GameObject* trigger = Live(ref)) trigger->SetActive(false);
    if (PlayerMovement* movement = Live(heroMovement)) movement->Run();
    SetEnabled(false);
  }
  if (hostageTakerCount < 0) engine::Log::Error("HostageZone.OnKill() Negative hostage takers?");
}

void HostageZone::OnCharlieTriggerEnter() {
  if (hostageTakerCount <= 0 || !displayAcitonMessage || actionMessage.empty()) return;
  if (InfoMessage* banner = Live(infoMessage)) banner->Display(actionMessage, true, true);
  // Cleared even when no banner is live, so the first entry that passes the checks above uses up
  // the one showing.
  displayAcitonMessage = false;
}

void RegisterHostageZoneClass() {
  using Z = HostageZone;
  engine::ClassDB::Class<Z, engine::Behaviour>("HostageZone")
      .Field("hostageTakerCount", &Z::hostageTakerCount)
      .Field("heroMovement", &Z::heroMovement)
      .Field("relatedTriggersToDisable", &Z::relatedTriggersToDisable)
      .Field("actionMessage", &Z::actionMessage)
      .Field("displayAcitonMessage", &Z::displayAcitonMessage)
      .Field("infoMessage", &Z::infoMessage)
      .Method("OnKill", &Z::OnKill)
      .Method(level_messages::kOnCharlieTriggerEnter, &Z::OnCharlieTriggerEnter);
}

}  // namespace game
