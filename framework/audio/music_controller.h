#pragma once

#include "engine/core/routine.h"
#include "framework/audio/music_player.h"

namespace game {

// The framework's generic music player: the game's player without levels, outside music or
// listeners, at half volume, and with an end-of-loop cut to the default track timed in real time.
class MusicController final : public MusicPlayer<MusicControllerFadeState> {
 public:
  static constexpr float MUSIC_VOLUME_SCALE = 0.5f;

  // The first controller of the run.
  [[nodiscard]] static MusicController* musicControllerInstance();

  // Starts from silence only when both sources are silent; a fade-out over a playing stinger or
  // track ends no later than it does.
  void FadeInNextTrack() override;
  // Waits the music's remaining time in real time (through pause and slow motion), then sends
  // "PlayDefaultTrack" to its own object.
  void CutToDefaultTrackEndOfLoop();
  // Outside music is not followed here.
  void OniPodPlaybackStateChanged(bool /*playing*/) {}

  void Awake() override;
  void OnDestroy() override;
  // Post-load phase 1: automatic restart back on.
  void OnPostLoad();

 protected:
  [[nodiscard]] bool OutsideMusicPlays() const override { return false; }
  [[nodiscard]] bool MusicSourceUsable() const override;
  [[nodiscard]] float MusicVolumeScale() const override { return MUSIC_VOLUME_SCALE; }
  [[nodiscard]] float OneShotMasterVolume() const override;

 private:
  engine::Routine PlayDefaultTrackAfter(float delay);
};

void RegisterMusicControllerClass();

}  // namespace game
