#pragma once

#include "framework/audio/sound_modifier.h"
#include "framework/utilities/min_max_value.h"

namespace engine {
struct Collision;
}

namespace game {

class SoundTrigger;

// Before a play its trigger makes for a collision, sets the source's volume from the force of the
// impact: the relative speed along the first contact's normal, placed in impactForceRange.
class VolumeFromCollision final : public SoundModifier {
 public:
  // Scene data.
  MinMaxValue impactForceRange{1.0f, 1.0f};
  bool debug = false;

  void ModifySoundSource(SoundTrigger& target, const engine::Collision& collision);

 protected:
  void Bind(SoundTrigger& target) override;
};

void RegisterVolumeFromCollisionClass();

}  // namespace game
