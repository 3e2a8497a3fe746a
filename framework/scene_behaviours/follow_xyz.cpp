/*
 * Moves one transform after another, or parents it to the other and switches itself off. Awake
 * registers OnPostLoad, which resolves the references; Start then attaches, or measures the offset
 * that later follows add. Each frame hook checks followWhen and calls the Follow without
 * arguments, which builds the goal per axis, smooths it if asked and writes the position. The
 * offset, the axis flags and the smoothing velocity are kept between these calls.
 */
#include "framework/scene_behaviours/follow_xyz.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math_utils.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "framework/scene_behaviours/follow_object_finder.h"
#include "framework/scene_behaviours/follow_axes.h"
#include "framework/startup/initialisation_controller.h"

namespace game {

void FollowXYZ::Awake() { InitialisationController::RegisterPostLoadMessageObject(this, &FollowXYZ::OnPostLoad); }

// Takes back what Awake registered, so that no callback is left pointing at a destroyed component.
void FollowXYZ::OnDestroy() {
  InitialisationController::UnregisterPostLoadMessageObject(this, &FollowXYZ::OnPostLoad);
}

void FollowXYZ::OnPostLoad() {
  if (!target.Get()) target = engine::Ref<engine::Transform>(transform());
  SetFollowObject();
  engine::Transform* followed = followObject.Get();
  // Tag and name are alternative ways to find the object, so the warning comes only if neither
  // matches.
  if (debugFollowXYZ && followed && followed->tag() != followObjectTag &&
      followed->gameObject()->name() != followObjectName) {
    engine::Log::Warning("FollowXYZ.Start(): followObjectTag or followObjectName do not match " +
                         followed->gameObject()->name() + ".");
  }
  if (followed && attachOnAwake) {
    // Sent before the parent changes, and it is no error if nobody listens.
    gameObject()->SendMessage(engine::Name("OnFollowXYZAttach"), {}, engine::SendMessageOptions::DontRequireReceiver);
    if (engine::Transform* moving = target.Get()) moving->SetParent(followed, true);
    // From here on the parent carries the target, so the follow hooks must not move it as well.
    SetEnabled(false);
  }
}

// A reference that still resolves is never replaced, so followObject has to be cleared before a
// changed tag or name has an effect. The name is the fallback for a tag that is empty or finds
// nothing.
void FollowXYZ::SetFollowObject() {
  if (!followObjectTag.empty() && !followObject.Get()) {
    engine::TagStatus status = engine::TagStatus::Found;
    followObject = engine::Ref<engine::Transform>(FollowObjectFinder::ByUniqueTag(followObjectTag, &status));
    if (status == engine::TagStatus::UndefinedTag) {
      engine::Log::Error("FollowXYZ.Start(): followObjectTag " + followObjectTag + " does not exist.");
    }
  }
  if (!followObjectName.empty() && !followObject.Get()) {
    followObject = engine::Ref<engine::Transform>(FollowObjectFinder::ByName(followObjectName, searchRoot.Get()));
  }
}

// Target minus followed, so that adding it to the followed position leads back to the target: 5
// and 2 on an axis give 3. If either transform is missing, the old offset stays.
void FollowXYZ::CalculateOffset() {
  engine::Transform* moving = target.Get();
  engine::Transform* followed = followObject.Get();
  if (moving && followed) offset = moving->position() - followed->position();
}

void FollowXYZ::Start() {
  // Start goes on after this, so attachOnStart still works and the offset is still measured for a
  // component that does not follow.
  if (!executeInGameMode) SetEnabled(false);
  engine::Transform* followed = followObject.Get();
  engine::Transform* moving = target.Get();
  if (!followed || !moving) return;
  if (attachOnStart) {
    moving->SetParent(followed, true);
    // Without the offset the target is put exactly onto its new parent, in place and rotation;
    // with it, the pose left by SetParent is kept.
    if (!useOffset) {
      moving->SetLocalPosition(engine::Vector3(0.0f));
      moving->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
    SetEnabled(false);
    return;
  }
  targetPosition = moving->position();
  // Must come before the first follow below, which would otherwise use the offset from the scene
  // data.
  CalculateOffset();
  // A scene value of 3 becomes 1 and a negative one 0. A weight set later through
  // SmoothFollowWeight does not pass through here.
  smoothingWeight = engine::Mathf::Clamp01(smoothingWeight);
  // Moves the target now only in the EveryFrame mode; the other modes wait for their own hook.
  Update();
}

void FollowXYZ::Follow() {
  engine::Transform* followed = followObject.Get();
  engine::Transform* moving = target.Get();
  if (!followed || !moving) return;
  // Current and goal have to be in the same space, because axes that do not follow take their
  // value from current.
  const engine::Vector3 current = localSpace ? moving->localPosition() : moving->position();
  engine::Vector3 source = followed->position();
  if (localSpace && followed->parent()) source -= followed->parent()->position();
  const bool axes[3] = {x, y, z};
  const engine::Vector3 goal = FollowAxes::Goal(current, source, axes, useOffset, offset);
  // Keeps the goal itself, which the target may not have reached yet while smoothing is on.
  targetPosition = goal;
  engine::Vector3 result = goal;
  if (smoothFollow) {
    // SmoothDamp reads and updates velocity, so the value has to survive from one call to the next
    // for the motion to stay even.
    result = engine::Mathf::SmoothDamp(current, goal, velocity, smoothingWeight, engine::Mathf::Infinity,
                                       engine::Time::deltaTime());
  } else {
    // Here velocity is the step of this call, not a speed per second: from 1 to 3 gives 2.
    velocity = goal - current;
  }
  if (localSpace) {
    moving->SetLocalPosition(result);
  } else {
    moving->SetPosition(result);
  }
}

// Calls Follow directly, so it works in any followWhen mode and even with executeInGameMode off.
// An axis passed as false stays where it is.
void FollowXYZ::ResetPosition(bool resetX, bool resetY, bool resetZ) {
  FollowAxes::WithAxesUnsmoothed(x, y, z, smoothFollow, resetX, resetY, resetZ, [this] { Follow(); });
}

void FollowXYZ::Follow(bool followX, bool followY, bool followZ) {
  x = followX;
  y = followY;
  z = followZ;
}

// One follow per enabling; no other frame hook moves the target in this mode.
void FollowXYZ::OnEnable() {
  if (executeInGameMode && followWhen == FollowWhen::WhenEnabled) Follow();
}

void FollowXYZ::Update() {
  if (executeInGameMode && followWhen == FollowWhen::EveryFrame) Follow();
}

void FollowXYZ::FixedUpdate() {
  // Counted in every mode, but read and set back only by the AfterFramePerPhysicsStep branch of
  // LateUpdate.
  ++lateFixedUpdate;
  if (executeInGameMode && followWhen == FollowWhen::PhysicsStep) Follow();
}

void FollowXYZ::LateUpdate() {
  if (!executeInGameMode) return;
  if (followWhen == FollowWhen::AfterFrame) {
    Follow();
  } else if (followWhen == FollowWhen::AfterFramePerPhysicsStep) {
    // Three physics steps since the last frame give three follows, and none gives none, so
    // smoothing advances once per step, not once per frame.
    for (std::int32_t i = 0; i < lateFixedUpdate; ++i) Follow();
    lateFixedUpdate = 0;
  }
}

void RegisterFollowXYZClass() {
  using W = FollowXYZ::FollowWhen;
  engine::ClassDB::Enum<W>("FollowXYZ.FollowWhen", {{"EveryFrame", W::EveryFrame},
                                                    {"PhysicsStep", W::PhysicsStep},
                                                    {"AfterFrame", W::AfterFrame},
                                                    {"AfterFramePerPhysicsStep", W::AfterFramePerPhysicsStep},
                                                    {"WhenEnabled", W::WhenEnabled}});
  // Both Follow overloads are registered under one name, and the casts tell the compiler which one
  // is meant.
  engine::ClassDB::Class<FollowXYZ, engine::Behaviour>("FollowXYZ")
      .Field("target", &FollowXYZ::target)
      .Field("followObject", &FollowXYZ::followObject)
      .Field("followObjectTag", &FollowXYZ::followObjectTag)
      .Field("followObjectName", &FollowXYZ::followObjectName)
      .Field("searchRoot", &FollowXYZ::searchRoot)
      .Field("x", &FollowXYZ::x)
      .Field("y", &FollowXYZ::y)
      .Field("z", &FollowXYZ::z)
      .Field("smoothFollow", &FollowXYZ::smoothFollow)
      .Field("smoothingWeight", &FollowXYZ::smoothingWeight)
      .Field("useOffset", &FollowXYZ::useOffset)
      .Field("localSpace", &FollowXYZ::localSpace)
      .Field("executeInGameMode", &FollowXYZ::executeInGameMode)
      .Field("executeInEditMode", &FollowXYZ::executeInEditMode)
      .Field("attachOnAwake", &FollowXYZ::attachOnAwake)
      .Field("attachOnStart", &FollowXYZ::attachOnStart)
      .Field("debugFollowXYZ", &FollowXYZ::debugFollowXYZ)
      .Field("targetPosition", &FollowXYZ::targetPosition)
      .Field("lateFixedUpdate", &FollowXYZ::lateFixedUpdate)
      .Field("velocity", &FollowXYZ::velocity)
      .Field("followWhen", &FollowXYZ::followWhen)
      .Field("offset", &FollowXYZ::offset)
      .Method("Follow", static_cast<void (FollowXYZ::*)()>(&FollowXYZ::Follow))
      .Method("Follow", static_cast<void (FollowXYZ::*)(bool, bool, bool)>(&FollowXYZ::Follow))
      .Method("ResetPosition", &FollowXYZ::ResetPosition)
      .Method("SetFollowObject", &FollowXYZ::SetFollowObject)
      .Method("CalculateOffset", &FollowXYZ::CalculateOffset)
      .Method("UseOffset", &FollowXYZ::UseOffset)
      .Method("SmoothFollowWeight", &FollowXYZ::SmoothFollowWeight)
      .Method("SmoothFollow", &FollowXYZ::SmoothFollow)
      .Method("FollowX", &FollowXYZ::FollowX)
      .Method("FollowY", &FollowXYZ::FollowY)
      .Method("DontFollowY", &FollowXYZ::DontFollowY)
      .Method("FollowZ", &FollowXYZ::FollowZ)
      .Method("OnPostLoad", &FollowXYZ::OnPostLoad);
}

}  // namespace game
