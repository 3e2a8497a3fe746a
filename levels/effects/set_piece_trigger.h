#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Keeps a group of scripted set pieces hidden until something enters its trigger volume, then
// shows them and starts them afresh. By default it fires once.
class SetPieceTrigger final : public engine::Behaviour {
 public:
  // Scene data.
  std::vector<engine::Ref<engine::GameObject>> setPieces;
  // An editor preview switch; play ignores it.
  bool activeInEditMode = false;
  bool disableOnTrigger = true;

  // Shows every set piece with its descendants and sends each "Start", so that their first-frame
  // set-up runs (again); nothing while the component is disabled. Also for scene events.
  void Trigger();

  void Awake() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
};

void RegisterSetPieceTriggerClass();

}  // namespace game
