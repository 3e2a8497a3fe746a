/*
 * Hides the listed objects in Awake and shows them again from Trigger, which a trigger entry or a
 * scene event can call. The component's own enabled flag serves as the armed state.
 */
#include "levels/effects/set_piece_trigger.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "framework/utilities/game_object_extensions.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

const engine::Name kStart("Start");

}  // namespace

void SetPieceTrigger::Awake() {
  for (const engine::Ref<engine::GameObject>& ref : setPieces) {
    if (engine::GameObject* piece = Live(ref)) piece->SetActive(false);
  }
}

// Whatever enters counts; the collider is not examined.
void SetPieceTrigger::OnTriggerEnter(engine::Ref<engine::Collider> /*other*/) { Trigger(); }

void SetPieceTrigger::Trigger() {
  // Needed for direct calls too: after a one-time firing the component is disabled and stops here.
  if (!enabled()) return;
  for (const engine::Ref<engine::GameObject>& ref : setPieces) {
    engine::GameObject* piece = Live(ref);
    if (!piece) continue;
    GameObjectExtensions::SetActiveRecursivelyNoAlloc(piece, true);
    // A piece never shown before counts this as its first frame, so its set-up runs once.
    piece->SendMessage(kStart, engine::SendMessageOptions::DontRequireReceiver);
  }
  // With disableOnTrigger cleared the component stays armed, and each later entry restarts the
  // pieces.
  SetEnabled(!disableOnTrigger);
}

void RegisterSetPieceTriggerClass() {
  engine::ClassDB::Class<SetPieceTrigger, engine::Behaviour>("SetPieceTrigger")
      .Field("setPieces", &SetPieceTrigger::setPieces)
      .Field("activeInEditMode", &SetPieceTrigger::activeInEditMode)
      .Field("disableOnTrigger", &SetPieceTrigger::disableOnTrigger)
      .Method("Trigger", &SetPieceTrigger::Trigger);
}

}  // namespace game
