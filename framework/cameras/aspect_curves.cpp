/*
 * Holds the steps shared by the position and rotation components. DueCamera decides whether a new
 * aspect ratio is due and records it, then the caller passes that ratio to Apply.
 */
#include "framework/cameras/aspect_curves.h"

#include "engine/render/camera.h"
#include "engine/services/platform.h"
#include "framework/cameras/aspect_change.h"

namespace game {

engine::Vector3 AspectCurves::Apply(const engine::AnimationCurve& x, const engine::AnimationCurve& y,
                                    const engine::AnimationCurve& z, float aspect, engine::Vector3 value) {
  const engine::AnimationCurve* curves[3] = {&x, &y, &z};
  for (int i = 0; i < 3; ++i) {
    if (curves[i]->length() > 0) value[i] = curves[i]->Evaluate(aspect);
  }
  return value;
}

engine::Camera* AspectCurves::DueCamera(engine::Camera* overrideCamera, float& lastAspect, bool& valuesSet) {
  engine::Camera* camera = overrideCamera ? overrideCamera : engine::Camera::main();
  if (!camera) return nullptr;
  const float aspect = camera->aspect();
  // lastAspect stays put on small moves, so slow drift adds up: from 1.500, 1.508 is ignored but
  // 1.516 is applied. valuesSet lets the first call through whatever lastAspect holds.
  if (valuesSet && !AspectChange::Changed(aspect, lastAspect)) return nullptr;
  lastAspect = aspect;
  valuesSet = true;
  return camera;
}

bool AspectCurves::AspectIsFixed() {
  return engine::Platform::platform() == engine::RuntimePlatform::IPhonePlayer && !engine::Platform::isEditor();
}

}  // namespace game
