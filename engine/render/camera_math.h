#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>

namespace engine {

// A part of the screen in normalised coordinates: (0, 0) bottom left, (1, 1) top right.
struct ViewportRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
};

// What the projection maths needs of a camera. World space is Y up, +X right, +Z forward,
// left-handed; the camera looks along its local +Z.
struct CameraProjection {
  glm::vec3 position{0.0f};
  glm::quat rotation = glm::identity<glm::quat>();
  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the vertical extent, world units
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  // Width over height of the view; 0 or less derives it from the viewport in pixels.
  float aspect = 0.0f;
  ViewportRect viewport;
  glm::vec2 screenSize{1.0f, 1.0f};  // pixels
};

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

  [[nodiscard]] glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Planes as (normal, d) with the normal pointing into the frustum: a point p is on the inner side when
// dot(normal, p) + d >= 0. Order: left, right, bottom, top, near, far.
using FrustumPlanes = std::array<glm::vec4, 6>;

// Conversions between world space and the camera's screen and viewport. Screen points are pixels with
// (0, 0) at the bottom left of the screen; viewport points are 0..1 across the camera's viewport
// rectangle. In both, z is the distance from the camera along its forward axis, in world units.
namespace camera_math {

// The camera's aspect when set, else width over height of the viewport in pixels (1 for a viewport
// of no height).
[[nodiscard]] float Aspect(const CameraProjection& camera);

// World to camera space (camera at the origin looking along +Z, left-handed).
[[nodiscard]] glm::mat4 ViewMatrix(const CameraProjection& camera);
// Camera space to clip space; after the divide by w, x, y and z run from -1 to 1 inside the frustum
// (z = -1 on the near plane).
[[nodiscard]] glm::mat4 ProjectionMatrix(const CameraProjection& camera);

[[nodiscard]] glm::vec3 WorldToViewportPoint(const CameraProjection& camera, glm::vec3 world);
[[nodiscard]] glm::vec3 WorldToScreenPoint(const CameraProjection& camera, glm::vec3 world);
[[nodiscard]] glm::vec3 ViewportToWorldPoint(const CameraProjection& camera, glm::vec3 viewport);
[[nodiscard]] glm::vec3 ScreenToWorldPoint(const CameraProjection& camera, glm::vec3 screen);
[[nodiscard]] glm::vec3 ScreenToViewportPoint(const CameraProjection& camera, glm::vec3 screen);
[[nodiscard]] glm::vec3 ViewportToScreenPoint(const CameraProjection& camera, glm::vec3 viewport);

// From the near plane through the point (z is ignored). A perspective ray points away from the
// camera's position; an orthographic one points along the camera's forward axis.
[[nodiscard]] Ray ViewportPointToRay(const CameraProjection& camera, glm::vec3 viewport);
[[nodiscard]] Ray ScreenPointToRay(const CameraProjection& camera, glm::vec3 screen);

[[nodiscard]] FrustumPlanes CalculateFrustumPlanes(const CameraProjection& camera);
// True when the box is at least partly inside. Conservative: a box just outside near a frustum corner
// may count as inside, never the reverse.
[[nodiscard]] bool AabbInFrustum(const FrustumPlanes& planes, glm::vec3 min, glm::vec3 max);

}  // namespace camera_math
}  // namespace engine
