/*
 * Ties a modifier to one trigger for its lifetime: Awake settles which trigger and lets the
 * subclass bind to it, and OnDestroy takes the handlers off again.
 */
#include "framework/audio/sound_modifier.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/audio/sound_trigger.h"

namespace game {

void SoundModifier::Awake() {
  // The trigger found is kept in the field, so OnDestroy leaves the same one that Bind joined.
  if (!trigger) trigger = GetComponent<SoundTrigger>();
  SoundTrigger* target = trigger.Get();
  if (!target) {
    engine::Log::Error("{}.Awake(): \"{}\" has no SoundTrigger set or on its object; the modifier does nothing",
                       GetClass().name(), gameObject()->name());
    return;
  }
  Bind(*target);
}

void SoundModifier::OnDestroy() {
  if (SoundTrigger* target = trigger.Get()) target->RemoveModifiers(this);
}

}  // namespace game
