#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "framework/audio/ambient_player.h"

namespace game {

class LevelData;
class PersistantLevelDataManager;

// Plays each level's ambient loop (the level record's ambientSound) on the audio source of its own
// object, in the audio root's hierarchy, cross-fading at every scene load; silent while outside
// music plays.
class QzAmbientSoundController final : public AmbientPlayer<QzAmbientSoundControllerFadeState> {
 public:
  engine::Ref<PersistantLevelDataManager> levelDataManager;
  engine::Ref<LevelData> currentLevelData;

  // The first ambient controller of the run.
  [[nodiscard]] static QzAmbientSoundController* ambientSoundControllerInstance();

  void PlayAmbientSound();
  // The argument is not used: the outside-music flag decides.
  void OniPodPlaybackStateChanged(bool playing);

  void Awake() override;
  void OnDestroy() override;

 protected:
  [[nodiscard]] engine::AudioSource* AmbientSource() const override;
  void StartLoop() override { PlayAmbientSound(); }

 private:
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  // The loaded scene's loop becomes the next clip, faded in after the current one fades out.
  void TakeLevelLoop(int buildIndex);
};

void RegisterQzAmbientSoundControllerClass();

}  // namespace game
