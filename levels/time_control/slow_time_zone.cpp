/*
 * Turns trigger contacts into slow-motion requests and releases on the shared controller. Overlaps
 * add up: with two colliders inside, the first exit only lowers the count and time stays slow
 * until the second.
 */
#include "levels/time_control/slow_time_zone.h"

#include "engine/core/class_db.h"
#include "framework/utilities/live.h"

namespace game {

// Looked up once, so the controller must have run its own Awake before this; otherwise the zone
// does nothing.
void SlowTimeZone::Awake() { slowTimeController = engine::Ref<SlowTimeController>(SlowTimeController::GetInstance()); }

void SlowTimeZone::OnTriggerEnter(engine::Ref<engine::Collider> /*other*/) {
  if (SlowTimeController* controller = Live(slowTimeController)) controller->SetTargetTimeScale(timeScale, slowDownTime);
}

void SlowTimeZone::OnTriggerExit(engine::Ref<engine::Collider> /*other*/) {
  if (SlowTimeController* controller = Live(slowTimeController))
    controller->ReturnToDefaultTimeScale(speedUpTime, false);
}

void RegisterSlowTimeZoneClass() {
  engine::ClassDB::Class<SlowTimeZone, engine::Behaviour>("SlowTimeZone")
      .Field("timeScale", &SlowTimeZone::timeScale)
      .Field("slowDownTime", &SlowTimeZone::slowDownTime)
      .Field("speedUpTime", &SlowTimeZone::speedUpTime)
      .Field("slowTimeController", &SlowTimeZone::slowTimeController);
}

}  // namespace game
