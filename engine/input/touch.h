#pragma once

#include <cstdint>

#include "engine/core/math_types.h"

namespace engine {

enum class TouchPhase : std::int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen in one frame. Positions are screen pixels, (0, 0) at the bottom left.
struct Touch {
  int fingerId = 0;
  Vector2 position{0.0f, 0.0f};
  // Movement since the touch's previous frame.
  Vector2 deltaPosition{0.0f, 0.0f};
  // Real seconds since the touch's previous frame (0 in the frame it began), so that summing it
  // over the frames of a touch gives how long it has been down.
  float deltaTime = 0.0f;
  // 1 for a first tap, counting up while taps follow each other at about the same place.
  int tapCount = 0;
  TouchPhase phase = TouchPhase::Began;
};

[[nodiscard]] const char* TouchPhaseName(TouchPhase phase);

// Registers TouchPhase and the Touch record with the class table.
void RegisterTouchTypes();

}  // namespace engine
