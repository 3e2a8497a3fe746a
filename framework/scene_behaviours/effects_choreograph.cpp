/*
 * Walks an index through the list of effects, taking every entry that has become due. Start
 * rewinds the index and the clock; Update disables the component once the list is used up.
 */
#include "framework/scene_behaviours/effects_choreograph.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/live.h"

namespace game {

void EffectsChoreograph::Start() {
  // Update switched the component off after the last run, so a replay has to switch it on again.
  SetEnabled(true);
  index = 0;
  lastTime = engine::Time::time();
}

void EffectsChoreograph::Update() {
  const float now = engine::Time::time();
  const auto count = static_cast<std::int32_t>(choreographedEffects.size());
  // Taking an entry sets lastTime to now, so delays 0, 0 and 0.5 spawn two effects in this frame
  // and the third at least half a second later.
  while (index < count && choreographedEffects[static_cast<std::size_t>(index)].delay <= now - lastTime) {
    const ChoreographedEffect& entry = choreographedEffects[static_cast<std::size_t>(index)];
    // Advances before the effect is checked, so an entry without one still uses up its delay.
    lastTime = now;
    ++index;
    // An entry whose effect is gone spawns nothing; one whose spawn point is gone uses this object.
    if (const engine::GameObject* effect = Live(entry.effect)) {
      const engine::Transform* at = Live(entry.spawn);
      if (!at) at = transform();
      ObjectPoolManager::InstantiatePooled(effect, at->position(), at->rotation());
    }
  }
  if (index >= count) SetEnabled(false);
}

void RegisterEffectsChoreographClass() {
  engine::ClassDB::Record<EffectsChoreograph::ChoreographedEffect>("EffectsChoreograph.ChoreographedEffect")
      .Field("spawn", &EffectsChoreograph::ChoreographedEffect::spawn)
      .Field("delay", &EffectsChoreograph::ChoreographedEffect::delay)
      .Field("effect", &EffectsChoreograph::ChoreographedEffect::effect);
  engine::ClassDB::Class<EffectsChoreograph, engine::Behaviour>("EffectsChoreograph")
      .Field("choreographedEffects", &EffectsChoreograph::choreographedEffects);
}

}  // namespace game
