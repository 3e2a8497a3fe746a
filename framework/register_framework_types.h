#pragma once

namespace game {
// Registers every class, record and enum of the framework folder with the class table.
void RegisterFrameworkTypes();
}  // namespace game
