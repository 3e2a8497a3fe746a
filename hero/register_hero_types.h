#pragma once

namespace game {
// Registers the hero and combat classes, records and enums with the class table. Idempotent.
void RegisterHeroTypes();
}  // namespace game
