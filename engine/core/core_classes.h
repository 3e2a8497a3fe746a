#pragma once

namespace engine {
// Registers the engine's own object classes (Object, GameObject, Component, Behaviour,
// Transform). Idempotent; every World calls it.
void RegisterCoreClasses();
}  // namespace engine
