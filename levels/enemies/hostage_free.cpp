/*
 * Handles the two ends a hostage can come to. Rescued swaps the shown objects, starts the freeing
 * clip, tells the hostage's hierarchy and then its listeners, and leaves the sound and the
 * deactivation to timed calls. OnKill halts the animation instead, and both end in SpawnCallout.
 * Awake has to find the components first; RescueLivingHostages is the way in for a whole
 * hierarchy.
 */
#include "levels/enemies/hostage_free.h"

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "framework/particles/shared_particle_emitter.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/live.h"
#include "hero/combat/health.h"
#include "levels/enemies/charlie_animation.h"
#include "levels/level_messages.h"

namespace game {
namespace {

const engine::Name kInvincible("Invincible");
const engine::Name kOnRescued(level_messages::kOnRescued);

}  // namespace

void HostageFree::Awake() {
  charlieAnimation = GetComponent<CharlieAnimation>();
  animationNode = GetComponent<engine::Animation>();
  // Creation runs only on an active object, so the hostage's own emitter is found whatever its
  // pop-up cycle does to the object later.
  sharedParticleEmitter = gameObject()->GetComponentInChildren<SharedParticleEmitter>();
}

void HostageFree::OnSpawn() {
  // A rescue leaves showObject active, so each spawn hides it again.
  if (engine::GameObject* shown = Live(showObject)) shown->SetActive(false);
}

void HostageFree::Rescued() {
  if (dead) return;
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  const engine::Transform* volume = Live(volumeHack);
  // Sampled once, not followed: a local x of 0.4 at this moment gives a volume of 0.4, whatever
  // the transform does afterwards.
  if (source && volume)
    source->volume = volume->localPosition().x;
  else
    engine::Log::Warning("HostageFree.Rescued(): no audio source or no volumeHack; the volume is left as it is.");

  engine::GameObject* hidden = Live(hideObject);
  engine::GameObject* shown = Live(showObject);
  // The swap is all or nothing: with only one of the two objects live neither is touched, so this
  // step can't hide the captive look without showing the freed one.
  if (hidden && shown) {
    hidden->SetActive(false);
    shown->SetActive(true);
  }
  Invoke("PlayFreedSound", freedSoundDelay);
  if (SharedParticleEmitter* emitter = Live(sharedParticleEmitter); enableParticles && emitter)
    emitter->SetEnabled(true);

  // Stays 0 when the clip can't be played, so the deactivation below doesn't wait for a clip that
  // never started.
  float freeLength = 0.0f;
  engine::Animation* node = Live(animationNode);
  engine::AnimationClip* clip = Live(freeAnimation);
  if (node && clip) {
    if (!node->GetState(clip->name())) node->AddClip(clip, clip->name());
    node->CrossFade(clip->name());
    freeLength = clip->length();
  } else {
    engine::Log::Warning("HostageFree.Rescued(): no animation component or no freeAnimation; the hostage is freed unanimated.");
  }

  // No receiver is required, so a hostage without a handler for this message is still rescued.
  gameObject()->SendMessage(kInvincible, engine::Value(true), engine::SendMessageOptions::DontRequireReceiver);
  // The pop-up cycle is switched off so that it doesn't compete with the freeing clip for the
  // hostage.
  if (CharlieAnimation* cycle = Live(charlieAnimation)) cycle->SetEnabled(false);

  // The hostage's own hierarchy gets the message without an argument and may ignore it. The
  // listeners after it get the hostage as the argument, which lets one listener tell several
  // hostages apart, and they are expected to have a handler.
  gameObject()->BroadcastMessage(kOnRescued, engine::SendMessageOptions::DontRequireReceiver);
  for (const engine::Ref<engine::GameObject>& ref : hostageRescuedListeners)
    if (engine::GameObject* listener = Live(ref))
      listener->SendMessage(kOnRescued, engine::Value(gameObject()), engine::SendMessageOptions::RequireReceiver);

  SpawnCallout(rescuedAwardMessage);
  // The object stays active for the length of the clip: a 1.5 second clip gives a delay of 1.5, an
  // unplayed one a delay of 0.
  if (disableAtAnimationEnd) Invoke("DeactivateMe", freeLength);
}

void HostageFree::PlayFreedSound() {
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  engine::AudioClip* clip = Live(freedSound);
  if (!source || !clip) return;
  // The source's own clip is replaced, so it plays at the volume that Rescued set on the same
  // source.
  source->clip = clip;
  source->Play();
}

void HostageFree::DeactivateMe() { gameObject()->SetActive(false); }

// Unlike a rescue, a kill sends no message to the listeners and schedules no deactivation.
void HostageFree::OnKill(bool /*killed*/) {
  if (CharlieAnimation* cycle = Live(charlieAnimation)) cycle->SetEnabled(false);
  if (engine::Animation* node = Live(animationNode)) {
    node->Stop();
    node->SetEnabled(false);
  }
  SpawnCallout(killedMessage);
}

void HostageFree::SpawnCallout(const engine::Ref<engine::GameObject>& callout) const {
  // A callout that isn't live is skipped without a warning. With the default offset a hostage at
  // (5, 0, 3) gets its callout at (5, 2, 3).
  if (const engine::GameObject* templ = Live(callout))
    ObjectPoolManager::InstantiatePooled(templ, transform()->position() + resucedAwardMessageOffset,
                                         glm::identity<engine::Quaternion>());
}

void RescueLivingHostages(const engine::GameObject& root) {
  for (HostageFree* hostage : root.GetComponentsInChildren<HostageFree>()) {
    const Health* health = hostage->GetComponent<Health>();
    // A hostage with no Health on its own object counts as living; only one whose Health reports
    // it dead is passed over.
    if (!health || health->Alive()) hostage->Rescued();
  }
}

// The names of PlayFreedSound and DeactivateMe must stay the same as the strings Rescued passes to
// Invoke.
void RegisterHostageFreeClass() {
  using H = HostageFree;
  engine::ClassDB::Class<H, engine::Behaviour>("HostageFree")
      .Field("hostageRescuedListeners", &H::hostageRescuedListeners)
      .Field("freeAnimation", &H::freeAnimation)
      .Field("rescuedAwardMessage", &H::rescuedAwardMessage)
      .Field("killedMessage", &H::killedMessage)
      .Field("resucedAwardMessageOffset", &H::resucedAwardMessageOffset)
      .Field("freedSound", &H::freedSound)
      .Field("freedSoundDelay", &H::freedSoundDelay)
      .Field("volumeHack", &H::volumeHack)
      .Field("hideObject", &H::hideObject)
      .Field("showObject", &H::showObject)
      .Field("enableParticles", &H::enableParticles)
      .Field("disableAtAnimationEnd", &H::disableAtAnimationEnd)
      .Field("dead", &H::dead)
      .Field("charlieAnimation", &H::charlieAnimation)
      .Field("animationNode", &H::animationNode)
      .Field("sharedParticleEmitter", &H::sharedParticleEmitter)
      .Method("Rescued", &H::Rescued)
      .Method("PlayFreedSound", &H::PlayFreedSound)
      .Method("DeactivateMe", &H::DeactivateMe)
      .Method(level_messages::kOnSpawn, &H::OnSpawn)
      .Method("OnKill", &H::OnKill);
}

}  // namespace game
