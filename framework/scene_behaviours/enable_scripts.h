#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// Enables the listed components in its first frame, then disables itself.
class EnableScripts final : public engine::Behaviour {
 public:
  // Scene data.
  std::vector<engine::Ref<engine::Behaviour>> enableScripts;

  void Start() override;
};

void RegisterEnableScriptsClass();

}  // namespace game
