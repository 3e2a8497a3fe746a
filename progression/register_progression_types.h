#pragma once

namespace game {
// Registers every class, record and enum of the progression folder with the class table.
void RegisterProgressionTypes();
}  // namespace game
