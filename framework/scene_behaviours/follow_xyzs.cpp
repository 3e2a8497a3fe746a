/*
 * Moves a transform after the average position of several objects. Awake registers OnPostLoad,
 * which defaults the target and can fill the list by tag; Start measures the offset from the
 * average and limits the smoothing weight. After that the hook matching followWhen calls the
 * Follow without arguments, which builds the goal per axis, keeps it within the optional limits
 * and moves there fully or by a fraction.
 */
#include "framework/scene_behaviours/follow_xyzs.h"

#include "engine/core/class_db.h"
#include "engine/core/log.h"
#include "engine/core/math_utils.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/scene_behaviours/follow_axes.h"
#include "framework/startup/initialisation_controller.h"

namespace game {

void FollowXYZs::Awake() { InitialisationController::RegisterPostLoadMessageObject(this, &FollowXYZs::OnPostLoad); }

void FollowXYZs::OnDestroy() {
  InitialisationController::UnregisterPostLoadMessageObject(this, &FollowXYZs::OnPostLoad);
}

void FollowXYZs::OnPostLoad() {
  if (!target.Get()) target = engine::Ref<engine::Transform>(transform());
  // The tag is searched only for an empty list, so entries set in the scene are never mixed with
  // tagged objects. The search runs once per call; objects tagged later do not join by themselves.
  if (!followObjectTag.empty() && followObjects.empty()) {
    std::vector<engine::GameObject*> tagged;
    engine::TagStatus status = engine::TagStatus::Found;
    gameObject()->world().FindGameObjectsWithTag(followObjectTag, tagged, &status);
    if (status == engine::TagStatus::UndefinedTag) {
      engine::Log::Error("FollowXYZs.Awake(): followObjectTag " + followObjectTag + " does not exist.");
    }
    for (engine::GameObject* g : tagged) followObjects.emplace_back(g);
  }
  if (!debugFollowXYZ) return;
  for (const auto& entry : followObjects) {
    const engine::GameObject* g = entry.Get();
    // An object is reported only if both its tag and its name differ, and each such object gets
    // its own warning.
    if (g && g->tag() != followObjectTag && g->name() != followObjectName) {
      engine::Log::Warning("FollowXYZs.Awake(): followObjectTag or followObjectName do not match " + g->name() + ".");
    }
  }
}

void FollowXYZs::Start() {
  // Does not return here: the offset is still measured, while the Update call below moves nothing.
  if (!executeInGameMode) SetEnabled(false);
  engine::Transform* moving = target.Get();
  if (!HasFollowObjects() || !moving) return;
  // With the target at 4 and objects at 0 and 2 on an axis, the average is 1 and the offset 3. An
  // offset from the scene data is overwritten.
  offset = moving->position() - GetAveragePosition();
  // The weight is a fraction of the remaining distance: above 1 a step would overshoot the goal,
  // below 0 it would lead away from it.
  smoothingWeight = engine::Mathf::Clamp01(smoothingWeight);
  Update();
}

// Entries that no longer resolve count neither in the sum nor in the divisor: 0, a lost object and
// 4 average to 2.
engine::Vector3 FollowXYZs::GetAveragePosition() const {
  engine::Vector3 sum(0.0f);
  int count = 0;
  for (const auto& entry : followObjects) {
    if (const engine::GameObject* g = entry.Get()) {
      sum += g->transform()->position();
      ++count;
    }
  }
  // With nothing left to average the answer is the origin, which also avoids dividing by zero.
  return count > 0 ? sum / static_cast<float>(count) : engine::Vector3(0.0f);
}

void FollowXYZs::Follow() {
  engine::Transform* moving = target.Get();
  if (!HasFollowObjects() || !moving) return;
  const engine::Vector3 current = moving->position();
  const engine::Vector3 average = GetAveragePosition();
  const bool axes[3] = {x, y, z};
  engine::Vector3 goal = FollowAxes::Goal(current, average, axes, useOffset, offset);
  if (useMinMax) {
    const engine::Transform* parent = moving->parent();
    // The limits are distances from the parent's position, or from the world origin without a
    // parent.
    const engine::Vector3 base = parent ? parent->position() : engine::Vector3(0.0f);
    // Runs over all three axes, also those that do not follow, after the offset was added. With
    // base 10, minimum -2 and maximum 5, a goal of 20 becomes 15 and one of 7 becomes 8.
    for (int i = 0; i < 3; ++i) {
      if (goal[i] < base[i] + minVector[i]) {
        goal[i] = base[i] + minVector[i];
      } else if (goal[i] > base[i] + maxVector[i]) {
        goal[i] = base[i] + maxVector[i];
      }
    }
  }
  // Weight 0.25 on the way from 0 to 8 gives 2, then 3.5. The fraction applies per call and not
  // per second, so the pace depends on how often the chosen hook runs. Weight 1 arrives at once,
  // and 0 never moves.
  moving->SetPosition(smoothFollow ? current + smoothingWeight * (goal - current) : goal);
}

void FollowXYZs::ResetPosition(bool resetX, bool resetY, bool resetZ) {
  FollowAxes::WithAxesUnsmoothed(x, y, z, smoothFollow, resetX, resetY, resetZ, [this] {
    if (executeInGameMode && followWhen == FollowWhen::PhysicsStep) Follow();
  });
}

// Changes only the flags; the target moves at the next follow.
void FollowXYZs::Follow(bool followX, bool followY, bool followZ) {
  x = followX;
  y = followY;
  z = followZ;
}

// Each of the three frame hooks tests for its own mode, so a component is moved by just one of
// them.
void FollowXYZs::Update() {
  if (executeInGameMode && followWhen == FollowWhen::EveryFrame) Follow();
}

void FollowXYZs::FixedUpdate() {
  if (executeInGameMode && followWhen == FollowWhen::PhysicsStep) Follow();
}

void FollowXYZs::LateUpdate() {
  if (executeInGameMode && followWhen == FollowWhen::AfterFrame) Follow();
}

void RegisterFollowXYZsClass() {
  using W = FollowXYZs::FollowWhen;
  engine::ClassDB::Enum<W>("FollowXYZs.FollowWhen",
                           {{"EveryFrame", W::EveryFrame}, {"PhysicsStep", W::PhysicsStep}, {"AfterFrame", W::AfterFrame}});
  // The casts choose between the two Follow overloads, which share one registered name.
  engine::ClassDB::Class<FollowXYZs, engine::Behaviour>("FollowXYZs")
      .Field("target", &FollowXYZs::target)
      .Field("followObjects", &FollowXYZs::followObjects)
      .Field("followObjectTag", &FollowXYZs::followObjectTag)
      .Field("followObjectName", &FollowXYZs::followObjectName)
      .Field("x", &FollowXYZs::x)
      .Field("y", &FollowXYZs::y)
      .Field("z", &FollowXYZs::z)
      .Field("smoothFollow", &FollowXYZs::smoothFollow)
      .Field("smoothingWeight", &FollowXYZs::smoothingWeight)
      .Field("useOffset", &FollowXYZs::useOffset)
      .Field("executeInGameMode", &FollowXYZs::executeInGameMode)
      .Field("executeInEditMode", &FollowXYZs::executeInEditMode)
      .Field("useMinMax", &FollowXYZs::useMinMax)
      .Field("minVector", &FollowXYZs::minVector)
      .Field("maxVector", &FollowXYZs::maxVector)
      .Field("debugFollowXYZ", &FollowXYZs::debugFollowXYZ)
      .Field("followWhen", &FollowXYZs::followWhen)
      .Field("offset", &FollowXYZs::offset)
      .Method("Follow", static_cast<void (FollowXYZs::*)()>(&FollowXYZs::Follow))
      .Method("Follow", static_cast<void (FollowXYZs::*)(bool, bool, bool)>(&FollowXYZs::Follow))
      .Method("ResetPosition", &FollowXYZs::ResetPosition)
      .Method("UseOffset", &FollowXYZs::UseOffset)
      .Method("SmoothFollowWeight", &FollowXYZs::SmoothFollowWeight)
      .Method("SmoothFollow", &FollowXYZs::SmoothFollow)
      .Method("FollowX", &FollowXYZs::FollowX)
      .Method("FollowY", &FollowXYZs::FollowY)
      .Method("FollowZ", &FollowXYZs::FollowZ)
      .Method("OnPostLoad", &FollowXYZs::OnPostLoad);
}

}  // namespace game
