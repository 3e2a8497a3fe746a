#pragma once

namespace game {
// Registers every game class with the engine's class table and fills the execution-priority
// table. Idempotent; the runner and every test fixture call it before building a world.
void RegisterGameTypes();
}  // namespace game
