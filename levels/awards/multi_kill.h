#pragma once

#include "engine/core/component.h"

namespace game {

// Marks a multi-kill callout template; it has no behaviour of its own.
class MultiKill final : public engine::Behaviour {};

void RegisterMultiKillClass();

}  // namespace game
