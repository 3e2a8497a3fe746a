#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class SoundTrigger;

// What the modifiers of a SoundTrigger share: the trigger they change the source of (the one set,
// else the one on their own object), joined when they are created and left when destroyed.
class SoundModifier : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<SoundTrigger> trigger;

  void Awake() override;
  void OnDestroy() override;

 protected:
  // Adds this modifier's handler to the trigger's event.
  virtual void Bind(SoundTrigger& target) = 0;
};

}  // namespace game
