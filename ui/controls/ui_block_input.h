#pragma once

#include "engine/core/component.h"

namespace game {

class UIElementInputData;

// Claims every touch its element hands it, so that a panel swallows touches that would otherwise
// reach what lies behind it or the game. On a non-blocking element the down frame stays with the
// element's own rule, which assigns its blocking flag to the claim after the message.
class UIBlockInput final : public engine::Behaviour {
 public:
  void Claim(UIElementInputData* input);
};

void RegisterUIBlockInputClass();

}  // namespace game
