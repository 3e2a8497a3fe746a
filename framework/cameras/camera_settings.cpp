/*
 * Moves the two view values between a camera and a stored record, or from one record to another.
 */
#include "framework/cameras/camera_settings.h"

#include "engine/core/class_db.h"
#include "engine/render/camera.h"

namespace game {

void CameraSettings::SetFromCamera(const engine::Camera* camera) {
  // Without a camera the values stored earlier stay as they are.
  if (!camera) return;
  fieldOfView = camera->fieldOfView;
  orthographicSize = camera->orthographicSize;
}

// Writes both values whichever projection the camera uses, so neither is left over from before.
void CameraSettings::SetOnCamera(engine::Camera* camera) const {
  if (!camera) return;
  camera->fieldOfView = fieldOfView;
  camera->orthographicSize = orthographicSize;
}

void CameraSettings::CopyFrom(const CameraSettings& other) {
  fieldOfView = other.fieldOfView;
  orthographicSize = other.orthographicSize;
}

void RegisterCameraSettingsRecord() {
  engine::ClassDB::Record<CameraSettings>("CameraSettings")
      .Field("fieldOfView", &CameraSettings::fieldOfView)
      .Field("orthographicSize", &CameraSettings::orthographicSize);
}

}  // namespace game
