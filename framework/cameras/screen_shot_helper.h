#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace game {

// Settings only: the capture resolutions, sizes and cameras of the screenshot tool.
class ScreenShotHelper final : public engine::Behaviour {
 public:
  struct Resolutions {
    std::int32_t width = 0;
    std::int32_t height = 0;
  };

  std::vector<Resolutions> baseCaputerResolutions;
  std::vector<std::int32_t> superSizes;
  std::vector<std::int32_t> qualitySettings;
  std::vector<engine::Ref<engine::Camera>> uiCameras;
  engine::Ref<engine::Behaviour> realTimeUpdater;
};

void RegisterScreenShotHelperClass();

}  // namespace game
