/*
 * Fits the quad to the camera's view by measuring half the view at the quad's depth and dividing
 * by half the quad's size. Awake prepares the inverse half size, then SetScale runs there and in
 * each LateUpdate, so camera changes are followed.
 */
#include "framework/cameras/camera_vignette.h"

#include <glm/geometric.hpp>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/utilities/cached_unique_tag_object_map.h"

namespace game {

void CameraVignette::Awake() {
  // A size of 2 gives 1 / (2 * 0.5) = 1. Both sizes must be non-zero, and a later change to
  // vignetteSize has no effect until this is computed again.
  vignetteSizeHalfInverse = engine::Vector2(1.0f / (vignetteSize.x * 0.5f), 1.0f / (vignetteSize.y * 0.5f));
  SetScale();
}

void CameraVignette::LateUpdate() { SetScale(); }

void CameraVignette::SetScale() {
  // The tag is tried on each call until it yields a camera; meanwhile the main camera stands in.
  if (!vignetteCamera.Get() && !vignetteCameraTag.empty()) {
    if (engine::GameObject* tagged = CachedUniqueTagObjectMap::GetObject(vignetteCameraTag)) {
      vignetteCamera = engine::Ref<engine::Camera>(tagged->GetComponent<engine::Camera>());
    }
  }
  engine::Camera* camera = vignetteCamera.Get();
  if (!camera) camera = engine::Camera::main();
  if (!camera || !enabled()) return;
  // The viewport z is the distance in front of the camera, which the three points below need to
  // lie at the quad's depth.
  const float depth = camera->WorldToViewportPoint(transform()->position()).z;
  const engine::Vector3 bottomLeft = camera->ViewportToWorldPoint({0.0f, 0.0f, depth});
  const engine::Vector3 leftMiddle = camera->ViewportToWorldPoint({0.0f, 0.5f, depth});
  const engine::Vector3 bottomMiddle = camera->ViewportToWorldPoint({0.5f, 0.0f, depth});
  const float halfWidth = glm::distance(bottomLeft, bottomMiddle);
  const float halfHeight = glm::distance(bottomLeft, leftMiddle);
  // With a half width of 4 and a quad 2 wide, x becomes 4 * 1 = 4, and the quad spans 8, the full
  // width.
  transform()->SetLocalScale(
      {halfWidth * vignetteSizeHalfInverse.x, 1.0f, halfHeight * vignetteSizeHalfInverse.y});
}

void RegisterCameraVignetteClass() {
  engine::ClassDB::Class<CameraVignette, engine::Behaviour>("CameraVignette")
      .Field("vignetteCameraTag", &CameraVignette::vignetteCameraTag)
      .Field("vignetteCamera", &CameraVignette::vignetteCamera)
      .Field("vignetteSize", &CameraVignette::vignetteSize)
      .Field("vignetteSizeHalfInverse", &CameraVignette::vignetteSizeHalfInverse)
      .Method("SetScale", &CameraVignette::SetScale);
}

}  // namespace game
