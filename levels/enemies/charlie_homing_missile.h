#pragma once

#include "engine/core/component.h"

namespace game {

// Kept for scene data that names it; it does nothing.
class CharlieHomingMissile final : public engine::Behaviour {};

void RegisterCharlieHomingMissileClass();

}  // namespace game
