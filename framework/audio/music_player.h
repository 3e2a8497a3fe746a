#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/audio/music_fade_state.h"

namespace game {

// What the game's music player (QzMusicController) and the framework's (MusicController) share:
// a music source that plays the current track, a one-shot source for stingers that interrupt it,
// a fade state machine stepped every frame, and timers that are named delayed calls on the
// player, so that "cancel all" drops every pending one, whoever scheduled it.
template <typename FadeStateT>
class MusicPlayer : public engine::Behaviour {
 public:
  using FadeState = FadeStateT;

  // Scene data.
  engine::Ref<engine::AudioClip> defaultTrack;
  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::AudioSource> oneShotSoundSource;
  float fadeOutLength = 5.0f;
  float fadeInLength = 0.0f;
  float startLevelFadeOutDelay = 10.0f;
  std::vector<engine::Ref<engine::AudioClip>> ignoreActivatedClips;

  // State.
  bool musicMuted = false;
  // Clips that may play while the music is switched off (ignoreActivatedClips, taken at creation).
  std::vector<engine::Ref<engine::AudioClip>> ignoreActivatedList;
  bool activated = true;
  float internalFadeInLength = 0.0f;
  float internalFadeOutLength = 0.0f;
  engine::Ref<engine::AudioClip> nextTrack;
  bool loopNext = true;
  // Overrides the length of the next fade-in only: reset to fadeInLength after each use.
  float nextInternalFadeInLength = 0.0f;
  float musicVolume = 1.0f;
  float fadeScale = 1.0f;
  FadeState fadeState = FadeState::None;
  bool autoStartDefaultTrack = true;
  // True while the platform's leaderboard screens are shown: silence does not restart the music.
  bool leaderboardsActivated = false;

  void PlayMusic();
  [[nodiscard]] bool CanPlayMusic() const;
  [[nodiscard]] bool CanPlayOneShotMusic() const;
  // Applies musicVolume and the fade to both sources.
  void SetMusicVolume();
  // The MusicVolume property: stores the volume and applies it.
  void SetMusicVolume(float value);
  [[nodiscard]] bool Activated() const { return activated; }
  void SetActivated(bool value);
  void MuteMusic();
  void UnMuteMusic();

  void FadeInNewTrack(engine::AudioClip* clip, bool loop);
  void FadeInNewTrackDelayed(engine::AudioClip* clip, float delay, bool loop);
  virtual void FadeInNextTrack() = 0;
  void CutToNewTrack(engine::AudioClip* clip, bool loop) { CutToNewTrack(clip, loop, false); }
  void CutToNewTrack(engine::AudioClip* clip, bool loop, bool ignoreIfTrackIsAlreadyPlaying);
  void CutToNextTrack();
  void PlayDefaultTrack();
  void FadeInDefaultTrack();
  void FadeInDefaultTrackImediate();
  void SetDefaultTrack(engine::AudioClip* clip) { defaultTrack = clip; }
  void StopAndPlayOneShot(engine::AudioClip* clip, float resumeFadeLength);
  void ResumeTrack();
  void FadeIn(engine::AudioClip* clip);
  void FadeOut();
  void FadeInDefaultTrackEndOfLoop(float fadeLength);
  void CutToNewTrackEndOfLoop(engine::AudioClip* clip, bool loop);
  void LeaderboardsActivated(bool flag) { leaderboardsActivated = flag; }
  void AutoStartDefaultTrack(bool flag) { autoStartDefaultTrack = flag; }

  void Update() override;

  // Registers the shared fields and operations under the player's class.
  template <typename Derived>
  static void BindShared(engine::ClassBuilder<Derived>& builder);

 protected:
  // Outside music plays: every play request is silent and the music stays muted.
  [[nodiscard]] virtual bool OutsideMusicPlays() const = 0;
  [[nodiscard]] virtual bool MusicSourceUsable() const = 0;
  [[nodiscard]] virtual float MusicVolumeScale() const = 0;
  // The volume the one-shot source takes while the music is switched off.
  [[nodiscard]] virtual float OneShotMasterVolume() const = 0;

