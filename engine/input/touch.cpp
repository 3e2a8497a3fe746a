/*
 * Names the touch phases twice, as text for a value and in the class table, where scripted input
 * looks a name up to get its phase. The two lists must spell the names alike.
 */
#include "engine/input/touch.h"

#include "engine/core/class_db.h"

namespace engine {

const char* TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  // Reached only by a number cast to TouchPhase that matches no enumerator, such as 7.
  return "?";
}

void RegisterTouchTypes() {
  ClassDB::Enum<TouchPhase>("TouchPhase", {{"Began", TouchPhase::Began},
                                           {"Moved", TouchPhase::Moved},
                                           {"Stationary", TouchPhase::Stationary},
                                           {"Ended", TouchPhase::Ended},
                                           {"Canceled", TouchPhase::Canceled}});
  ClassDB::Record<Touch>("Touch")
      .Field("fingerId", &Touch::fingerId)
      .Field("position", &Touch::position)
      .Field("deltaPosition", &Touch::deltaPosition)
      .Field("deltaTime", &Touch::deltaTime)
      .Field("tapCount", &Touch::tapCount)
      .Field("phase", &Touch::phase);
}

}  // namespace engine
