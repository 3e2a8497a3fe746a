#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class Animation;
class AnimationClip;
class AudioClip;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CharlieAnimation;
class SharedParticleEmitter;

// The rescue of a hostage (an object with a Health, a pop-up cycle and this): the freeing clip,
// the swap from the captive to the freed look, a sound, particles, an award callout and
// "OnRescued" through the hostage and to its listeners. A hostage shot dead shows its killed
// callout instead.
class HostageFree final : public engine::Behaviour {
 public:
  // Scene data.
  std::vector<engine::Ref<engine::GameObject>> hostageRescuedListeners;
  engine::Ref<engine::AnimationClip> freeAnimation;
  engine::Ref<engine::GameObject> rescuedAwardMessage;
  engine::Ref<engine::GameObject> killedMessage;
  engine::Vector3 resucedAwardMessageOffset{0.0f, 2.0f, 0.0f};
  engine::Ref<engine::AudioClip> freedSound;
  float freedSoundDelay = 2.0f;
  // Its animated local x is the volume of the hostage's audio source at the rescue.
  engine::Ref<engine::Transform> volumeHack;
  engine::Ref<engine::GameObject> hideObject;
  engine::Ref<engine::GameObject> showObject;
  bool enableParticles = true;
  bool disableAtAnimationEnd = true;
  // A rescue does nothing while set.
  bool dead = false;

  // Found at creation.
  engine::Ref<CharlieAnimation> charlieAnimation;
  engine::Ref<engine::Animation> animationNode;
  engine::Ref<SharedParticleEmitter> sharedParticleEmitter;

  void Rescued();
  void PlayFreedSound();
  void DeactivateMe();
  void OnSpawn();
  void OnKill(bool killed);

  void Awake() override;

 private:
  // Through the pool, at the hostage plus the callout offset, unrotated.
  void SpawnCallout(const engine::Ref<engine::GameObject>& callout) const;
};

// Rescues every hostage on the object and its active descendants whose own health is alive (what
// an enemy set's last kill and a hostage zone's last captor do).
void RescueLivingHostages(const engine::GameObject& root);

void RegisterHostageFreeClass();

}  // namespace game
