#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace game {

// Moves a transform after another one, per axis, with the offset measured in the first frame and
// optional smoothing, at a chosen moment of the frame; or attaches the one to the other.
class FollowXYZ final : public engine::Behaviour {
 public:
  enum class FollowWhen : std::int32_t {
    EveryFrame = 0, PhysicsStep = 1, AfterFrame = 2, AfterFramePerPhysicsStep = 3, WhenEnabled = 4
  };

  // Scene data.
  engine::Ref<engine::Transform> target;  // empty: the component's own transform
  engine::Ref<engine::Transform> followObject;
  std::string followObjectTag;
  std::string followObjectName;
  engine::Ref<engine::Transform> searchRoot;
  bool x = true;
  bool y = true;
  bool z = true;
  bool smoothFollow = false;
  float smoothingWeight = 0.0f;  // seconds of smoothing
  bool useOffset = true;
  bool localSpace = false;
  bool executeInGameMode = true;
  bool executeInEditMode = false;  // kept as data: the headless game always plays
  bool attachOnAwake = false;
  bool attachOnStart = false;
  bool debugFollowXYZ = false;
  engine::Vector3 targetPosition{0.0f};
  std::int32_t lateFixedUpdate = 0;  // physics steps since the last after-frame-per-step follow
  engine::Vector3 velocity{0.0f};
  FollowWhen followWhen = FollowWhen::PhysicsStep;
  engine::Vector3 offset{0.0f};

  void Follow();
  // Snaps on the given axes at once (with the offset when used), then restores the axis flags
  // and the smoothing.
  void ResetPosition(bool resetX, bool resetY, bool resetZ);
  void SetFollowObject();
  void CalculateOffset();
  void UseOffset(bool use) { useOffset = use; }
  void SmoothFollowWeight(float weight) { smoothingWeight = weight; }
  void SmoothFollow(bool smooth) { smoothFollow = smooth; }
  void FollowX(bool follow) { x = follow; }
  void FollowY(bool follow) { y = follow; }
  void DontFollowY() { y = false; }
  void FollowZ(bool follow) { z = follow; }
  // Sets the three axis flags; moves nothing.
  void Follow(bool followX, bool followY, bool followZ);
  [[nodiscard]] engine::Vector3 Offset() const { return offset; }
  void SetOffset(const engine::Vector3& value) { offset = value; }

  void OnPostLoad();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;
};

void RegisterFollowXYZClass();

}  // namespace game
