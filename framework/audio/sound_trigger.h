#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {
struct Collision;
}

namespace game {

// Plays its audio source on request (bound in scenes through invoker or animation events); the
// modifier components on it change the source just before each play.
class SoundTrigger final : public engine::Behaviour {
 public:
  enum class PlayType : std::int32_t { Play = 0, PlayOneShot = 1 };

  using ModifyHandler = std::function<void(SoundTrigger&)>;
  using ModifyCollisionHandler = std::function<void(SoundTrigger&, const engine::Collision&)>;

  // Scene data; the own object's audio source when empty at creation.
  engine::Ref<engine::AudioSource> source;
  PlayType playType = PlayType::Play;

  // The modifiers called before every play, and before a play caused by a collision, in the order
  // they were added. Each handler belongs to an object and leaves with it.
  void AddModifySound(const engine::Object* owner, ModifyHandler handler);
  void AddModifySoundCollision(const engine::Object* owner, ModifyCollisionHandler handler);
  void RemoveModifiers(const engine::Object* owner);

  void ModifySoundSource();
  void ModifySoundSource(const engine::Collision& collision);
  void OnTrigger();
  void OnTriggerCollision(const engine::Collision& collision);
  void Play();
  void PlayOneShot();

  void Awake() override;

 private:
  template <typename Handler>
  struct Entry {
    engine::ObjectId owner;
    Handler handler;
  };

  void PlayByType();

  std::vector<Entry<ModifyHandler>> onModifySound_;
  std::vector<Entry<ModifyCollisionHandler>> onModifySoundCollision_;
};

void RegisterSoundTriggerClass();

}  // namespace game
