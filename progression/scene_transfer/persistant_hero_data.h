#pragma once

#include "engine/core/component.h"

namespace game {

// Carries the hero's armour between levels on the persistent scene-transfer object: before a
// level change it notes what the hero (tagged "Player") wears, and after the next load it puts
// exactly that on him, once.
class PersistantHeroData final : public engine::Behaviour {
 public:
  // Kept armour waits to be applied at the next load.
  bool persist = false;
  bool hasHelmet = false;
  bool hasKelar = false;
  bool roboKevlarActive = false;

  void OnRetainData();
  // Helmet and vest count as kept; the robot armour as the hero has it.
  void OnRetainPowerupsOnlyData();
  // Resetting the power-up buttons comes with the power-ups.
  void OnDoNotRetainData();
  void OnPersistData();
};

void RegisterPersistantHeroDataClass();

}  // namespace game
