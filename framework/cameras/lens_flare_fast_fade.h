#pragma once

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"

namespace engine {
class Transform;
}

namespace game {

// Hides its lens flare at once (black) when its view point leaves the screen by more than a
// margin or something on the masked layers blocks the main camera's view of it.
class LensFlareFastFade final : public engine::Behaviour {
 public:
  float screenBuffer = 0.2f;  // viewport units outside the view that still count as on screen
  engine::LayerMask rayMask;
  engine::Ref<engine::Transform> lensFlareTransform;
  engine::Ref<engine::LensFlare> lensFlare;
  engine::Ref<engine::Camera> gameCam;  // the main camera, taken every frame
  engine::Color defaultColour = engine::Color::White();

  void Awake() override;
  void Update() override;
};

void RegisterLensFlareFastFadeClass();

}  // namespace game
