#pragma once

namespace engine {
class Camera;
}

namespace game {

// A camera's field of view and orthographic size, to keep and put back.
struct CameraSettings {
  float fieldOfView = 60.0f;
  float orthographicSize = 5.0f;

  void SetFromCamera(const engine::Camera* camera);
  void SetOnCamera(engine::Camera* camera) const;
  void CopyFrom(const CameraSettings& other);
};

void RegisterCameraSettingsRecord();

}  // namespace game
