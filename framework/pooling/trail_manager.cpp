/*
 * Hands out one pooled trail at a time and lets go of it in two ways. StartNewTrail ends the
 * previous trail, takes a new one from the pool and remembers both the object and its renderer.
 * EndTrail and KillTrail move the trail out to the dynamic bin, set its RecycleObject timer and
 * clear the two references. After that the trail's own timer brings it back, and the manager no
 * longer knows of it.
 */
#include "framework/pooling/trail_manager.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/trail_renderer.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/pooling/recycle_object.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

// Sent to the trail object itself when it ends normally; KillTrail does not send it.
const engine::Name kOnEndTrail("OnEndTrail");

}  // namespace

void TrailManager::Awake() {
  if (!Live(trailParent)) trailParent = engine::Ref<engine::Transform>(transform());
}

engine::TrailRenderer* TrailManager::TrailRenderer() const { return Live(trailRenderer); }

bool TrailManager::HasTrail() const { return Live(currentTrail) != nullptr; }

engine::GameObject* TrailManager::StartNewTrail() {
  const engine::Transform* parent = Live(trailParent);
  // Awake fills an empty parent, but the parent may have been destroyed since, so the manager's
  // own transform stands in.
  if (!parent) parent = transform();
  return StartNewTrail(parent->position(), parent->rotation());
}

engine::GameObject* TrailManager::StartNewTrail(const engine::Vector3& position, const engine::Quaternion& rotation) {
  if (!enabled()) return nullptr;
  // Comes after the enabled check and before the template check: a disabled manager leaves its
  // running trail alone, while an enabled one ends it even if no new trail can follow.
  EndTrail();
  const engine::GameObject* templ = Live(trailTemplate);
  if (!templ) return nullptr;
  engine::GameObject* trail = ObjectPoolManager::InstantiatePooled(templ, position, rotation);
  if (!trail) return nullptr;
  currentTrail = engine::Ref<engine::GameObject>(trail);
  engine::Transform* parent = Live(trailParent);
  // Keeps the world pose given to InstantiatePooled, so the trail starts at the requested position
  // and not at an offset from its parent.
  trail->transform()->SetParent(parent ? parent : transform(), true);
  // Kept for EndTrail, which needs the renderer's time to know how long the trail takes to fade.
  trailRenderer = engine::Ref<engine::TrailRenderer>(trail->GetComponentInChildren<engine::TrailRenderer>(true));
  return trail;
}

void TrailManager::ParkInBin(engine::GameObject& trail) const {
  // The scene data gives every scene that uses trails a bin; without one the trail stays where it
  // is as a root object.
  DynamicBin* bin = DynamicBin::GetInstance();
  trail.transform()->SetParent(bin ? bin->transform() : nullptr, true);
}

void TrailManager::EndTrail() {
  engine::GameObject* trail = Live(currentTrail);
  if (!trail) return;
  // Detaches the trail before the wait, so it no longer moves with, or depends on, the parent it
  // was following.
  ParkInBin(*trail);
  if (auto* recycle = trail->GetComponent<RecycleObject>()) {
    float seconds = recycle->GetDelayLongest();
    // The wait covers both the effect's own length and the fade: a longest delay of 1 s with a
    // renderer time of 2.5 s gives 2.5 s. This replaces the return that the recycler scheduled in
    // Start.
    if (const engine::TrailRenderer* renderer = Live(trailRenderer)) seconds = std::max(seconds, renderer->time);
    recycle->RecycleInSeconds(seconds);
  }
  // Trails with no handler for the message are allowed.
  trail->SendMessage(kOnEndTrail, engine::SendMessageOptions::DontRequireReceiver);
  // Comes last, because trailRenderer is still read above. From here HasTrail is false and a
  // second EndTrail does nothing.
  Forget();
}

void TrailManager::KillTrail() {
  engine::GameObject* trail = Live(currentTrail);
  if (!trail) return;
  ParkInBin(*trail);
  // Still goes through the timer, with zero seconds, which also cancels a longer wait queued
  // earlier.
  if (auto* recycle = trail->GetComponent<RecycleObject>()) recycle->RecycleInSeconds(0.0f);
  Forget();
}

void TrailManager::Forget() {
  currentTrail.Reset();
  trailRenderer.Reset();
}

void RegisterTrailManagerClass() {
  using Start = engine::GameObject* (TrailManager::*)(const engine::Vector3&, const engine::Quaternion&);
  using StartHere = engine::GameObject* (TrailManager::*)();
  // StartNewTrail is registered twice, once per overload; the casts select which one, since the
  // bare member address would be ambiguous.
  engine::ClassDB::Class<TrailManager, engine::Behaviour>("TrailManager")
      .Field("trailTemplate", &TrailManager::trailTemplate)
      .Field("trailParent", &TrailManager::trailParent)
      .Method("StartNewTrail", static_cast<StartHere>(&TrailManager::StartNewTrail))
      .Method("StartNewTrail", static_cast<Start>(&TrailManager::StartNewTrail))
      .Method("EndTrail", &TrailManager::EndTrail)
      .Method("KillTrail", &TrailManager::KillTrail)
      .Method("HasTrail", &TrailManager::HasTrail);
}

}  // namespace game
