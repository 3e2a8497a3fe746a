/*
 * Answers the visibility notification by playing the object's own audio source clip as a one-shot,
 * and registers the hook so that it can be called by name.
 */
#include "framework/audio/play_sound_when_visible.h"

#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"

namespace game {

void PlaySoundWhenVisible::OnBecameVisible() {
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  // Without a source, or with no clip on it, the notification passes silently.
  if (source && source->clip) source->PlayOneShot(source->clip.Get());
}

void RegisterPlaySoundWhenVisibleClass() {
  engine::ClassDB::Class<PlaySoundWhenVisible, engine::Behaviour>("PlaySoundWhenVisible")
      .Method("OnBecameVisible", &PlaySoundWhenVisible::OnBecameVisible);
}

}  // namespace game
