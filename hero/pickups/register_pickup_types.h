#pragma once

namespace game {

// The pickups, the coin burst and the coin collect effect.
void RegisterPickupTypes();

}  // namespace game
