/*
 * Only registers the class and its four settings under their names; no method here reads them or
 * moves anything.
 */
#include "framework/scene_behaviours/face_me.h"

#include "engine/core/class_db.h"
#include "engine/core/transform.h"

namespace game {

void RegisterFaceMeClass() {
  engine::ClassDB::Class<FaceMe, engine::Behaviour>("FaceMe")
      .Field("target", &FaceMe::target)
      .Field("distance", &FaceMe::distance)
      .Field("setDistance", &FaceMe::setDistance)
      .Field("setNow", &FaceMe::setNow);
}

}  // namespace game
