/*
 * Records the newest audio root and keeps it across scene loads, so that lookups through
 * FindInHierarchy go on working after a scene change.
 */
#include "framework/audio/audio_controller_singleton.h"

#include "engine/core/class_db.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace game {
namespace {

engine::Ref<AudioControllerSingleton> g_singletonInstance;
engine::ResetOnWorld reset([] { g_singletonInstance.Reset(); });

}  // namespace

AudioControllerSingleton* AudioControllerSingleton::GetInstance() {
  AudioControllerSingleton* root = g_singletonInstance.Get();
  return root && !root->IsDestroyed() ? root : nullptr;
}

void AudioControllerSingleton::Awake() {
  g_singletonInstance = engine::Ref<AudioControllerSingleton>(this);
  // Only an object without a parent is marked persistent; one placed under a parent is not marked
  // here.
  if (!transform()->parent()) gameObject()->world().DontDestroyOnLoad(gameObject());
}

void RegisterAudioControllerSingletonClass() {
  engine::ClassDB::Class<AudioControllerSingleton, engine::Behaviour>("AudioControllerSingleton");
}

}  // namespace game
