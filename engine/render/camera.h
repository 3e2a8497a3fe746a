#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/render/camera_math.h"

namespace engine {

// What a camera clears its viewport with before drawing. Headless, only kept.
enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A camera: its projection, viewport and culling mask, and the conversions between world, screen and
// viewport points through its object's current world position and rotation (scale is ignored) and
// the current Screen size. Screen points are pixels from the bottom left of the screen; z is the
// distance along the camera's forward axis.
class Camera final : public Behaviour {
 public:
  ~Camera() override;

  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the vertical extent, world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  ViewportRect rect;  // normalised part of the screen it draws into
  float depth = 0.0f;
  LayerMask cullingMask{-1};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};

  // Width over height: the one set, else the viewport's in pixels.
  [[nodiscard]] float aspect() const;
  void SetAspect(float aspect);
  // Back to the aspect derived from the viewport and screen.
  void ResetAspect() { aspect_ = 0.0f; }

  [[nodiscard]] int pixelWidth() const;
  [[nodiscard]] int pixelHeight() const;

  // The projection as the maths sees it, from the current world pose and screen.
  [[nodiscard]] CameraProjection Projection() const;

  [[nodiscard]] Ray ScreenPointToRay(const Vector3& screen) const;
  [[nodiscard]] Ray ViewportPointToRay(const Vector3& viewport) const;
  [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& world) const;
  [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& world) const;
  [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  [[nodiscard]] Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  [[nodiscard]] Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

  // The first enabled camera on an active object tagged "MainCamera" (objects in creation order), or
  // null.
  [[nodiscard]] static Camera* main();
  // The enabled cameras of active objects, in creation order.
  [[nodiscard]] static std::vector<Camera*> allCameras();
  static void GetAllCameras(std::vector<Camera*>& out);
  [[nodiscard]] static int allCamerasCount();

  void Awake() override;
  void OnDestroy() override;

 private:
  float aspect_ = 0.0f;  // 0: derived
  bool listed_ = false;
};

}  // namespace engine
