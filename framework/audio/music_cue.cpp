/*
 * Turns each scripted cue into a short sequence of calls on the music controller. Every operation
 * first gets the controller through Controller and does nothing when there is none. The order of
 * the calls matters: an intro is started before the track that follows it, because the follow-up
 * measures its delay from what is sounding at that moment. The autoStartDefaultTrack flag then
 * decides whether the default track may take over once the music falls silent.
 */
#include "framework/audio/music_cue.h"

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "framework/audio/audio_controller_singleton.h"
#include "framework/audio/qz_music_controller.h"

namespace game {

void MusicCue::TriggerMusicCue() {
  QzMusicController* controller = Controller("TriggerMusicCue");
  if (!controller) return;
  if (engine::AudioClip* intro = musicIntro.Get()) {
    if (oneShotIntro) {
      controller->StopAndPlayOneShot(intro, 0.0f);
    } else {
      // The intro does not loop, so that it can end and give way, and it restarts even if it is
      // already the current clip.
      controller->CutToNewTrack(intro, false, false);
    }
  }
  // Its delay comes from the intro started above. After a stinger it also cancels the waiting
  // resume, and the cut itself unmutes the music.
  if (engine::AudioClip* intro2 = musicIntro2.Get()) controller->CutToNewTrackEndOfLoop(intro2, false);
  // This does not start the loop; the player's Update does so when the music source is silent.
  // Without a musicLoop the earlier default stays.
  if (musicLoop) controller->defaultTrack = musicLoop;
  controller->autoStartDefaultTrack = true;
}

void MusicCue::WorldCompleteMusic() {
  QzMusicController* controller = Controller("WorldCompleteMusic");
  if (!controller) return;
  if (engine::AudioClip* leadIn = themeMusicLeadIn.Get()) controller->StopAndPlayOneShot(leadIn, 0.0f);
  if (engine::AudioClip* loop = themeMusicLoop.Get()) controller->CutToNewTrackEndOfLoop(loop, true);
  // Keeps the default track from starting after the theme.
  controller->autoStartDefaultTrack = false;
}

void MusicCue::FadeMusic() {
  QzMusicController* controller = Controller("FadeMusic");
  if (!controller) return;
  controller->FadeOut();
  // Early enough after FadeOut, because the flag is read when the fade ends.
  controller->autoStartDefaultTrack = false;
}

void MusicCue::ResetDefaultMusicTrack() {
  QzMusicController* controller = Controller("ResetDefaultMusicTrack");
  if (!controller) return;
  // Must come first, as the next call reads the defaultTrack it sets.
  controller->ResetDefaultTrackFromLevelData();
  controller->FadeInNewTrack(controller->defaultTrack.Get(), true);
}

void MusicCue::CutToNewTrackEndOfLoop(engine::AudioClip* clip, bool loop) {
  if (QzMusicController* controller = Controller("CutToNewTrackEndOfLoop")) controller->CutToNewTrackEndOfLoop(clip, loop);
}

void MusicCue::Start() { musicController = AudioControllerSingleton::FindInHierarchy<QzMusicController>(); }

QzMusicController* MusicCue::Controller(const char* operation) {
  if (!musicController) musicController = AudioControllerSingleton::FindInHierarchy<QzMusicController>();
  QzMusicController* controller = musicController.Get();
  if (!controller) {
    engine::Log::Error("MusicCue.{}(): no music controller is in the audio root's hierarchy; the cue is skipped",
                       operation);
  }
  return controller;
}

void RegisterMusicCueClass() {
  engine::ClassDB::Class<MusicCue, engine::Behaviour>("MusicCue")
      .Field("musicIntro", &MusicCue::musicIntro)
      .Field("oneShotIntro", &MusicCue::oneShotIntro)
      .Field("musicIntro2", &MusicCue::musicIntro2)
      .Field("musicLoop", &MusicCue::musicLoop)
      .Field("themeMusicLeadIn", &MusicCue::themeMusicLeadIn)
      .Field("themeMusicLoop", &MusicCue::themeMusicLoop)
      .Method("TriggerMusicCue", &MusicCue::TriggerMusicCue)
      .Method("WorldCompleteMusic", &MusicCue::WorldCompleteMusic)
      .Method("FadeMusic", &MusicCue::FadeMusic)
      .Method("ResetDefaultMusicTrack", &MusicCue::ResetDefaultMusicTrack)
      .Method("CutToNewTrackEndOfLoop", &MusicCue::CutToNewTrackEndOfLoop);
}

}  // namespace game
