/*
 * Keeps one ambient loop going across scene loads. The first live controller claims the static
 * instance, subscribes to scene loads and looks up the loop for each loaded scene. TakeLevelLoop
 * only sets the next clip and the fade-out state; the fading is left to the base class, whose
 * StartLoop hook leads to PlayAmbientSound. Notices of outside playback stop and mute the source,
 * or start it again.
 */
#include "framework/audio/qz_ambient_sound_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/core/world.h"
#include "framework/audio/i_pod_state_manager.h"
#include "levels/level_data.h"
#include "levels/persistant_level_data_manager.h"

namespace game {
namespace {

engine::Ref<QzAmbientSoundController> g_instance;
engine::ResetOnWorld reset([] { g_instance.Reset(); });

}  // namespace

QzAmbientSoundController* QzAmbientSoundController::ambientSoundControllerInstance() {
  QzAmbientSoundController* controller = g_instance.Get();
  // A destroyed controller counts as none, so a later one can take over in its own Awake.
  return controller && !controller->IsDestroyed() ? controller : nullptr;
}

void QzAmbientSoundController::PlayAmbientSound() {
  engine::AudioSource* source = AmbientSource();
  if (source && activated && !iPodStateManager::iPodOverriding) source->Play();
}

void QzAmbientSoundController::OniPodPlaybackStateChanged(bool /*playing*/) {
  engine::AudioSource* source = AmbientSource();
  if (iPodStateManager::iPodOverriding) {
    if (source) {
      source->Stop();
      source->mute = true;
    }
    return;
  }
  // This checks the flag and activated for itself. The mute below is lifted even when nothing was
  // started.
  PlayAmbientSound();
  if (source) source->mute = false;
}

void QzAmbientSoundController::Awake() {
  // A later controller stays inert.
  if (ambientSoundControllerInstance()) return;
  levelDataManager = PersistantLevelDataManager::GetInstance();
  // Must come before TakeLevelLoop, which returns at once unless this controller is the instance.
  g_instance = engine::Ref<QzAmbientSoundController>(this);
  // The scene already active is handled directly, because the subscription to scene loads is made
  // only further down.
  TakeLevelLoop(gameObject()->world().activeScene().buildIndex);
  iPodStateManager::AddListener(gameObject());
  engine::World::sceneLoaded().Add(this, &QzAmbientSoundController::OnSceneLoaded);
}

void QzAmbientSoundController::OnDestroy() {
  engine::World::sceneLoaded().Remove(this, &QzAmbientSoundController::OnSceneLoaded);
}

engine::AudioSource* QzAmbientSoundController::AmbientSource() const { return GetComponent<engine::AudioSource>(); }

void QzAmbientSoundController::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode /*mode*/) {
  TakeLevelLoop(scene.buildIndex);
}

void QzAmbientSoundController::TakeLevelLoop(int buildIndex) {
  if (ambientSoundControllerInstance() != this) return;
  // The table may have been created after this controller: look it up again.
  if (!levelDataManager) levelDataManager = PersistantLevelDataManager::GetInstance();
  const PersistantLevelDataManager* table = levelDataManager.Get();
  // Without a table the level record, the next clip and the fade state all stay as they were.
  if (!table) return;
  currentLevelData = table->GetLevelData(buildIndex);
  const LevelData* record = currentLevelData.Get();
  // A level without a record gets an empty next clip, and the fade-out is still requested.
  nextClip = record ? record->ambientSound : engine::Ref<engine::AudioClip>();
  fadeState = FadeState::FadeOut;
}

void RegisterQzAmbientSoundControllerClass() {
  auto builder = engine::ClassDB::Class<QzAmbientSoundController, engine::Behaviour>("QzAmbientSoundController");
  QzAmbientSoundController::BindShared(builder);
  builder.Method("PlayAmbientSound", &QzAmbientSoundController::PlayAmbientSound)
      .Method("OniPodPlaybackStateChanged", &QzAmbientSoundController::OniPodPlaybackStateChanged);
}

}  // namespace game
