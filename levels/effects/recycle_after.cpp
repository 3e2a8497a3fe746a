/*
 * Measures once, in Awake, how long the effect lasts, and recycles the object after that delay
 * from each Start. Sources bundles the component's references and switches for the two helpers
 * that resolve and measure them. The level-end sweep calls the same Recycle early.
 */
#include "levels/effects/recycle_after.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "framework/pooling/object_pool_manager.h"

namespace game {
namespace {

// Must match the method name registered below, as the delayed call is made by name.
const engine::Name kRecycle("Recycle");

}  // namespace

RecycleSources RecycleAfter::Sources() {
  return {animationComponent, audioSource, emitter,   animationStates,
          onEmitEnergyEnd,    onSoundEnd,  onAnimationEnd, onTimeout, timeout};
}

void RecycleAfter::Awake() {
  ResolveRecycleSources(*gameObject(), Sources());
  const RecycleDelays d = MeasureRecycleDelays(Sources());
  if (recycleWhen == RecycleWhen::Longest) {
    delay = d.longest;
  } else {
    // With 2 s and 3 s counted, Shortest gives 2 and Longest 3. Shortest with nothing counted
    // falls back to 0.
    delay = d.counted ? d.shortest : 0.0f;
  }
}

void RecycleAfter::Start() {
  // Start runs again on reuse, and a call left over would recycle the object too soon.
  CancelInvoke();
  Invoke(kRecycle, delay);
}

void RecycleAfter::Recycle() {
  if (pooled) {
    ObjectPoolManager::DestroyPooled(gameObject());
  } else {
    gameObject()->SetActive(false);
  }
}

void RecycleAfter::OnEndOfLevelAutoPool() {
  // Without this the pending call would recycle the object a second time.
  CancelInvoke();
  Recycle();
}

void RegisterRecycleAfterClass() {
  using RW = RecycleAfter::RecycleWhen;
  engine::ClassDB::Enum<RW>("RecycleAfter.RecycleWhen", {{"Longest", RW::Longest}, {"Shortest", RW::Shortest}});
  engine::ClassDB::Class<RecycleAfter, engine::Behaviour>("RecycleAfter")
      .Field("recycleWhen", &RecycleAfter::recycleWhen)
      .Field("onEmitEnergyEnd", &RecycleAfter::onEmitEnergyEnd)
      .Field("onSoundEnd", &RecycleAfter::onSoundEnd)
      .Field("onAnimationEnd", &RecycleAfter::onAnimationEnd)
      .Field("onTimeout", &RecycleAfter::onTimeout)
      .Field("timeout", &RecycleAfter::timeout)
      .Field("animationComponent", &RecycleAfter::animationComponent)
      .Field("audioSource", &RecycleAfter::audioSource)
      .Field("emitter", &RecycleAfter::emitter)
      .Field("pooled", &RecycleAfter::pooled)
      .Field("delay", &RecycleAfter::delay)
      .Method("GetDelay", &RecycleAfter::GetDelay)
      .Method("Recycle", &RecycleAfter::Recycle)
      .Method("OnEndOfLevelAutoPool", &RecycleAfter::OnEndOfLevelAutoPool);
}

}  // namespace game
