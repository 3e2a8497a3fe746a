/*
 * Converts points between world, viewport and screen space and builds matrices, rays and frustum
 * planes from the CameraProjection passed in, keeping no state. Viewport space is the meeting
 * point: a world point is turned into camera space and divided by the half extents at its depth,
 * and the screen versions add or remove the pixel rectangle around that step. Points, rays and
 * planes share HalfExtents and Orientation, so they agree on one view.
 */
#include "engine/render/camera_math.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <cmath>

namespace engine::camera_math {
namespace {

// A zero quaternion stands for no rotation, as it does on transforms.
glm::quat Orientation(const CameraProjection& camera) {
  const float length = glm::length(camera.rotation);
  // Brought to unit length because the code below uses the conjugate as the inverse, which holds
  // only for unit quaternions.
  return length > 0.0f ? camera.rotation / length : glm::identity<glm::quat>();
}

// The viewport in pixels: x, y of its bottom-left corner, then width and height.
glm::vec4 PixelRect(const CameraProjection& camera) {
  const ViewportRect& v = camera.viewport;
  return {v.x * camera.screenSize.x, v.y * camera.screenSize.y, v.width * camera.screenSize.x,
          v.height * camera.screenSize.y};
}

float TanHalfFieldOfView(const CameraProjection& camera) { return std::tan(glm::radians(camera.fieldOfView) * 0.5f); }

// Half the width and height of the view at a distance along the forward axis.
glm::vec2 HalfExtents(const CameraProjection& camera, float depth) {
  // Only perspective depends on depth: at 90 degrees and depth 2 the half height is 2 * tan(45) =
  // 2, and an aspect of 1.5 makes the half width 3.
  const float halfHeight = camera.orthographic ? camera.orthographicSize : depth * TanHalfFieldOfView(camera);
  return {halfHeight * Aspect(camera), halfHeight};
}

glm::vec3 CameraToWorld(const CameraProjection& camera, glm::vec3 local) {
  return camera.position + Orientation(camera) * local;
}

// A camera-space plane through the camera-space point, carried into world space.
glm::vec4 WorldPlane(const CameraProjection& camera, glm::vec3 localNormal, glm::vec3 localPoint) {
  const glm::vec3 normal = Orientation(camera) * glm::normalize(localNormal);
  // This d makes the plane equation 0 at the given point. For an unrotated camera at the origin
  // with a near clip of 0.3, the near plane comes out as (0, 0, 1, -0.3).
  return {normal, -glm::dot(normal, CameraToWorld(camera, localPoint))};
}

}  // namespace

float Aspect(const CameraProjection& camera) {
  if (camera.aspect > 0.0f) return camera.aspect;
  const glm::vec4 pixels = PixelRect(camera);
  return pixels.w > 0.0f ? pixels.z / pixels.w : 1.0f;
}

glm::mat4 ViewMatrix(const CameraProjection& camera) {
  // The inverse of the camera's pose. The rightmost matrix acts first, so the camera is moved to
  // the origin before its rotation is undone; swapped, the offset would be applied along the wrong
  // axes.
  return glm::mat4_cast(glm::conjugate(Orientation(camera))) * glm::translate(glm::mat4(1.0f), -camera.position);
}

glm::mat4 ProjectionMatrix(const CameraProjection& camera) {
  if (camera.orthographic) {
    const glm::vec2 half = HalfExtents(camera, 0.0f);
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, camera.nearClip, camera.farClip);
  }
  return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), Aspect(camera), camera.nearClip, camera.farClip);
}

glm::vec3 WorldToViewportPoint(const CameraProjection& camera, glm::vec3 world) {
  const glm::vec3 local = glm::conjugate(Orientation(camera)) * (world - camera.position);
  const glm::vec2 half = HalfExtents(camera, local.z);
  // With half extents (3, 2), the local point (1.5, 0, 2) gives (0.75, 0.5, 2). Check z before
  // trusting x and y: behind a perspective camera the half extents are negative, so the point
  // comes out mirrored and can still land within 0..1.
  return {0.5f + 0.5f * local.x / half.x, 0.5f + 0.5f * local.y / half.y, local.z};
}

glm::vec3 ViewportToWorldPoint(const CameraProjection& camera, glm::vec3 viewport) {
  const glm::vec2 half = HalfExtents(camera, viewport.z);
  // Undoes WorldToViewportPoint: 0..1 becomes -1..1, then scales by the half extents at z. In
  // perspective a z of 0 gives the camera's position whatever x and y are.
  return CameraToWorld(camera, {(2.0f * viewport.x - 1.0f) * half.x, (2.0f * viewport.y - 1.0f) * half.y, viewport.z});
}

