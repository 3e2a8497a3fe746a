#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "levels/time_control/slow_time_controller.h"

namespace game {

// A trigger volume that slows time while something is inside: each collider that enters makes a
// counted request, each that leaves releases one.
class SlowTimeZone final : public engine::Behaviour {
 public:
  float timeScale = 0.2f;
  float slowDownTime = 0.3f;
  float speedUpTime = 0.3f;
  // Taken when the zone is created.
  engine::Ref<SlowTimeController> slowTimeController;

  void Awake() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
};

void RegisterSlowTimeZoneClass();

}  // namespace game
