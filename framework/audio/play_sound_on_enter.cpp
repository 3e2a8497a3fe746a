/*
 * Plays a sound when something touches or enters the object and can pause it when the contact
 * ends. The audio source is settled in OnPostLoad, for which Awake registers and OnDestroy
 * unregisters. Collisions and triggers share the same two handlers, which ignore what was touched.
 * Until a source is set, contacts do nothing.
 */
#include "framework/audio/play_sound_on_enter.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/cached_unique_tag_object_map.h"

namespace game {

void PlaySoundOnEnter::Awake() {
  InitialisationController::RegisterPostLoadMessageObject(this, &PlaySoundOnEnter::OnPostLoad);
}

void PlaySoundOnEnter::OnDestroy() {
  InitialisationController::UnregisterPostLoadMessageObject(this, &PlaySoundOnEnter::OnPostLoad);
}

void PlaySoundOnEnter::OnPostLoad() {
  // A source set in the scene wins, then the one on the tagged object, then the object's own. A
  // tagged object without an audio source also falls through to the last choice.
  if (!targetAudio && !audioTag.empty()) {
    const engine::GameObject* tagged = CachedUniqueTagObjectMap::GetObject(audioTag);
    targetAudio = tagged ? tagged->GetComponent<engine::AudioSource>() : nullptr;
  }
  if (!targetAudio) targetAudio = GetComponent<engine::AudioSource>();
}

void PlaySoundOnEnter::OnCollisionEnter(const engine::Collision& /*collision*/) { ContactBegan(); }

void PlaySoundOnEnter::OnTriggerEnter(engine::Ref<engine::Collider> /*other*/) { ContactBegan(); }

void PlaySoundOnEnter::OnCollisionExit(const engine::Collision& /*collision*/) { ContactEnded(); }

void PlaySoundOnEnter::OnTriggerExit(engine::Ref<engine::Collider> /*other*/) { ContactEnded(); }

void PlaySoundOnEnter::ContactBegan() {
  engine::AudioSource* target = targetAudio.Get();
  // With playIfIsPlaying off, a new contact is ignored while the source sounds; with it on, the
  // contact plays again.
  if (!activated || !target || (!playIfIsPlaying && target->isPlaying())) return;
  if (playOneShot) {
    // One-shot mode needs a sound of its own; the other mode plays the clip already on the source
    // and ignores this field.
    if (sound) target->PlayOneShot(sound.Get());
  } else {
    target->Play();
  }
}

void PlaySoundOnEnter::ContactEnded() {
  // Pauses instead of stopping, so the source keeps its position in the clip. This acts on the
  // source as a whole, whichever contact started it: with two objects inside, the first to leave
  // pauses the sound.
  if (engine::AudioSource* target = targetAudio.Get(); target && activated && stopOnExit) target->Pause();
}

void RegisterPlaySoundOnEnterClass() {
  engine::ClassDB::Class<PlaySoundOnEnter, engine::Behaviour>("PlaySoundOnEnter")
      .Field("targetAudio", &PlaySoundOnEnter::targetAudio)
      .Field("audioTag", &PlaySoundOnEnter::audioTag)
      .Field("sound", &PlaySoundOnEnter::sound)
      .Field("playOneShot", &PlaySoundOnEnter::playOneShot)
      .Field("playIfIsPlaying", &PlaySoundOnEnter::playIfIsPlaying)
      .Field("stopOnExit", &PlaySoundOnEnter::stopOnExit)
      .Field("activated", &PlaySoundOnEnter::activated);
}

}  // namespace game
