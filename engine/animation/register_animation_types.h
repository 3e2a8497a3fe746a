#pragma once

namespace engine {

// Registers every animation class, record and enum with the class table. Idempotent; called
// through RegisterEngineTypes.
void RegisterAnimationTypes();

// One per class, each defined at the bottom of its class's source.
void RegisterAnimationClipClass();
void RegisterAnimationClass();

}  // namespace engine
