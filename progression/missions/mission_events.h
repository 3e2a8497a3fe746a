#pragma once

#include "engine/core/component.h"
#include "engine/core/static_event.h"

namespace game {

// The static hub that tells the game a mission started and how it ended. Gameplay raises the
// events with the static calls; the instance operations let buttons and scene events raise them.
// Every outcome (complete, abort, restart, fail) is followed by the end event.
class MissionEvents final : public engine::Behaviour {
 public:
  [[nodiscard]] static engine::StaticEvent<>& onMissionStart();
  [[nodiscard]] static engine::StaticEvent<>& onMissionEnd();
  [[nodiscard]] static engine::StaticEvent<>& onMissionComplete();
  [[nodiscard]] static engine::StaticEvent<>& onMissionAbort();
  [[nodiscard]] static engine::StaticEvent<>& onMissionRestart();
  [[nodiscard]] static engine::StaticEvent<>& onMissionContinue();
  [[nodiscard]] static engine::StaticEvent<>& onMissionFail();

  static void OnMissionStart();
  static void OnMissionComplete();
  static void OnMissionEnd();
  static void OnMissionAbort();
  static void OnMissionRestart();
  static void OnMissionContinue();
  static void OnMissionFailed();

  void MissionStart() { OnMissionStart(); }
  void MissionComplete() { OnMissionComplete(); }
  void MissionAbort() { OnMissionAbort(); }
  void MissionRestart() { OnMissionRestart(); }
  void MissionContinue() { OnMissionContinue(); }
  void MissionFailed() { OnMissionFailed(); }
};

void RegisterMissionEventsClass();

}  // namespace game
