/*
 * Adds to the shared player a single lasting instance, a fade-in that takes account of what is
 * sounding, and a cut timed in real time. Awake keeps the first controller and sets it up, while a
 * later one destroys its own object and leaves the instance alone. FadeInNextTrack only chooses
 * the fade state and lengths; the inherited Update then carries the fade out.
 */
#include "framework/audio/music_controller.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/core/world.h"
#include "framework/audio/audio_volume_control.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/time/delta_realtime.h"

namespace game {
namespace {

engine::Ref<MusicController> g_instance;
engine::ResetOnWorld reset([] { g_instance.Reset(); });

}  // namespace

MusicController* MusicController::musicControllerInstance() {
  MusicController* controller = g_instance.Get();
  return controller && !controller->IsDestroyed() ? controller : nullptr;
}

void MusicController::FadeInNextTrack() {
  // Drops waiting cuts, fades and resumes, so that none of them fires in the middle of this fade.
  CancelInvoke();
  engine::AudioSource* source = musicSource.Get();
  const engine::AudioSource* oneShot = oneShotSoundSource.Get();
  const bool musicSounds = IsSounding(source);
  const bool oneShotSounds = IsSounding(oneShot);
  bool crossFade = false;
  // In the branches below, source is read only when the music itself sounds, so it cannot be null
  // there. If the wanted track is already playing, no fade starts and only its loop flag is
  // adjusted.
  if (!musicSounds && !oneShotSounds) {
    StartNextTrackFromSilence();
  } else if (oneShotSounds || source->clip != nextTrack) {
    fadeState = FadeState::FadeOutIn;
    crossFade = true;
  } else if (source->loop != loopNext) {
    source->loop = loopNext;
  }
  TakeFadeLengths();
  if (crossFade) {
    const float left = oneShotSounds ? RemainingTime(oneShot) : RemainingTime(source);
    // This must follow TakeFadeLengths, which overwrites the length. A 2 second fade with 0.5
    // seconds of sound left is cut to 0.5.
    internalFadeOutLength = std::min(internalFadeOutLength, left);
  }
}

void MusicController::CutToDefaultTrackEndOfLoop() {
  nextTrack = defaultTrack;
  loopNext = true;
  const float delay = RemainingTime(musicSource.Get());
  // Ends an earlier countdown, so two requests do not both send the message.
  StopAllCoroutines();
  StartCoroutine(PlayDefaultTrackAfter(delay));
}

engine::Routine MusicController::PlayDefaultTrackAfter(float delay) {
  while (true) {
    // Time is taken off before the wait, so a delay of 0, as when no music sounds, does not cost a
    // frame.
    delay -= DeltaRealtime::deltaRealtime();
    if (delay <= 0.0f) break;
    co_await engine::NextFrame();
  }
  static const engine::Name kPlayDefaultTrack("PlayDefaultTrack");
  gameObject()->SendMessage(kPlayDefaultTrack, engine::Value(), engine::SendMessageOptions::RequireReceiver);
}

void MusicController::Awake() {
  if (MusicController* first = musicControllerInstance(); first && first != this) {
    // The first controller stays; this one's whole object is gone at once: marked now, so that no
    // hook, message or search reaches it, and freed at the end of the frame (freeing it inside the
    // creation hooks would pull the object from under the hook loop).
    gameObject()->world().Destroy(gameObject());
    return;
  }
  // Comes before the volume calls below, since it may be what finds musicSource.
  SetUpPlayer();
  g_instance = engine::Ref<MusicController>(this);
  InitialisationController::RegisterPostLoadMessageObject(this, &MusicController::OnPostLoad);
  IgnoreMasterVolume();
  SetMusicVolume();
}

void MusicController::OnDestroy() {
  InitialisationController::UnregisterPostLoadMessageObject(this, &MusicController::OnPostLoad);
}

void MusicController::OnPostLoad() {
  // A controller that is not the shared instance ignores the message.
  if (musicControllerInstance() != this) return;
  autoStartDefaultTrack = true;
  leaderboardsActivated = false;
}

bool MusicController::MusicSourceUsable() const {
  const engine::AudioSource* source = musicSource.Get();
  return source && source->enabled();
}

float MusicController::OneShotMasterVolume() const {
  // Without volume settings the listener's volume stands in for their master volume.
  const AudioVolumeControl* settings = AudioVolumeControl::GetInstance();
  return settings ? settings->volume : engine::AudioListener::volume();
}

void RegisterMusicControllerClass() {
  auto builder = engine::ClassDB::Class<MusicController, engine::Behaviour>("MusicController");
  MusicController::BindShared(builder);
  builder.Method("CutToDefaultTrackEndOfLoop", &MusicController::CutToDefaultTrackEndOfLoop)
      .Method("OniPodPlaybackStateChanged", &MusicController::OniPodPlaybackStateChanged);
}

}  // namespace game
