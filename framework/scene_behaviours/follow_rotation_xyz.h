#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace game {

// Turns a transform like another one, per Euler axis, after all per-frame steps.
class FollowRotationXYZ final : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<engine::Transform> target;  // empty: the component's own transform
  engine::Ref<engine::Transform> followObject;
  std::string followObjectTag;
  std::string followObjectName;
  engine::Ref<engine::Transform> searchRoot;
  bool x = true;
  bool y = true;
  bool z = true;
  bool useOffset = false;
  bool executeInGameMode = true;
  bool executeInEditMode = false;  // kept as data: the headless game always plays
  engine::Vector3 offset{0.0f};    // degrees, measured in the first frame

  void FollowX(bool follow) { x = follow; }
  void FollowY(bool follow) { y = follow; }
  void FollowZ(bool follow) { z = follow; }
  void Follow(bool followX, bool followY, bool followZ);
  [[nodiscard]] engine::Vector3 Offset() const { return offset; }
  void SetOffset(const engine::Vector3& value) { offset = value; }

  void OnPostLoad();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
};

void RegisterFollowRotationXYZClass();

}  // namespace game
