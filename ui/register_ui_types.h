#pragma once

namespace game {
// Registers the UI framework's classes, records and enums with the class table. Idempotent.
void RegisterUITypes();
}  // namespace game
