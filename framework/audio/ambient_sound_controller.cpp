/*
 * Gives the shared ambient fade a concrete audio source and a single controller per run.
 * ChangeAmbientClip only stores the clip and sets the fade state; the inherited Update does the
 * swap once activated.
 */
#include "framework/audio/ambient_sound_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/static_state.h"

namespace game {
namespace {

engine::Ref<AmbientSoundController> g_instance;
engine::ResetOnWorld reset([] { g_instance.Reset(); });

}  // namespace

AmbientSoundController* AmbientSoundController::ambientSoundControllerInstance() {
  AmbientSoundController* controller = g_instance.Get();
  return controller && !controller->IsDestroyed() ? controller : nullptr;
}

void AmbientSoundController::ChangeAmbientClip(engine::AudioClip* clip) {
  if (ambientSoundControllerInstance() != this) return;
  nextClip = clip;
  // Also turns round a fade-in under way: the volume falls again from where it stands.
  fadeState = FadeState::FadeOut;
}

void AmbientSoundController::Awake() {
  // A destroyed controller does not count, so a later one can take its place. One that finds a
  // live controller skips the source lookup as well.
  if (ambientSoundControllerInstance()) return;
  g_instance = engine::Ref<AmbientSoundController>(this);
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void AmbientSoundController::StartLoop() {
  if (engine::AudioSource* source = audioSource.Get()) source->Play();
}

void RegisterAmbientSoundControllerClass() {
  auto builder = engine::ClassDB::Class<AmbientSoundController, engine::Behaviour>("AmbientSoundController");
  AmbientSoundController::BindShared(builder);
  builder.Field("audioSource", &AmbientSoundController::audioSource)
      .Method("ChangeAmbientClip", &AmbientSoundController::ChangeAmbientClip);
}

}  // namespace game
