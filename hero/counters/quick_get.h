#pragma once

#include "engine/core/ref.h"

namespace game {

class StatCounter;

// A shortcut slot for the lifetime kill counter; nothing fills or reads it yet. Empty in every new
// world.
class QuickGet {
 public:
  QuickGet() = delete;

  static engine::Ref<StatCounter> bodyCounter;
};

}  // namespace game
