#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "framework/audio/sound_modifier.h"

namespace game {

class SoundTrigger;

// Before every play of its trigger, gives the trigger's source a random clip of the list.
class RandomClip final : public SoundModifier {
 public:
  // Scene data.
  std::vector<engine::Ref<engine::AudioClip>> audioClips;

  void ModifySoundSource(SoundTrigger& target);

 protected:
  void Bind(SoundTrigger& target) override;
};

void RegisterRandomClipClass();

}  // namespace game
