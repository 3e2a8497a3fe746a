#include "framework/audio/qz_music_controller.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/core/world.h"
#include "framework/audio/i_pod_state_manager.h"
#include "framework/audio/qz_audio_volume_control.h"
#include "framework/startup/initialisation_controller.h"
#include "levels/level_data.h"
#include "levels/persistant_level_data_manager.h"

namespace game {
namespace {

engine::Ref<QzMusicController> g_instance;
engine::ResetOnWorld reset([] { g_instance.Reset(); });

const engine::Name kFadeOut("FadeOut");
const engine::Name kPlayDefaultTrack("PlayDefaultTrack");

}  // namespace

QzMusicController* QzMusicController::musicControllerInstance() {
  QzMusicController* controller = g_instance.Get();
  return controller && !controller->IsDestroyed() ? controller : nullptr;
}

void QzMusicController::FadeInNextTrack() {
  CancelInvoke();
  engine::AudioSource* source = musicSource.Get();
  if (!IsSounding(source)) {
    StartNextTrackFromSilence();
  } else if (source->clip != nextTrack) {
    // nextTrack stays pending until the playing clip has faded out.
    fadeState = FadeState::FadeOutIn;
  } else if (source->loop != loopNext) {
    source->loop = loopNext;
  }
  TakeFadeLengths();
}

void QzMusicController::CutToDefaultTrackEndOfLoop() {
  nextTrack = defaultTrack;
  loopNext = true;
  Invoke(kPlayDefaultTrack, RemainingTime(musicSource.Get()));
}

void QzMusicController::ResetDefaultTrackFromLevelData() {
  const LevelData* record = currentLevelData.Get();
  if (!record) {
    engine::Log::Warning(
        "QzMusicController.ResetDefaultTrackFromLevelData(): no level record is current; the default track is kept");
    return;
  }
  defaultTrack = record->themeMusicLoop;
}

void QzMusicController::OniPodPlaybackStateChanged(bool /*playing*/) {
  engine::AudioSource* source = musicSource.Get();
  engine::AudioSource* oneShot = oneShotSoundSource.Get();
  if (iPodStateManager::iPodOverriding) {
    if (source) {
      source->Stop();
      source->mute = true;
    }
    if (oneShot) oneShot->mute = true;
    return;
  }
  PlayMusic();
  UnMuteMusic();
  if (oneShot) oneShot->mute = false;
}

void QzMusicController::Awake() {
  if (QzMusicController* first = musicControllerInstance(); first && first != this) {
    // The first controller stays; this one's whole object is gone at once: marked now, so that no
    // hook, message or search reaches it, and freed at the end of the frame (freeing it inside the
    // creation hooks would pull the object from under the hook loop).
    gameObject()->world().Destroy(gameObject());
    return;
  }
  SetUpPlayer();
  levelDataManager = PersistantLevelDataManager::GetInstance();
  iPodStateManager::AddListener(gameObject());
  g_instance = engine::Ref<QzMusicController>(this);
  InitialisationController::RegisterPostLoadMessageObject(this, &QzMusicController::OnPostLoad);
  IgnoreMasterVolume();
}

void QzMusicController::OnDestroy() {
  InitialisationController::UnregisterPostLoadMessageObject(this, &QzMusicController::OnPostLoad);
}

void QzMusicController::OnPostLoad() {
  const int buildIndex = gameObject()->world().activeScene().buildIndex;
  if (musicControllerInstance() != this) return;
  autoStartDefaultTrack = true;
  leaderboardsActivated = false;

  engine::AudioSource* source = musicSource.Get();
  const bool playing = IsSounding(source);
  if (const LevelData* current = currentLevelData.Get(); current && current->sceneIndex == buildIndex) {
    // The same level again, as on a restart.
    if (playing && source->clip != defaultTrack) FadeInNewTrackDelayed(nextTrack.Get(), startLevelFadeOutDelay, true);
    return;
  }

  // The table may have been created after this controller: look it up again.
  if (!levelDataManager) levelDataManager = PersistantLevelDataManager::GetInstance();
  const PersistantLevelDataManager* table = levelDataManager.Get();
  currentLevelData = table ? table->GetLevelData(buildIndex) : nullptr;
  const LevelData* record = currentLevelData.Get();
  if (!record) {
    // Start screen, splash: whatever plays goes on.
    defaultTrack.Reset();
    autoStartDefaultTrack = false;
    return;
  }

  engine::AudioClip* theme = record->themeMusicLoop.Get();
  defaultTrack = theme;
  nextTrack = theme;
  if (theme && record->musicPlayTime != 0.0f) {
    if (!playing) {
      CutToNewTrack(theme, true, false);
    } else if (source->clip != theme) {
      FadeInNewTrackDelayed(theme, startLevelFadeOutDelay, true);
    }
    // When the fade-in above was scheduled, its cancel-all drops this fade-out when it fires.
    if (record->musicPlayTime > 0.0f) Invoke(kFadeOut, record->musicPlayTime + startLevelFadeOutDelay);
    return;
  }
  if ((source && source->clip != theme) || record->fadeOnStartIfDefaultTrackPlaying) {
    Invoke(kFadeOut, startLevelFadeOutDelay);
  }
  autoStartDefaultTrack = false;
}

bool QzMusicController::OutsideMusicPlays() const { return iPodStateManager::iPodOverriding; }

float QzMusicController::OneShotMasterVolume() const {
  // Without volume settings the listener's volume stands in for their master volume.
  const QzAudioVolumeControl* settings = QzAudioVolumeControl::GetInstance();
  return settings ? settings->volume : engine::AudioListener::volume();
}

void RegisterQzMusicControllerClass() {
  auto builder = engine::ClassDB::Class<QzMusicController, engine::Behaviour>("QzMusicController");
  QzMusicController::BindShared(builder);
  builder.Method("CutToDefaultTrackEndOfLoop", &QzMusicController::CutToDefaultTrackEndOfLoop)
      .Method("ResetDefaultTrackFromLevelData", &QzMusicController::ResetDefaultTrackFromLevelData)
      .Method("OniPodPlaybackStateChanged", &QzMusicController::OniPodPlaybackStateChanged);
}

}  // namespace game
