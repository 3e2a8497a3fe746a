#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class CharlieAnimation;
class Health;
class InvokerComponent;

// One phase of a boss's route: the Charlies it brings in and the kill goals that complete it. A
// freezing phase holds the route until its goals are dead.
class BossPhase final : public engine::Behaviour {
 public:
  // Scene data.
  bool freezeProgress = true;
  engine::Ref<InvokerComponent> onPhaseBegin;
  engine::Ref<InvokerComponent> onPhaseComplete;
  engine::Ref<InvokerComponent> onPhaseEnd;
  std::vector<engine::Ref<CharlieAnimation>> animatedPhaseComponents;
  std::vector<engine::Ref<Health>> phaseKillGoals;
  // Scratch list while the controller is added as a kill listener.
  std::vector<engine::Ref<engine::GameObject>> killListeners;
  // Kill goals still alive; added to at every start and never reset.
  std::int32_t goalsLeft = 0;
  bool phaseActive = false;

  BossPhase() { killListeners.reserve(5); }

  // Every goal's kill listeners become its earlier ones plus the controller's object.
  void Initialise(engine::GameObject* controller);
  // Brings the Charlies in and counts the living goals; answers whether the route should freeze.
  bool StartPhase();
  void EndPhase();
  [[nodiscard]] bool IsPhaseActive() const { return phaseActive; }
  // A goal died; answers whether the phase's goals are now all done.
  bool ReportDead();
};

void RegisterBossPhaseClass();

}  // namespace game
