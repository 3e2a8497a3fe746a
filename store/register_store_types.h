#pragma once

namespace game {
// Registers every class, record and enum of the store folder with the class table.
void RegisterStoreTypes();
}  // namespace game
