/*
 * Copies the chosen Euler angles of one transform onto another. Awake registers OnPostLoad, which
 * fills in missing references; Start measures the offset and needs both references by then.
 * LateUpdate then mixes own and followed angles through FollowAxes and writes them back as one
 * rotation.
 */
#include "framework/scene_behaviours/follow_rotation_xyz.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "framework/scene_behaviours/follow_axes.h"
#include "framework/scene_behaviours/follow_object_finder.h"
#include "framework/startup/initialisation_controller.h"

namespace game {

void FollowRotationXYZ::Awake() {
  InitialisationController::RegisterPostLoadMessageObject(this, &FollowRotationXYZ::OnPostLoad);
}

// The registration was made with this object's pointer, so it must not outlast the object.
void FollowRotationXYZ::OnDestroy() {
  InitialisationController::UnregisterPostLoadMessageObject(this, &FollowRotationXYZ::OnPostLoad);
}

void FollowRotationXYZ::OnPostLoad() {
  if (!target.Get()) target = engine::Ref<engine::Transform>(transform());
  // A followObject set in the scene wins over both lookups; the tag is tried next, and the name
  // only if there is still no object.
  if (!followObjectTag.empty() && !followObject.Get()) {
    engine::TagStatus status = engine::TagStatus::Found;
    followObject = engine::Ref<engine::Transform>(FollowObjectFinder::ByUniqueTag(followObjectTag, &status));
    // Only an undefined tag is an error. A defined tag that finds no object is passed over
    // quietly.
    if (status == engine::TagStatus::UndefinedTag) {
      engine::Log::Error(gameObject()->name() + " FollowRotationXYZ.Start(): followObjectTag " + followObjectTag +
                         " does not exist.");
    }
  }
  if (!followObjectName.empty() && !followObject.Get()) {
    followObject = engine::Ref<engine::Transform>(FollowObjectFinder::ByName(followObjectName, searchRoot.Get()));
  }
}

void FollowRotationXYZ::Start() {
  engine::Transform* moving = target.Get();
  engine::Transform* followed = followObject.Get();
  if (!moving || !followed) return;
  // Plain difference per axis, not wrapped: own 350 and followed 10 give 340, and 10 + 340 leads
  // back to 350. It replaces an offset set in the scene.
  offset = moving->eulerAngles() - followed->eulerAngles();
  if (!executeInGameMode) SetEnabled(false);
}

void FollowRotationXYZ::LateUpdate() {
  engine::Transform* moving = target.Get();
  engine::Transform* followed = followObject.Get();
  if (!moving || !followed) return;
  const engine::Vector3 own = moving->eulerAngles();
  const engine::Vector3 source = followed->eulerAngles();
  const bool axes[3] = {x, y, z};
  // With only y following, own (10, 20, 30) and source (40, 50, 60) give (10, 50, 30); a used y
  // offset of 5 makes that 55.
  moving->SetRotation(engine::EulerToQuaternion(FollowAxes::Goal(own, source, axes, useOffset, offset)));
}

// Only sets the flags; the turn comes with the next LateUpdate.
void FollowRotationXYZ::Follow(bool followX, bool followY, bool followZ) {
  x = followX;
  y = followY;
  z = followZ;
}

void RegisterFollowRotationXYZClass() {
  engine::ClassDB::Class<FollowRotationXYZ, engine::Behaviour>("FollowRotationXYZ")
      .Field("target", &FollowRotationXYZ::target)
      .Field("followObject", &FollowRotationXYZ::followObject)
      .Field("followObjectTag", &FollowRotationXYZ::followObjectTag)
      .Field("followObjectName", &FollowRotationXYZ::followObjectName)
      .Field("searchRoot", &FollowRotationXYZ::searchRoot)
      .Field("x", &FollowRotationXYZ::x)
      .Field("y", &FollowRotationXYZ::y)
      .Field("z", &FollowRotationXYZ::z)
      .Field("useOffset", &FollowRotationXYZ::useOffset)
      .Field("executeInGameMode", &FollowRotationXYZ::executeInGameMode)
      .Field("executeInEditMode", &FollowRotationXYZ::executeInEditMode)
      .Field("offset", &FollowRotationXYZ::offset)
      .Method("FollowX", &FollowRotationXYZ::FollowX)
      .Method("FollowY", &FollowRotationXYZ::FollowY)
      .Method("FollowZ", &FollowRotationXYZ::FollowZ)
      .Method("Follow", &FollowRotationXYZ::Follow)
      .Method("OnPostLoad", &FollowRotationXYZ::OnPostLoad);
}

}  // namespace game
