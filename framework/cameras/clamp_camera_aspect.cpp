/*
 * Registers the two aspect limits under their field names, so that the class table knows them; no
 * limit is applied here.
 */
#include "framework/cameras/clamp_camera_aspect.h"

#include "engine/core/class_db.h"

namespace game {

void RegisterClampCameraAspectClass() {
  engine::ClassDB::Class<ClampCameraAspect, engine::Behaviour>("ClampCameraAspect")
      .Field("maxAspect", &ClampCameraAspect::maxAspect)
      .Field("minAspect", &ClampCameraAspect::minAspect);
}

}  // namespace game
