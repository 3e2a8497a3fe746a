#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/utilities/live.h"

namespace game {

// Switches off every behaviour of a scene-data list that still exists.
inline void DisableAll(const std::vector<engine::Ref<engine::Behaviour>>& behaviours) {
  for (const engine::Ref<engine::Behaviour>& ref : behaviours) {
    if (engine::Behaviour* behaviour = Live(ref)) behaviour->SetEnabled(false);
  }
}

}  // namespace game
