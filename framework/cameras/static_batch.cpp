/*
 * Waits for the post-load message before batching: Awake registers OnPostLoad and OnDestroy takes
 * it back.
 */
#include "framework/cameras/static_batch.h"

#include "engine/core/class_db.h"
#include "engine/render/static_batching_utility.h"
#include "framework/startup/initialisation_controller.h"

namespace game {

void StaticBatch::Awake() { InitialisationController::RegisterPostLoadMessageObject2(this, &StaticBatch::OnPostLoad); }

// Must name the same object and method as Awake, so the controller keeps no callback to a
// destroyed component.
void StaticBatch::OnDestroy() {
  InitialisationController::UnregisterPostLoadMessageObject(this, &StaticBatch::OnPostLoad);
}

void StaticBatch::OnPostLoad() {
  // The flag is read here, not in Awake, so it can still be changed during loading.
  if (activated) engine::StaticBatchingUtility::Combine(gameObject());
}

void RegisterStaticBatchClass() {
  engine::ClassDB::Class<StaticBatch, engine::Behaviour>("StaticBatch")
      .Field("activated", &StaticBatch::activated)
      .Method("OnPostLoad", &StaticBatch::OnPostLoad);
}

}  // namespace game
