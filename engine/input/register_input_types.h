#pragma once

namespace engine {
// Registers the input area's enums and records (KeyCode, TouchPhase, Touch) with the class table.
void RegisterInputTypes();
}  // namespace engine
