#pragma once

#include <span>

#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class Animation;
class AnimationClip;
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class SlowTimeController;
class TempFocus;

// What the enemies' deaths share: the links they find at creation and the short slow motion
// and camera moves of a death on screen.
namespace dramatic_death {

// The point lies strictly inside the camera's view on x and y (an edge is outside); false
// without a camera.
[[nodiscard]] bool StrictlyInView(const engine::Camera* camera, const engine::Vector3& point);

// A counted request for `target` blended over `blendTime`, released after `holdTime` seconds of
// game time by the controller's own `SpeedTimeDefault`. Without a controller nothing is slowed and
// a warning names `owner`.
void SlowTime(SlowTimeController* controller, float target, float blendTime, float holdTime, const char* owner);

// Cross-fades the camera movement to the clip (adding it under its name when missing).
void PlayCameraClip(engine::Animation* cameraAnimation, engine::AnimationClip* clip);

// A focus of 2 s with 0.4 s blends on the objects.
void Focus(TempFocus* focus, std::span<const engine::Ref<engine::GameObject>> targets);

}  // namespace dramatic_death
}  // namespace game
