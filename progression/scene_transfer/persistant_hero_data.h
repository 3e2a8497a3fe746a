#pragma once

#include "engine/core/component.h"

namespace game {

// Carries the hero's armour between levels on the persistent scene-transfer object. Its answers
// to the relay's notifications come with the hero's armour and power-ups.
class PersistantHeroData final : public engine::Behaviour {
 public:
  // Kept armour waits to be applied at the next load.
  bool persist = false;
  bool hasHelmet = false;
  bool hasKelar = false;
  bool roboKevlarActive = false;
};

void RegisterPersistantHeroDataClass();

}  // namespace game