glm::vec3 ScreenToViewportPoint(const CameraProjection& camera, glm::vec3 screen) {
  const glm::vec4 pixels = PixelRect(camera);
  // The viewport's width and height are divisors here, so neither may be 0.
  return {(screen.x - pixels.x) / pixels.z, (screen.y - pixels.y) / pixels.w, screen.z};
}

glm::vec3 ViewportToScreenPoint(const CameraProjection& camera, glm::vec3 viewport) {
  const glm::vec4 pixels = PixelRect(camera);
  return {pixels.x + viewport.x * pixels.z, pixels.y + viewport.y * pixels.w, viewport.z};
}

glm::vec3 WorldToScreenPoint(const CameraProjection& camera, glm::vec3 world) {
  return ViewportToScreenPoint(camera, WorldToViewportPoint(camera, world));
}

glm::vec3 ScreenToWorldPoint(const CameraProjection& camera, glm::vec3 screen) {
  return ViewportToWorldPoint(camera, ScreenToViewportPoint(camera, screen));
}

Ray ViewportPointToRay(const CameraProjection& camera, glm::vec3 viewport) {
  const glm::vec3 origin = ViewportToWorldPoint(camera, {viewport.x, viewport.y, camera.nearClip});
  // Orthographic rays are parallel: only the origin varies with the viewport point.
  if (camera.orthographic) return {origin, Orientation(camera) * glm::vec3(0.0f, 0.0f, 1.0f)};
  // Aimed through the point at depth 1, which stays apart from the camera even with a near clip of 0.
  const glm::vec3 through = ViewportToWorldPoint(camera, {viewport.x, viewport.y, 1.0f});
  return {origin, glm::normalize(through - camera.position)};
}

Ray ScreenPointToRay(const CameraProjection& camera, glm::vec3 screen) {
  return ViewportPointToRay(camera, ScreenToViewportPoint(camera, screen));
}

FrustumPlanes CalculateFrustumPlanes(const CameraProjection& camera) {
  const glm::vec3 nearPoint{0.0f, 0.0f, camera.nearClip};
  const glm::vec3 farPoint{0.0f, 0.0f, camera.farClip};
  FrustumPlanes planes;
  if (camera.orthographic) {
    const glm::vec2 half = HalfExtents(camera, 0.0f);
    planes[0] = WorldPlane(camera, {1.0f, 0.0f, 0.0f}, {-half.x, 0.0f, 0.0f});
    planes[1] = WorldPlane(camera, {-1.0f, 0.0f, 0.0f}, {half.x, 0.0f, 0.0f});
    planes[2] = WorldPlane(camera, {0.0f, 1.0f, 0.0f}, {0.0f, -half.y, 0.0f});
    planes[3] = WorldPlane(camera, {0.0f, -1.0f, 0.0f}, {0.0f, half.y, 0.0f});
  } else {
    // The side planes pass through the camera; at depth 1 the view is half.x wide and half.y high.
    const glm::vec2 half = HalfExtents(camera, 1.0f);
    const glm::vec3 eye{0.0f};
    // The left edge of the view runs along (-half.x, 0, 1), and its dot product with (1, 0,
    // half.x) is 0, so this normal is square to the edge. Its positive z makes it point inward;
    // the other three sides mirror this.
    planes[0] = WorldPlane(camera, {1.0f, 0.0f, half.x}, eye);
    planes[1] = WorldPlane(camera, {-1.0f, 0.0f, half.x}, eye);
    planes[2] = WorldPlane(camera, {0.0f, 1.0f, half.y}, eye);
    planes[3] = WorldPlane(camera, {0.0f, -1.0f, half.y}, eye);
  }
  planes[4] = WorldPlane(camera, {0.0f, 0.0f, 1.0f}, nearPoint);
  planes[5] = WorldPlane(camera, {0.0f, 0.0f, -1.0f}, farPoint);
  return planes;
}

bool AabbInFrustum(const FrustumPlanes& planes, glm::vec3 min, glm::vec3 max) {
  for (const glm::vec4& plane : planes) {
    // The corner furthest along the plane's inward normal: if even it is outside, the whole box is.
    const glm::vec3 corner{plane.x >= 0.0f ? max.x : min.x, plane.y >= 0.0f ? max.y : min.y,
                           plane.z >= 0.0f ? max.z : min.z};
    // A box whose far side just touches the plane gives 0 and counts as inside. Against the near
    // plane (0, 0, 1, -0.3), a box reaching only z = 0.2 gives -0.1 and is rejected.
    if (glm::dot(glm::vec3(plane), corner) + plane.w < 0.0f) return false;
  }
  return true;
}

}  // namespace engine::camera_math
