#pragma once

namespace game {

// The loot drops.
void RegisterDropTypes();

}  // namespace game
