/*
 * Fills the record that describes one pointer input. The three Initialise overloads each overwrite
 * the whole record, from defaults, from an engine touch or from another record, so a reused one
 * carries nothing over.
 */
#include "framework/input/input_data.h"

#include "engine/core/class_db.h"
#include "engine/time/time.h"

namespace game {

// Assigning a fresh object also covers fields added later.
void InputData::Initialise() { *this = InputData(); }

// Sets the fields one by one, so a new field needs a line here or it keeps the previous touch's
// value.
void InputData::Initialise(const engine::Touch& touch) {
  const engine::Vector3 at(touch.position, 0.0f);
  const engine::Vector3 moved(touch.deltaPosition, 0.0f);
  startPosition = at;
  position = at;
  // The totals begin with the touch's own movement: a touch at (100, 50) that moved (3, 0) starts
  // at (100, 50, 0) with a total of (3, 0, 0) already.
  totalDeltaPosition = moved;
  deltaPosition = moved;
  deltaTime = touch.deltaTime;
  totalTime = touch.deltaTime;
  phaseTime = touch.deltaTime;
  frameCount = 0;
  // This is the number of the current frame, not a duration, narrowed to 32 bits.
  frameTime = static_cast<std::int32_t>(engine::Time::frameCount());
  tapCount = touch.tapCount;
  wasTap = false;
  id = touch.fingerId;
  valid = true;
  processed = false;
  type = InputDataType::FingerTouch;
  phase = touch.phase;
}

// Copies the state flags too, so a processed input stays processed in the copy.
void InputData::Initialise(const InputData& other) { *this = other; }

void RegisterInputDataRecord() {
  using Type = InputData::InputDataType;
  engine::ClassDB::Enum<Type>("InputData.InputDataType", {{"Mouse", Type::Mouse},
                                                          {"FakeMouseTouch", Type::FakeMouseTouch},
                                                          {"FingerTouch", Type::FingerTouch},
                                                          {"SoakModeTouch", Type::SoakModeTouch}});
  engine::ClassDB::Record<InputData>("InputData")
      .Field("position", &InputData::position)
      .Field("deltaPosition", &InputData::deltaPosition)
      .Field("totalDeltaPosition", &InputData::totalDeltaPosition)
      .Field("startPosition", &InputData::startPosition)
      .Field("deltaTime", &InputData::deltaTime)
      .Field("totalTime", &InputData::totalTime)
      .Field("phaseTime", &InputData::phaseTime)
      .Field("frameCount", &InputData::frameCount)
      .Field("frameTime", &InputData::frameTime)
      .Field("tapCount", &InputData::tapCount)
      .Field("wasTap", &InputData::wasTap)
      .Field("id", &InputData::id)
      .Field("valid", &InputData::valid)
      .Field("processed", &InputData::processed)
      .Field("type", &InputData::type)
      .Field("phase", &InputData::phase);
}

}  // namespace game
