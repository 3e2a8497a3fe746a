/*
 * Finds a mode by its position in the name table and registers the same names with the class
 * database.
 */
#include "levels/game_modes/game_modes.h"

#include "engine/core/class_db.h"

namespace game {

std::optional<GameModes> GameModeFromName(std::string_view name) {
  // The index becomes the enum value, so the table must keep the enum's order: "Precision" sits at
  // 3. Case must match too.
  for (std::size_t i = 0; i < kGameModeNames.size(); ++i)
    if (kGameModeNames[i] == name) return static_cast<GameModes>(i);
  return std::nullopt;
}

void RegisterGameModesEnum() {
  engine::ClassDB::Enum<GameModes>("GameModes", {{"None", GameModes::None},
                                                 {"Story", GameModes::Story},
                                                 {"Arcade", GameModes::Arcade},
                                                 {"Precision", GameModes::Precision},
                                                 {"Survival", GameModes::Survival},
                                                 {"Timebomb", GameModes::Timebomb}});
}

}  // namespace game
