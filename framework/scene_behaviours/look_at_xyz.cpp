/*
 * Finds a transform to look from and one to look at, then copies chosen Euler angles of the look
 * onto the first. References are resolved in OnPostLoad, which the initialisation controller
 * calls, and optionally again in Start. After that lookAtOn decides which engine callbacks run
 * LookAt, while the visibility callbacks can switch the whole component on and off.
 */
#include "framework/scene_behaviours/look_at_xyz.h"

#include <glm/geometric.hpp>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/scene_behaviours/follow_object_finder.h"
#include "framework/startup/initialisation_controller.h"

namespace game {

// If the scene's post-load phases have already begun, this registration runs OnPostLoad at once,
// within Awake.
void LookAtXYZ::Awake() { InitialisationController::RegisterPostLoadMessageObject(this, &LookAtXYZ::OnPostLoad); }

void LookAtXYZ::OnDestroy() {
  InitialisationController::UnregisterPostLoadMessageObject(this, &LookAtXYZ::OnPostLoad);
}

// The post-load call passes withObjectName and so tolerates an untagged object. It also runs with
// an empty followObjectTag, so a followed object tagged "Player" is then reported.
void LookAtXYZ::WarnOnTagMismatch(const char* prefix, bool withObjectName) const {
  const engine::Transform* followed = followObject.Get();
  if (!followed || followed->tag() == followObjectTag) return;
  if (withObjectName && followed->tag() == "Untagged") return;
  std::string text = std::string(prefix) + "(): followObjectTag: " + followObjectTag + " followObject.tag " +
                     followed->tag() + " do not match.";
  if (withObjectName) text += " gameObject.name = " + gameObject()->name();
  engine::Log::Warning(text);
}

void LookAtXYZ::OnPostLoad() {
  if (!target.Get()) target = engine::Ref<engine::Transform>(transform());
  if (!followObjectTag.empty()) {
    engine::TagStatus status = engine::TagStatus::Found;
    // A configured tag wins over a followObject set in the scene, which is replaced by whatever
    // the finder returns.
    followObject = engine::Ref<engine::Transform>(FollowObjectFinder::ByUniqueTag(followObjectTag, &status));
    if (status == engine::TagStatus::UndefinedTag) {
      engine::Log::Error("LookAtXYZ.Awake(): followObjectTag " + followObjectTag + " does not exist.");
    }
  }
  WarnOnTagMismatch("LookAtXYZ.Awake", true);
}

void LookAtXYZ::Start() {
  if (intialiseOnStart) {
    if (!target.Get()) target = engine::Ref<engine::Transform>(transform());
    if (!followObjectTag.empty()) {
      engine::TagStatus status = engine::TagStatus::Found;
      // This second lookup asks the world directly and again overwrites followObject, leaving it
      // empty when no object bears the tag.
      engine::GameObject* found = gameObject()->world().FindWithTag(followObjectTag, &status);
      followObject = engine::Ref<engine::Transform>(found ? found->transform() : nullptr);
      if (status == engine::TagStatus::UndefinedTag) {
        engine::Log::Error("LookAtXYZ.Start(): followObjectTag " + followObjectTag + " does not exist.");
      }
      WarnOnTagMismatch("LookAtXYZ.Start", false);
    }
  }
  // The component starts disabled and waits for OnBecameVisible. The first-frame look below is a
  // direct call, so it still happens.
  if (LookAtWhenVisible) SetEnabled(false);
  if (lookAtOn == LookAtOn::FirstFrame || lookAtOn == LookAtOn::FirstFrameAndEveryFrame) LookAt();
}

void LookAtXYZ::LookAt() {
  engine::Transform* turning = target.Get();
  engine::Transform* followed = followObject.Get();
  if (!turning || !followed) return;
  // The difference points from the followed transform to the turning one, hence away from it: at z
  // = 5 against z = 0 it is +5 along z. Reversing it makes the front face the followed one.
  engine::Vector3 d = turning->position() - followed->position();
  if (reverse) d = -d;
  // Two transforms at the same position give no direction to look in, so the rotation is left
  // alone.
  if (glm::length(d) == 0.0f) return;
  const engine::Vector3 look = engine::QuaternionToEuler(engine::LookRotation(d, engine::Vector3(0.0f, 1.0f, 0.0f)));
  const bool axes[3] = {x, y, z};
  // Starting from the current angles keeps the axes not chosen: with only y set, the x and z
  // angles stay as they were.
  engine::Vector3 angles = turning->eulerAngles();
  for (int i = 0; i < 3; ++i) {
    if (axes[i]) angles[i] = look[i];
  }
  turning->SetRotation(engine::EulerToQuaternion(angles));
}

void LookAtXYZ::OnEnable() {
  // This can run before the references are resolved, in which case LookAt returns without turning.
  // Later it also runs when OnBecameVisible enables the component again.
  if (lookAtOn == LookAtOn::EnableAndEveryFrame) LookAt();
}

void LookAtXYZ::Update() {
  if (lookAtOn == LookAtOn::EveryFrame || lookAtOn == LookAtOn::FirstFrameAndEveryFrame ||
      lookAtOn == LookAtOn::EnableAndEveryFrame) {
    LookAt();
  }
}

void LookAtXYZ::LateUpdate() {
  // LateUpdate comes after the frame's Update calls, so movement made in those is already
  // included.
  if (lookAtOn == LookAtOn::AfterFrame) LookAt();
}

void LookAtXYZ::OnBecameVisible() {
  if (LookAtWhenVisible) SetEnabled(true);
}

void LookAtXYZ::OnBecameInvisible() {
  if (LookAtWhenVisible) SetEnabled(false);
}

void RegisterLookAtXYZClass() {
  using L = LookAtXYZ::LookAtOn;
  engine::ClassDB::Enum<L>("LookAtXYZ.LookAtOn", {{"FirstFrame", L::FirstFrame},
                                                  {"EveryFrame", L::EveryFrame},
                                                  {"AfterFrame", L::AfterFrame},
                                                  {"FirstFrameAndEveryFrame", L::FirstFrameAndEveryFrame},
                                                  {"EnableAndEveryFrame", L::EnableAndEveryFrame}});
  engine::ClassDB::Class<LookAtXYZ, engine::Behaviour>("LookAtXYZ")
      .Field("target", &LookAtXYZ::target)
      .Field("followObject", &LookAtXYZ::followObject)
      .Field("followObjectTag", &LookAtXYZ::followObjectTag)
      .Field("x", &LookAtXYZ::x)
      .Field("y", &LookAtXYZ::y)
      .Field("z", &LookAtXYZ::z)
      .Field("reverse", &LookAtXYZ::reverse)
      .Field("intialiseOnStart", &LookAtXYZ::intialiseOnStart)
      .Field("lookAtOn", &LookAtXYZ::lookAtOn)
      .Field("LookAtWhenVisible", &LookAtXYZ::LookAtWhenVisible)
      .Method("LookAt", &LookAtXYZ::LookAt)
      .Method("OnPostLoad", &LookAtXYZ::OnPostLoad);
}

}  // namespace game
