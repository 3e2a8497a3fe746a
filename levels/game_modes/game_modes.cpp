#include "levels/game_modes/game_modes.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterGameModesEnum() {
  engine::ClassDB::Enum<GameModes>("GameModes", {{"None", GameModes::None},
                                                 {"Story", GameModes::Story},
                                                 {"Arcade", GameModes::Arcade},
                                                 {"Precision", GameModes::Precision},
                                                 {"Survival", GameModes::Survival},
                                                 {"Timebomb", GameModes::Timebomb}});
}

}  // namespace game
