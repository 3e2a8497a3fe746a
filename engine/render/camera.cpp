/*
 * Ties the Camera component to the world's render system and to the projection maths. Each
 * conversion builds a fresh CameraProjection from the fields, the transform and the Screen size
 * and hands it to camera_math, so nothing is cached and a changed field counts from the next call.
 * Awake joins the RenderSystem; OnDestroy and the destructor both leave it, passing the same
 * listed_ flag. The static lookups go through the RenderSystem of the current world.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/render/register_render_types.h"
#include "engine/render/render_system.h"

namespace engine {

// OnDestroy makes the same call, so Leave can run twice for one camera and has to accept that.
Camera::~Camera() { RenderSystem::Leave(*this, listed_); }

void Camera::Awake() { RenderSystem::Join(*this, listed_); }

void Camera::OnDestroy() { RenderSystem::Leave(*this, listed_); }

float Camera::aspect() const { return camera_math::Aspect(Projection()); }

void Camera::SetAspect(float aspect) {
  // NaN fails every comparison, so the sign test alone would let it in. Zero is refused because in
  // aspect_ it means "derived"; ResetAspect is the way back to that.
  if (!std::isfinite(aspect) || aspect <= 0.0f) {
    Log::Error("Camera.SetAspect(): {} is not a positive aspect, kept the old one", aspect);
    return;
  }
  aspect_ = aspect;
}

// Rounds to the nearest pixel: a width of 0.5 on a screen 1365 pixels wide is 682.5 and gives 683.
int Camera::pixelWidth() const { return static_cast<int>(std::lround(rect.width * static_cast<float>(Screen::width()))); }

int Camera::pixelHeight() const {
  return static_cast<int>(std::lround(rect.height * static_cast<float>(Screen::height())));
}

CameraProjection Camera::Projection() const {
  CameraProjection p;
  // Without a transform the pose stays at the CameraProjection defaults, the origin with no
  // rotation.
  if (const Transform* t = transform()) {
    p.position = t->position();
    p.rotation = t->rotation();
  }
  p.orthographic = orthographic;
  p.fieldOfView = fieldOfView;
  p.orthographicSize = orthographicSize;
  p.nearClip = nearClipPlane;
  p.farClip = farClipPlane;
  // Passed on as stored: a 0 makes camera_math::Aspect derive the value.
  p.aspect = aspect_;
  p.viewport = rect;
  p.screenSize = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  return p;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return camera_math::ScreenPointToRay(Projection(), screen); }

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  return camera_math::ViewportPointToRay(Projection(), viewport);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return camera_math::WorldToScreenPoint(Projection(), world);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  return camera_math::WorldToViewportPoint(Projection(), world);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return camera_math::ScreenToWorldPoint(Projection(), screen);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  return camera_math::ViewportToWorldPoint(Projection(), viewport);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  return camera_math::ScreenToViewportPoint(Projection(), screen);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return camera_math::ViewportToScreenPoint(Projection(), viewport);
}

Camera* Camera::main() {
  World* world = World::Current();
  return world ? world->GetOrAddSystem<RenderSystem>().FindMainCamera() : nullptr;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
  // Cleared before the world check, so that without a current world the caller gets an empty list
  // and not its old contents.
  out.clear();
  World* world = World::Current();
  if (!world) return;
  for (Camera* c : world->GetOrAddSystem<RenderSystem>().cameras())
    if (c->isActiveAndEnabled()) out.push_back(c);
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  GetAllCameras(out);
  return out;
}

int Camera::allCamerasCount() {
  World* world = World::Current();
  if (!world) return 0;
  int count = 0;
  // The same test as in GetAllCameras; change both together, or the count no longer matches the
  // list.
  for (const Camera* c : world->GetOrAddSystem<RenderSystem>().cameras()) count += c->isActiveAndEnabled() ? 1 : 0;
  return count;
}

// The private aspect_ and listed_ are not registered, so an aspect given to SetAspect is not among
// the recorded fields.
void RegisterCameraClass() {
  ClassDB::Record<ViewportRect>("ViewportRect")
      .Field("x", &ViewportRect::x)
      .Field("y", &ViewportRect::y)
      .Field("width", &ViewportRect::width)
      .Field("height", &ViewportRect::height);
  ClassDB::Enum<CameraClearFlags>("CameraClearFlags", {{"Skybox", CameraClearFlags::Skybox},
                                                       {"SolidColor", CameraClearFlags::SolidColor},
                                                       {"Depth", CameraClearFlags::Depth},
                                                       {"Nothing", CameraClearFlags::Nothing}});
  ClassDB::Class<Camera, Behaviour>("Camera")
      .Field("orthographic", &Camera::orthographic)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("rect", &Camera::rect)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Method("ResetAspect", &Camera::ResetAspect);
}

}  // namespace engine
