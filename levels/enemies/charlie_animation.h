#pragma once

#include "engine/core/component.h"

namespace game {

// An enemy's pop-up cycle. So far only the enemy sets refer to it; its cycle comes with the
// enemies' own work.
class CharlieAnimation final : public engine::Behaviour {};

void RegisterCharlieAnimationClass();

}  // namespace game
