#pragma once

#include "engine/core/ref.h"
#include "framework/audio/music_player.h"

namespace game {

class LevelData;
class PersistantLevelDataManager;

// The game's one music player, in the hierarchy of the persistent audio root. Besides the shared
// fades, stingers and end-of-loop cuts it takes each level's theme from the level table after
// every scene load, and falls silent while outside music plays (reported by iPodStateManager).
class QzMusicController final : public MusicPlayer<QzMusicControllerFadeState> {
 public:
  static constexpr float MUSIC_VOLUME_SCALE = 1.0f;

  // The record of the level now loaded; empty outside levels.
  engine::Ref<LevelData> currentLevelData;
  engine::Ref<PersistantLevelDataManager> levelDataManager;

  // The first controller of the run.
  [[nodiscard]] static QzMusicController* musicControllerInstance();

  void FadeInNextTrack() override;
  void CutToDefaultTrackEndOfLoop();
  void ResetDefaultTrackFromLevelData();
  // The argument is not used: the outside-music flag decides.
  void OniPodPlaybackStateChanged(bool playing);

  void Awake() override;
  void OnDestroy() override;

  // Post-load phase 1, after every scene load: the level's music schedule.
  void OnPostLoad();

 protected:
  [[nodiscard]] bool OutsideMusicPlays() const override;
  [[nodiscard]] bool MusicSourceUsable() const override { return true; }
  [[nodiscard]] float MusicVolumeScale() const override { return MUSIC_VOLUME_SCALE; }
  [[nodiscard]] float OneShotMasterVolume() const override;
};

void RegisterQzMusicControllerClass();

}  // namespace game
