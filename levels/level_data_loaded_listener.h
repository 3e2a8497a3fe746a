#pragma once

#include "engine/core/component.h"

namespace game {

// A marker that scene data may still carry; nothing reads it.
class LevelDataLoadedListener final : public engine::Behaviour {
 public:
  bool removeMe = true;
};

void RegisterLevelDataLoadedListenerClass();

}  // namespace game
