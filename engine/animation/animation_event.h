#pragma once

#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/value.h"

namespace engine {

// Which of an event's parameters travels with the call (at most one does).
enum class AnimationEventParameter : std::uint8_t { None, Float, Int, String, Object };

// A named method called on the animated object's components when a playing state's time moves
// forward across `time` (seconds into the clip). The call takes the parameter `parameter` names;
// a receiver is required unless `messageOptions` says otherwise (a missing one is logged).
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName{};
  AnimationEventParameter parameter = AnimationEventParameter::None;
  float floatParameter = 0.0f;
  int intParameter = 0;
  std::string stringParameter{};
  Ref<Object> objectReferenceParameter{};
  SendMessageOptions messageOptions = SendMessageOptions::RequireReceiver;

  // The argument of the call: none, or the chosen parameter boxed.
  [[nodiscard]] Value Argument() const {
    switch (parameter) {
      case AnimationEventParameter::Float: return Value(floatParameter);
      case AnimationEventParameter::Int: return Value(intParameter);
      case AnimationEventParameter::String: return Value(stringParameter);
      case AnimationEventParameter::Object: return Value(objectReferenceParameter.id());
      case AnimationEventParameter::None: break;
    }
    return {};
  }
};

}  // namespace engine
