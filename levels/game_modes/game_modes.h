#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The game's modes. Save files write the value names.
enum class GameModes : std::int32_t { None = 0, Story = 1, Arcade = 2, Precision = 3, Survival = 4, Timebomb = 5 };

// The value names, by value: the names that scene data and save files use.
inline constexpr std::array<std::string_view, 6> kGameModeNames = {"None",      "Story",    "Arcade",
                                                                   "Precision", "Survival", "Timebomb"};

// The mode of that exact name, or none.
[[nodiscard]] std::optional<GameModes> GameModeFromName(std::string_view name);

void RegisterGameModesEnum();

}  // namespace game
