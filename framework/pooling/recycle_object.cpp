/*
 * Works out once, at creation, how long an effect lasts, and schedules its return to the pool.
 * Awake finds the sources and then measures them, Start turns the stored delay into a delayed
 * "Recycle" call, and outside callers can replace that call through RecycleInSeconds. Both
 * scheduling and the end-of-level path cancel first, so one return at most is pending.
 */
#include "framework/pooling/recycle_object.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "framework/pooling/object_pool_manager.h"

namespace game {
namespace {

// Same text as the method name registered below; the delayed call goes by name, so the two must
// change together.
const engine::Name kRecycle("Recycle");

}  // namespace

void RecycleObject::Awake() {
  // Must come before MeasureDelays, which reads the references and animation states filled in
  // here.
  ResolveRecycleSources(*gameObject(), Sources());
  MeasureDelays();
}

RecycleSources RecycleObject::Sources() {
  // Positional: the order must match the declaration of RecycleSources. The references and states
  // are bound to this component's fields, while the flags and the timeout are copied.
  return {animationComponent, audioSource, emitter,   animationStates,
          onEmitEnergyEnd,    onSoundEnd,  onAnimationEnd, onTimeout, timeout};
}

void RecycleObject::MeasureDelays() {
  const RecycleDelays d = MeasureRecycleDelays(Sources());
  delayLongest = d.longest;
  delayShortest = d.shortest;
  if (recycleWhen == RecycleWhen::Longest) {
    delay = d.longest;
  } else {
    // With 2 s of particles and 3.5 s of sound, Shortest gives 2 and Longest 3.5. When nothing was
    // counted the shortest is still the largest float, so it becomes 0 here and the object goes
    // back without waiting. Custom also lands here, but Start does not use its delay.
    delay = d.counted ? d.shortest : 0.0f;
    if (!d.counted) delayShortest = 0.0f;
  }
}

void RecycleObject::Start() {
  // Custom schedules nothing: the object stays out until something calls Recycle or
  // RecycleInSeconds.
  if (recycleWhen != RecycleWhen::Custom) RecycleInSeconds(delay);
}

void RecycleObject::Recycle() {
  if (pooled) {
    ObjectPoolManager::DestroyPooled(gameObject());
  } else {
    gameObject()->SetActive(false);
  }
}

void RecycleObject::RecycleInSeconds(float seconds) {
  // Drops the call Start may have queued; otherwise the earlier one could recycle the object
  // before the new time.
  CancelInvoke();
  Invoke(kRecycle, seconds);
}

void RecycleObject::OnEndOfLevelAutoPool() {
  // A return still pending would otherwise hit the object after it has already been given back.
  CancelInvoke();
  Recycle();
}

void RegisterRecycleObjectClass() {
  using RW = RecycleObject::RecycleWhen;
  // The enum goes in ahead of the class whose recycleWhen field uses it.
  engine::ClassDB::Enum<RW>("RecycleObject.RecycleWhen",
                            {{"Longest", RW::Longest}, {"Shortest", RW::Shortest}, {"Custom", RW::Custom}});
  engine::ClassDB::Class<RecycleObject, engine::Behaviour>("RecycleObject")
      .Field("recycleWhen", &RecycleObject::recycleWhen)
      .Field("onEmitEnergyEnd", &RecycleObject::onEmitEnergyEnd)
      .Field("onSoundEnd", &RecycleObject::onSoundEnd)
      .Field("onAnimationEnd", &RecycleObject::onAnimationEnd)
      .Field("onTimeout", &RecycleObject::onTimeout)
      .Field("timeout", &RecycleObject::timeout)
      .Field("animationComponent", &RecycleObject::animationComponent)
      .Field("audioSource", &RecycleObject::audioSource)
      .Field("emitter", &RecycleObject::emitter)
      .Field("pooled", &RecycleObject::pooled)
      .Method("Recycle", &RecycleObject::Recycle)
      .Method("RecycleInSeconds", &RecycleObject::RecycleInSeconds)
      .Method("GetDelay", &RecycleObject::GetDelay)
      .Method("GetDelayLongest", &RecycleObject::GetDelayLongest)
      .Method("GetDelayShortest", &RecycleObject::GetDelayShortest)
      .Method("OnEndOfLevelAutoPool", &RecycleObject::OnEndOfLevelAutoPool);
}

}  // namespace game
