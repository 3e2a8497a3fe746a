/*
 * Copies one animated enabled flag onto a set of renderers, frame by frame. The caller fills the
 * targets and then calls Initialise, which widens the list; Update does the copying until Disable
 * returns the effect to the pool.
 */
#include "framework/scene_behaviours/blinker.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/live.h"

namespace game {

void Blinker::Initialise() {
  std::vector<engine::Ref<engine::Renderer>> collected;
  std::vector<engine::Renderer*> below;
  auto add = [&collected](engine::Renderer* renderer) {
    // A renderer may be listed itself and also sit below another target; it is kept once.
    if (std::find(collected.begin(), collected.end(), renderer) == collected.end()) collected.emplace_back(renderer);
  };
  for (const engine::Ref<engine::Renderer>& ref : targets) {
    engine::Renderer* target = Live(ref);
    if (!target) continue;
    add(target);
    if (!blinkChildren) continue;
    target->gameObject()->GetComponentsInChildren(below, true);
    for (engine::Renderer* renderer : below) add(renderer);
  }
  // Replaced only after the loop, which is still walking the old list.
  targets = std::move(collected);
  if (auto* animation = GetComponent<engine::Animation>()) animation->localBounds = fakeBounds;
  // Makes the targets match the flag now, not a frame later.
  Update();
}

void Blinker::Update() {
  // The effect's renderer and the targets may be gone (a victim destroyed mid-blink).
  const engine::Renderer* source = Live(targetsEnabled);
  if (!source) return;
  const bool on = source->enabled();
  for (const engine::Ref<engine::Renderer>& ref : targets) {
    if (engine::Renderer* target = Live(ref)) target->SetEnabled(on);
  }
}

void Blinker::Disable() {
  // Undoes the bounds from Initialise before the object goes back.
  if (auto* animation = GetComponent<engine::Animation>()) animation->localBounds = noBounds;
  ObjectPoolManager::DestroyPooled(gameObject());
}

void Blinker::OnEndOfLevelAutoPool() {
  // Drops the pending "Disable" timer, which could otherwise cut short the object's next use.
  CancelInvoke();
  Disable();
}

void RegisterBlinkerClass() {
  engine::ClassDB::Class<Blinker, engine::Behaviour>("Blinker")
      .Field("targetsEnabled", &Blinker::targetsEnabled)
      .Field("targets", &Blinker::targets)
      .Field("blinkChildren", &Blinker::blinkChildren)
      .Method("Initialise", &Blinker::Initialise)
      .Method("Disable", &Blinker::Disable)
      .Method("OnEndOfLevelAutoPool", &Blinker::OnEndOfLevelAutoPool);
}

}  // namespace game
