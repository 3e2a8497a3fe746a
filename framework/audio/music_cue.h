#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class QzMusicController;

// A scripted music cue placed in a level scene; invoker and animation events bind its operations.
class MusicCue final : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<engine::AudioClip> musicIntro;
  // Play musicIntro as a stinger instead of cutting to it.
  bool oneShotIntro = false;
  // Played when the intro ends.
  engine::Ref<engine::AudioClip> musicIntro2;
  // Becomes the default track.
  engine::Ref<engine::AudioClip> musicLoop;
  engine::Ref<engine::AudioClip> themeMusicLeadIn;
  engine::Ref<engine::AudioClip> themeMusicLoop;

  // Found in the first frame, in the audio root's hierarchy.
  engine::Ref<QzMusicController> musicController;

  // Intro, second intro when the intro ends, then the new loop by automatic restart.
  void TriggerMusicCue();
  void WorldCompleteMusic();
  // Fades the music out for good.
  void FadeMusic();
  void ResetDefaultMusicTrack();
  void CutToNewTrackEndOfLoop(engine::AudioClip* clip, bool loop);

  void Start() override;

 private:
  // The controller, looked up again when the cue fires before its first frame; null (logged) when
  // there is no audio root with a music controller.
  QzMusicController* Controller(const char* operation);
};

void RegisterMusicCueClass();

}  // namespace game
