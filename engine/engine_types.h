#pragma once

namespace engine {
// Registers every engine class with the class table (components, assets, records and enums of
// all engine areas). Idempotent; every World calls it, so scene files can name engine classes.
void RegisterEngineTypes();
}  // namespace engine
