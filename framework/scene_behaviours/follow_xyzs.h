#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace game {

// Moves a transform after the average position of several objects, per axis, optionally within
// bounds around its parent; smoothing moves a fixed fraction of the remaining way per follow.
class FollowXYZs final : public engine::Behaviour {
 public:
  enum class FollowWhen : std::int32_t { EveryFrame = 0, PhysicsStep = 1, AfterFrame = 2 };

  // Scene data.
  engine::Ref<engine::Transform> target;  // empty: the component's own transform
  std::vector<engine::Ref<engine::GameObject>> followObjects;
  std::string followObjectTag;   // every active object bearing it, when followObjects is empty
  std::string followObjectName;  // only compared in the debug report
  bool x = true;
  bool y = true;
  bool z = true;
  bool smoothFollow = false;
  float smoothingWeight = 0.0f;  // fraction of the remaining way per follow
  bool useOffset = true;
  bool executeInGameMode = true;
  bool executeInEditMode = false;  // kept as data: the headless game always plays
  bool useMinMax = false;
  engine::Vector3 minVector{0.0f};  // relative to the target's parent
  engine::Vector3 maxVector{0.0f};
  bool debugFollowXYZ = false;
  FollowWhen followWhen = FollowWhen::PhysicsStep;
  engine::Vector3 offset{0.0f};

  void Follow();
  // The mean world position of the follow objects that exist; zero when none does.
  [[nodiscard]] engine::Vector3 GetAveragePosition() const;
  // Snaps on the given axes through the physics-step follow, so it moves the target only in the
  // PhysicsStep mode; then restores the axis flags and the smoothing.
  void ResetPosition(bool resetX, bool resetY, bool resetZ);
  void UseOffset(bool use) { useOffset = use; }
  void SmoothFollowWeight(float weight) { smoothingWeight = weight; }
  void SmoothFollow(bool smooth) { smoothFollow = smooth; }
  void FollowX(bool follow) { x = follow; }
  void FollowY(bool follow) { y = follow; }
  void FollowZ(bool follow) { z = follow; }
  void Follow(bool followX, bool followY, bool followZ);
  [[nodiscard]] engine::Vector3 Offset() const { return offset; }
  void SetOffset(const engine::Vector3& value) { offset = value; }

  void OnPostLoad();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] bool HasFollowObjects() const { return !followObjects.empty(); }
};

void RegisterFollowXYZsClass();

}  // namespace game
