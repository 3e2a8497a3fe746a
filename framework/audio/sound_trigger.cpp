/*
 * Plays an audio source after letting registered modifiers change it. Handlers are kept in two
 * lists, one for every play and one for plays caused by a collision, each entry under its owner's
 * id. The trigger and play methods run the handlers first and start the sound second, so a new
 * clip or pitch counts for that very play. OnTrigger and OnTriggerCollision follow playType, while
 * Play and PlayOneShot ignore it.
 */
#include "framework/audio/sound_trigger.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/physics/collision.h"

namespace game {
namespace {

// Runs the handlers of owners still alive, over a copy: a handler may add or remove modifiers.
template <typename Entries, typename... Args>
void RunHandlers(const Entries& entries, Args&... args) {
  const Entries snapshot = entries;
  for (const auto& entry : snapshot) {
    // Looked up just before each call, so an owner destroyed by an earlier handler of the same run
    // is skipped. A handler removed during the run is still called if its owner lives.
    const engine::Object* owner = engine::Object::Resolve(entry.owner);
    if (owner && !owner->IsDestroyed()) entry.handler(args...);
  }
}

}  // namespace

void SoundTrigger::AddModifySound(const engine::Object* owner, ModifyHandler handler) {
  // The entry holds the owner's id instead of a pointer, so RunHandlers can find out that the
  // owner is gone without touching it.
  onModifySound_.push_back({owner ? owner->GetObjectId() : engine::ObjectId{}, std::move(handler)});
}

void SoundTrigger::AddModifySoundCollision(const engine::Object* owner, ModifyCollisionHandler handler) {
  onModifySoundCollision_.push_back({owner ? owner->GetObjectId() : engine::ObjectId{}, std::move(handler)});
}

void SoundTrigger::RemoveModifiers(const engine::Object* owner) {
  // Null maps to the same empty id that the add methods use, so passing null removes the entries
  // added without an owner.
  const engine::ObjectId id = owner ? owner->GetObjectId() : engine::ObjectId{};
  std::erase_if(onModifySound_, [id](const auto& entry) { return entry.owner == id; });
  std::erase_if(onModifySoundCollision_, [id](const auto& entry) { return entry.owner == id; });
}

void SoundTrigger::ModifySoundSource() { RunHandlers(onModifySound_, *this); }

void SoundTrigger::ModifySoundSource(const engine::Collision& collision) {
  // The plain handlers go first, so a collision handler sees the source as they left it and has
  // the last word.
  ModifySoundSource();
  RunHandlers(onModifySoundCollision_, *this, collision);
}

void SoundTrigger::OnTrigger() {
  ModifySoundSource();
  PlayByType();
}

void SoundTrigger::OnTriggerCollision(const engine::Collision& collision) {
  ModifySoundSource(collision);
  PlayByType();
}

void SoundTrigger::Play() {
  ModifySoundSource();
  if (engine::AudioSource* audio = source.Get()) audio->Play();
}

void SoundTrigger::PlayOneShot() {
  ModifySoundSource();
  // The clip is read after the handlers have run, so a swapped clip is the one played. Unlike
  // PlayByType, this passes no volume factor.
  if (engine::AudioSource* audio = source.Get(); audio && audio->clip) audio->PlayOneShot(audio->clip.Get());
}

void SoundTrigger::Awake() {
  // A source set in the scene data is kept; the object's own is only the fallback.
  if (!source) source = GetComponent<engine::AudioSource>();
}

void SoundTrigger::PlayByType() {
  engine::AudioSource* audio = source.Get();
  if (!audio) return;
  if (playType == PlayType::Play) {
    audio->Play();
    return;
  }
  // The listener's volume is given as the one-shot's factor on purpose, and the listener applies it
  // again: a one-shot at master volume 0.5 is heard at a quarter of the source's volume.
  if (audio->clip) audio->PlayOneShot(audio->clip.Get(), engine::AudioListener::volume());
}

void RegisterSoundTriggerClass() {
  engine::ClassDB::Enum<SoundTrigger::PlayType>(
      "SoundTrigger.PlayType", {{"Play", SoundTrigger::PlayType::Play}, {"PlayOneShot", SoundTrigger::PlayType::PlayOneShot}});
  // ModifySoundSource is overloaded, so each cast picks the version to bind; the bare name would
  // be ambiguous.
  engine::ClassDB::Class<SoundTrigger, engine::Behaviour>("SoundTrigger")
      .Field("source", &SoundTrigger::source)
      .Field("playType", &SoundTrigger::playType)
      .Method("ModifySoundSource", static_cast<void (SoundTrigger::*)()>(&SoundTrigger::ModifySoundSource))
      .Method("ModifySoundSource",
              static_cast<void (SoundTrigger::*)(const engine::Collision&)>(&SoundTrigger::ModifySoundSource))
      .Method("OnTrigger", &SoundTrigger::OnTrigger)
      .Method("OnTriggerCollision", &SoundTrigger::OnTriggerCollision)
      .Method("Play", &SoundTrigger::Play)
      .Method("PlayOneShot", &SoundTrigger::PlayOneShot);
}

}  // namespace game
