/*
 * Relays the device's music state as one of two messages sent by name, so the caller needs no type
 * from the receiving side.
 */
#include "framework/audio/outside_music_report.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game {

bool OutsideMusicReport::Send(engine::World& world, bool playing) {
  engine::GameObject* target = world.Find("iPodStateManager");
  if (!target) return false;
  // Built on the first call that finds a target, then reused.
  static const engine::Name kPlaying("OniPodPlaybackStatePlaying");
  static const engine::Name kStopped("OniPodPlaybackStateStopped");
  return target->SendMessage(playing ? kPlaying : kStopped, engine::Value(),
                             engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace game
