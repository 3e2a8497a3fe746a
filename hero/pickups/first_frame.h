#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace game {

// A pooled object handed out again gets "Start" before its spawner configures it; a new one gets
// its first frame only at the next frame, after the spawner has configured it. Components that
// are configured right after a spawn call this first, so that a new instance sees the same order
// as a reused one: its first frame comes now, then the configuration.
inline void RunFirstFrameNowIfDue(engine::Behaviour& self) {
  if (self.HasStarted() || !self.gameObject()->activeInHierarchy()) return;
  self.gameObject()->SendMessage(engine::Name("Start"), engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace game
