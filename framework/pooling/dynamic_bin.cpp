/*
 * Keeps a world-wide reference to the most recently woken bin and clears inactive objects out from
 * under it after a scene load. Awake publishes the instance and registers the post-load callback,
 * OnDestroy removes that callback, and the callback runs the purge over the direct children.
 */
#include "framework/pooling/dynamic_bin.h"


#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

engine::Ref<DynamicBin> g_dynamicBinInstance;
engine::ResetOnWorld reset([] { g_dynamicBinInstance.Reset(); });

}  // namespace

DynamicBin* DynamicBin::GetInstance() { return Live(g_dynamicBinInstance); }

void DynamicBin::Awake() {
  g_dynamicBinInstance = engine::Ref<DynamicBin>(this);
  if (!transform()->parent()) gameObject()->world().DontDestroyOnLoad(gameObject());
  InitialisationController::RegisterPostLoadMessageObject(this, &DynamicBin::OnPostLoad);
}

// The shared reference is left set here; GetInstance reads it through Live, which filters out a
// bin that is gone.
void DynamicBin::OnDestroy() { InitialisationController::UnregisterPostLoadMessageObject(this, &DynamicBin::OnPostLoad); }

void DynamicBin::OnPostLoad() { PurgeDisabledChildren(); }

void DynamicBin::PurgeDisabledChildren() {
  // Destruction is deferred to the end of the frame, so the children stay listed while we walk.
  engine::World& world = gameObject()->world();
  for (engine::Transform* child : transform()->children()) {
    engine::GameObject* object = child->gameObject();
    // The test reads the child's own flag, so a child that is switched on survives even under an
    // inactive bin.
    if (!object->activeSelf() && !object->IsDestroyed()) world.Destroy(object);
  }
}

void RegisterDynamicBinClass() {
  engine::ClassDB::Class<DynamicBin, engine::Behaviour>("DynamicBin")
      .Method("PurgeDisabledChildren", &DynamicBin::PurgeDisabledChildren)
      .Method("OnPostLoad", &DynamicBin::OnPostLoad);
}

}  // namespace game
