/*
 * Opening takes two steps: the request schedules DelayedOpen by name, and that method plays the
 * sound and the doors.
 */
#include "framework/scene_behaviours/elevator.h"

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

// Has to match the name DelayedOpen is registered under below.
const engine::Name kDelayedOpen("DelayedOpen");

}  // namespace

void Elevator::OpenElevator() { Invoke(kDelayedOpen, delay); }

void Elevator::DelayedOpen() {
  // The sound is optional; without a source the doors still open.
  if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
  for (const engine::Ref<engine::Animation>& ref : doorAnimations) {
    if (engine::Animation* door = Live(ref)) door->Play();
  }
}

void RegisterElevatorClass() {
  engine::ClassDB::Class<Elevator, engine::Behaviour>("Elevator")
      .Field("delay", &Elevator::delay)
      .Field("doorAnimations", &Elevator::doorAnimations)
      .Method("OpenElevator", &Elevator::OpenElevator)
      .Method("DelayedOpen", &Elevator::DelayedOpen);
}

}  // namespace game
