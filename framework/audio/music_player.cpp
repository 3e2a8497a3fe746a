/*
 * Plays one music track at a time, with fades, delayed cuts and stingers on a second source. A
 * request leaves its clip in nextTrack and loopNext, then switches at once, schedules a named
 * method with Invoke, or sets fadeState for Update to work through frame by frame. Fades move
 * fadeScale between 0 and 1, and a change is heard only once SetMusicVolume has multiplied it into
 * the sources. The methods that put a given clip into nextTrack cancel pending calls first,
 * because an older one would otherwise act on the new track.
 */
#include "framework/audio/music_player.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "framework/time/pause_game_control.h"

namespace game {
namespace {

// Update asks IsInvoking about the cut and the resume, so both must be scheduled under these same
// names.
const engine::Name kCutToNextTrack("CutToNextTrack");
const engine::Name kFadeInDefaultTrackImediate("FadeInDefaultTrackImediate");
const engine::Name kFadeInNextTrack("FadeInNextTrack");
const engine::Name kResumeTrack("ResumeTrack");

}  // namespace

template <typename F>
void MusicPlayer<F>::PlayMusic() {
  if (engine::AudioSource* source = musicSource.Get(); source && CanPlayMusic()) source->Play();
}

template <typename F>
bool MusicPlayer<F>::CanPlayMusic() const {
  if (!MusicSourceUsable() || OutsideMusicPlays()) return false;
  const engine::AudioSource* source = musicSource.Get();
  // Reads the clip the source holds now, so callers set the clip before PlayMusic. A clip on the
  // ignore list may play even with music switched off.
  return activated || IgnoresSwitch(source ? source->clip.Get() : nullptr);
}

template <typename F>
bool MusicPlayer<F>::CanPlayOneShotMusic() const {
  if (OutsideMusicPlays()) return false;
  const engine::AudioSource* source = oneShotSoundSource.Get();
  return activated || IgnoresSwitch(source ? source->clip.Get() : nullptr);
}

template <typename F>
void MusicPlayer<F>::SetMusicVolume() {
  const float volume = musicVolume * fadeScale * MusicVolumeScale();
  if (engine::AudioSource* source = musicSource.Get()) source->volume = volume;
  if (engine::AudioSource* oneShot = oneShotSoundSource.Get()) {
    // With music switched off, a stinger on the ignore list takes the master volume; in the other
    // cases it shares the music's volume and fade.
    oneShot->volume = !activated && CanPlayOneShotMusic() ? OneShotMasterVolume() : volume;
  }
}

template <typename F>
void MusicPlayer<F>::SetMusicVolume(float value) {
  musicVolume = value;
  SetMusicVolume();
}

template <typename F>
void MusicPlayer<F>::SetActivated(bool value) {
  activated = value;
  leaderboardsActivated = false;
  // Switching on starts nothing here; Update restarts the default track if automatic restart is
  // allowed.
  if (engine::AudioSource* source = musicSource.Get(); source && !value) source->Stop();
  // Switched off, stingers follow the master volume again.
  if (engine::AudioSource* oneShot = oneShotSoundSource.Get()) oneShot->ignoreListenerVolume = value;
}

template <typename F>
void MusicPlayer<F>::MuteMusic() {
  musicMuted = true;
  if (engine::AudioSource* source = musicSource.Get()) source->mute = true;
}

template <typename F>
void MusicPlayer<F>::UnMuteMusic() {
  musicMuted = false;
  // Outside music keeps the source muted even after the player's own mute ends.
  if (engine::AudioSource* source = musicSource.Get()) source->mute = OutsideMusicPlays();
}

template <typename F>
void MusicPlayer<F>::FadeInNewTrack(engine::AudioClip* clip, bool loop) {
  CancelInvoke();
  nextTrack = clip;
  loopNext = loop;
  FadeInNextTrack();
}

template <typename F>
void MusicPlayer<F>::FadeInNewTrackDelayed(engine::AudioClip* clip, float delay, bool loop) {
  CancelInvoke();
  nextTrack = clip;
  loopNext = loop;
  Invoke(kFadeInNextTrack, delay);
}

template <typename F>
void MusicPlayer<F>::CutToNewTrack(engine::AudioClip* clip, bool loop, bool ignoreIfTrackIsAlreadyPlaying) {
  const engine::AudioSource* source = musicSource.Get();
  // Muted music does not count as playing, so the cut goes ahead and unmutes it.
  if (ignoreIfTrackIsAlreadyPlaying && source && source->clip == clip && !musicMuted) return;
  CancelInvoke();
  nextTrack = clip;
  loopNext = loop;
  CutToNextTrack();
}

template <typename F>
void MusicPlayer<F>::CutToNextTrack() {
  engine::AudioSource* source = musicSource.Get();
  if (source) source->Stop();
  // Without a next track the call only stops the music.
  if (!nextTrack) return;
  UnMuteMusic();
  if (source) {
    source->clip = nextTrack;
    source->loop = loopNext;
  }
  PlayMusic();
  fadeScale = 1.0f;
  fadeState = FadeState::None;
  // Needs the fadeScale set above, or the track would start at the volume of an unfinished fade.
  SetMusicVolume();
  nextTrack.Reset();
}

template <typename F>
void MusicPlayer<F>::PlayDefaultTrack() {
  CutToNewTrack(defaultTrack.Get(), true, false);
}

template <typename F>
void MusicPlayer<F>::FadeInDefaultTrack() {
  FadeInNewTrack(defaultTrack.Get(), true);
}

template <typename F>
void MusicPlayer<F>::FadeInDefaultTrackImediate() {
  // The new track is to rise from silence, so both the scale and the old clip are dropped before
  // the fade is requested.
  fadeScale = 0.0f;
  if (engine::AudioSource* source = musicSource.Get()) {
    source->Stop();
    source->clip.Reset();
  }
  FadeInNewTrack(defaultTrack.Get(), true);
}

template <typename F>
void MusicPlayer<F>::StopAndPlayOneShot(engine::AudioClip* clip, float resumeFadeLength) {
  // The music is muted rather than stopped, so it runs on silently and ResumeTrack can fade it
  // back in.
  MuteMusic();
  CancelInvoke();
  if (engine::AudioSource* oneShot = oneShotSoundSource.Get()) {
    oneShot->clip = clip;
    oneShot->Play();
  }
  // Comes after the clip is set, because the stinger's volume can depend on whether that clip is
  // on the ignore list.
  SetMusicVolume();
  nextInternalFadeInLength = resumeFadeLength;
  // A null clip gives a delay of 0, so the music is not left muted.
  Invoke(kResumeTrack, clip ? clip->length() : 0.0f);
}

template <typename F>
void MusicPlayer<F>::ResumeTrack() {
  fadeState = FadeState::FadeIn;
  fadeScale = 0.0f;
  // The volume goes to 0 before the unmute, which avoids a moment of full volume.
  SetMusicVolume();
  UnMuteMusic();
  internalFadeInLength = nextInternalFadeInLength;
  // A fade length given by a caller serves one fade; the next returns to fadeInLength.
  nextInternalFadeInLength = fadeInLength;
}

template <typename F>
void MusicPlayer<F>::FadeIn(engine::AudioClip* clip) {
  fadeState = FadeState::FadeIn;
  engine::AudioSource* source = musicSource.Get();
  if (source) source->Stop();
  internalFadeInLength = nextInternalFadeInLength;
  nextInternalFadeInLength = fadeInLength;
  if (!nextTrack) return;
  if (source) {
    source->clip = clip;
    source->loop = loopNext;
  }
  PlayMusic();
  fadeScale = 0.0f;
}

template <typename F>
void MusicPlayer<F>::FadeOut() {
  // With no next track, the fade ends in silence or in the default track, as Update decides.
  nextTrack.Reset();
  fadeState = FadeState::FadeOut;
  internalFadeOutLength = fadeOutLength;
}

template <typename F>
void MusicPlayer<F>::FadeInDefaultTrackEndOfLoop(float fadeLength) {
  nextTrack = defaultTrack;
  loopNext = true;
  nextInternalFadeInLength = fadeLength;
  // The delay is 0 when no music sounds.
  Invoke(kFadeInDefaultTrackImediate, RemainingTime(musicSource.Get()));
}

template <typename F>
void MusicPlayer<F>::CutToNewTrackEndOfLoop(engine::AudioClip* clip, bool loop) {
  CancelInvoke();
  nextTrack = clip;
  loopNext = loop;
  // While a stinger plays over the muted music, the cut waits for the stinger's end.
  const engine::AudioSource* source = musicSource.Get();
  const engine::AudioSource* oneShot = oneShotSoundSource.Get();
  float delay = 0.0f;
  // Music muted under a stinger may still be running, so its remaining time must not be used.
  if (IsSounding(source) && !source->mute) {
    delay = RemainingTime(source);
  } else if (IsSounding(oneShot)) {
    delay = RemainingTime(oneShot);
  }
  Invoke(kCutToNextTrack, delay);
}

template <typename F>
void MusicPlayer<F>::Update() {
  // While paused or switched off, a fade keeps its state and continues later from the same scale.
  if (PauseGameControl::Paused() || !activated) return;
  const float delta = engine::Time::deltaTime();
  if (fadeState == FadeState::FadeOutIn) {
    // The next track starts at full volume once the old one is silent.
    if (FadeOutStep(delta)) {
      CutToNextTrack();
      // Set after the cut, which resets the state to None. As fadeScale is 1 by now, the FadeIn
      // block below finishes in this same update.
      fadeState = FadeState::FadeIn;
    }
    SetMusicVolume();
  }
  if (fadeState == FadeState::FadeOut) {
    if (FadeOutStep(delta)) {
      // Cleared before the request, since FadeInNewTrack may set a new state that must survive.
      fadeState = FadeState::None;
      if (autoStartDefaultTrack && !leaderboardsActivated) FadeInNewTrack(defaultTrack.Get(), true);
    }
    SetMusicVolume();
  }
  if (fadeState == FadeState::FadeIn) {
    if (FadeInStep(delta)) fadeState = FadeState::None;
    SetMusicVolume();
  }
  const engine::AudioSource* source = musicSource.Get();
  // A scheduled cut will end the silence itself, so the default track must not replace its
  // nextTrack.
  const bool cutPending = nextTrack && IsInvoking(kCutToNextTrack);
  // Under a stinger the music is muted until its resume: a restart now would cancel the resume
  // and leave the new track muted for good, so silence waits for the stinger to end.
  const bool resumePending = IsInvoking(kResumeTrack);
  if (source && !source->isPlaying() && defaultTrack && autoStartDefaultTrack && !leaderboardsActivated &&
      !cutPending && !resumePending) {
    FadeInNewTrack(defaultTrack.Get(), true);
  }
}

template <typename F>
void MusicPlayer<F>::SetUpPlayer() {
  ignoreActivatedList.reserve(5);
  ignoreActivatedList.insert(ignoreActivatedList.end(), ignoreActivatedClips.begin(), ignoreActivatedClips.end());
  if (!musicSource) musicSource = GetComponent<engine::AudioSource>();
  if (engine::AudioSource* source = musicSource.Get(); source && defaultTrack) {
    source->clip = defaultTrack;
    // Called once the clip is in place, because the permission check looks at it.
    PlayMusic();
  }
  internalFadeInLength = fadeInLength;
  internalFadeOutLength = fadeOutLength;
}

template <typename F>
void MusicPlayer<F>::IgnoreMasterVolume() {
  if (engine::AudioSource* source = musicSource.Get()) source->ignoreListenerVolume = true;
  if (engine::AudioSource* oneShot = oneShotSoundSource.Get()) oneShot->ignoreListenerVolume = true;
}

template <typename F>
void MusicPlayer<F>::StartNextTrackFromSilence() {
  if (engine::AudioSource* source = musicSource.Get()) {
    source->clip = nextTrack;
    source->loop = loopNext;
  }
  PlayMusic();
  fadeScale = 0.0f;
  fadeState = FadeState::FadeIn;
  // The source holds the clip now; clearing this marks the request as done.
  nextTrack.Reset();
}

template <typename F>
void MusicPlayer<F>::TakeFadeLengths() {
  internalFadeInLength = nextInternalFadeInLength;
  internalFadeOutLength = fadeOutLength;
  nextInternalFadeInLength = fadeInLength;
}

template <typename F>
float MusicPlayer<F>::RemainingTime(const engine::AudioSource* source) {
  if (!IsSounding(source)) return 0.0f;
  // A 30 second clip at 28 seconds gives 2; a position past the end gives 0, not a negative delay.
  return std::max(0.0f, source->clip->length() - source->time());
}

template <typename F>
bool MusicPlayer<F>::IsSounding(const engine::AudioSource* source) {
  // Requires a clip as well, which lets RemainingTime read its length without a test of its own.
  return source && source->clip && source->isPlaying();
}

template <typename F>
bool MusicPlayer<F>::IgnoresSwitch(const engine::AudioClip* clip) const {
  // Without this test, an empty entry in the list could match a source that has no clip.
  if (!clip) return false;
  return std::any_of(ignoreActivatedList.begin(), ignoreActivatedList.end(),
                     [clip](const engine::Ref<engine::AudioClip>& listed) { return listed == clip; });
}

template <typename F>
bool MusicPlayer<F>::FadeOutStep(float delta) {
  // With a length of 2 and steps of 0.5 the scale goes 1, 0.75, 0.5, 0.25, and the fourth step
  // reaches 0 and ends the fade. A length of 0 ends it on the first step.
  if (internalFadeOutLength > 0.0f) {
    fadeScale -= delta / internalFadeOutLength;
    if (fadeScale > 0.0f) return false;
  }
  // Back to full for the next track; the old one is stopped before the caller applies the volume,
  // so it is not heard again.
  fadeScale = 1.0f;
  if (engine::AudioSource* source = musicSource.Get()) {
    source->Stop();
    source->clip.Reset();
  }
  return true;
}

template <typename F>
bool MusicPlayer<F>::FadeInStep(float delta) {
  const float value = internalFadeInLength > 0.0f ? fadeScale + delta / internalFadeInLength : 1.0f;
  fadeScale = std::min(value, 1.0f);
  // Tests the uncapped value: 0.9 plus 0.1 / 0.5 is 1.1, so the scale stops at 1 and the fade is
  // done.
  return value >= 1.0f;
}

// The member bodies live in this source file, so each fade state type used elsewhere needs its
// instantiation here to link.
template class MusicPlayer<QzMusicControllerFadeState>;
template class MusicPlayer<MusicControllerFadeState>;

}  // namespace game
