#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace game {

// Scales a vignette quad (its size in local x and z) so that it covers its camera's view at the
// quad's depth, after all per-frame steps.
class CameraVignette final : public engine::Behaviour {
 public:
  std::string vignetteCameraTag = "UICamera";
  engine::Ref<engine::Camera> vignetteCamera;
  engine::Vector2 vignetteSize{1.0f, 1.0f};
  engine::Vector2 vignetteSizeHalfInverse{2.0f, 2.0f};

  void SetScale();

  void Awake() override;
  void LateUpdate() override;
};

void RegisterCameraVignetteClass();

}  // namespace game
