#pragma once

#include "framework/audio/sound_modifier.h"
#include "framework/utilities/min_max_value.h"

namespace game {

class SoundTrigger;

// Before every play of its trigger, gives the trigger's source a random pitch of the range.
class RandomPitch final : public SoundModifier {
 public:
  // Scene data.
  MinMaxValue pitchRange{1.0f, 1.0f};

  void ModifySoundSource(SoundTrigger& target);

 protected:
  void Bind(SoundTrigger& target) override;
};

void RegisterRandomPitchClass();

}  // namespace game
