#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/math_types.h"
#include "engine/input/touch.h"

namespace game {

// One contact of one frame: a finger, the mouse button as a touch, the mouse hover or an injected
// touch. Positions are screen pixels. Records are shared: the input manager's pool and lists,
// consumers and the soak test may hold the same record, which lives while anything holds it. A
// record handed out again by the pool is refilled, so what a consumer kept of it is overwritten.
class InputData {
 public:
  enum class InputDataType : std::int32_t { Mouse = 0, FakeMouseTouch = 1, FingerTouch = 2, SoakModeTouch = 3 };

  // A reset record.
  InputData() = default;
  explicit InputData(const engine::Touch& touch) { Initialise(touch); }
  InputData(const InputData& other) = default;
  InputData& operator=(const InputData& other) = default;

  void Initialise();
  void Initialise(const engine::Touch& touch);
  void Initialise(const InputData& other);

  engine::Vector3 position{0.0f};
  engine::Vector3 deltaPosition{0.0f};
  engine::Vector3 totalDeltaPosition{0.0f};
  engine::Vector3 startPosition{0.0f};
  float deltaTime = 0.0f;
  float totalTime = 0.0f;
  float phaseTime = 0.0f;
  std::int32_t frameCount = 0;
  std::int32_t frameTime = 0;
  std::int32_t tapCount = 0;
  bool wasTap = false;
  std::int32_t id = 0;
  bool valid = false;
  // Claimed by a consumer this frame; later consumers leave the contact alone.
  bool processed = false;
  InputDataType type = InputDataType::FakeMouseTouch;
  engine::TouchPhase phase = engine::TouchPhase::Ended;
};

using InputDataPtr = std::shared_ptr<InputData>;

void RegisterInputDataRecord();

}  // namespace game
