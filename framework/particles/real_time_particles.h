#pragma once

#include "engine/core/component.h"

namespace game {

// A marker that scene data puts on particle effects meant to run in real time; it has no
// behaviour of its own.
class RealTimeParticles final : public engine::Behaviour {};

void RegisterRealTimeParticlesClass();

}  // namespace game