  // The creation steps both players share: the clips that ignore the switch, the music source
  // from the own object when none is set, the default track started, the fade lengths taken.
  void SetUpPlayer();
  // Both sources ignore the listener's volume: the music has its own volume setting.
  void IgnoreMasterVolume();
  // Starts nextTrack on the silent music source, to fade in from 0.
  void StartNextTrackFromSilence();
  // The fade lengths a fade requested now uses.
  void TakeFadeLengths();
  // The seconds left of the source's clip; 0 when it has no clip or does not play.
  [[nodiscard]] static float RemainingTime(const engine::AudioSource* source);
  [[nodiscard]] static bool IsSounding(const engine::AudioSource* source);

 private:
  [[nodiscard]] bool IgnoresSwitch(const engine::AudioClip* clip) const;
  // One frame of the fade-out (fade-in); true when it finished.
  bool FadeOutStep(float delta);
  bool FadeInStep(float delta);
};

extern template class MusicPlayer<QzMusicControllerFadeState>;
extern template class MusicPlayer<MusicControllerFadeState>;

template <typename FadeStateT>
template <typename Derived>
void MusicPlayer<FadeStateT>::BindShared(engine::ClassBuilder<Derived>& builder) {
  using Self = MusicPlayer<FadeStateT>;
  using engine::AudioClip;
  builder.Field("defaultTrack", &Self::defaultTrack)
      .Field("musicSource", &Self::musicSource)
      .Field("oneShotSoundSource", &Self::oneShotSoundSource)
      .Field("fadeOutLength", &Self::fadeOutLength)
      .Field("fadeInLength", &Self::fadeInLength)
      .Field("startLevelFadeOutDelay", &Self::startLevelFadeOutDelay)
      .Field("ignoreActivatedClips", &Self::ignoreActivatedClips)
      .Method("PlayMusic", &Self::PlayMusic)
      .Method("CanPlayMusic", &Self::CanPlayMusic)
      .Method("CanPlayOneShotMusic", &Self::CanPlayOneShotMusic)
      .Method("SetMusicVolume", static_cast<void (Self::*)()>(&Self::SetMusicVolume))
      .Method("SetMusicVolume", static_cast<void (Self::*)(float)>(&Self::SetMusicVolume))
      .Method("SetActivated", &Self::SetActivated)
      .Method("MuteMusic", &Self::MuteMusic)
      .Method("UnMuteMusic", &Self::UnMuteMusic)
      .Method("FadeInNewTrack", &Self::FadeInNewTrack)
      .Method("FadeInNewTrackDelayed", &Self::FadeInNewTrackDelayed)
      .Method("CutToNewTrack", static_cast<void (Self::*)(AudioClip*, bool)>(&Self::CutToNewTrack))
      .Method("CutToNewTrack", static_cast<void (Self::*)(AudioClip*, bool, bool)>(&Self::CutToNewTrack))
      .Method("CutToNextTrack", &Self::CutToNextTrack)
      .Method("PlayDefaultTrack", &Self::PlayDefaultTrack)
      .Method("FadeInDefaultTrack", &Self::FadeInDefaultTrack)
      .Method("FadeInDefaultTrackImediate", &Self::FadeInDefaultTrackImediate)
      .Method("SetDefaultTrack", &Self::SetDefaultTrack)
      .Method("StopAndPlayOneShot", &Self::StopAndPlayOneShot)
      .Method("ResumeTrack", &Self::ResumeTrack)
      .Method("FadeIn", &Self::FadeIn)
      .Method("FadeOut", &Self::FadeOut)
      .Method("FadeInDefaultTrackEndOfLoop", &Self::FadeInDefaultTrackEndOfLoop)
      .Method("CutToNewTrackEndOfLoop", &Self::CutToNewTrackEndOfLoop)
      .Method("LeaderboardsActivated", &Self::LeaderboardsActivated)
      .Method("AutoStartDefaultTrack", &Self::AutoStartDefaultTrack)
      .Method("FadeInNextTrack", &Derived::FadeInNextTrack);
}

}  // namespace game
