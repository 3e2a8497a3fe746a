#pragma once

namespace game {
// Registers every class, record and enum of the levels folder with the class table.
void RegisterLevelsTypes();
}  // namespace game
