#pragma once

#include <cstdint>

namespace game {

// The game's modes. Save files write the value names.
enum class GameModes : std::int32_t { None = 0, Story = 1, Arcade = 2, Precision = 3, Survival = 4, Timebomb = 5 };

void RegisterGameModesEnum();

}  // namespace game
