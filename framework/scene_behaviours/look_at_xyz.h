#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace game {

// Turns a transform along the line from another one (its back faces it; with `reverse` its front),
// taking only the chosen Euler angles of that look; optionally only while its object can be seen.
class LookAtXYZ final : public engine::Behaviour {
 public:
  enum class LookAtOn : std::int32_t {
    FirstFrame = 0, EveryFrame = 1, AfterFrame = 2, FirstFrameAndEveryFrame = 3, EnableAndEveryFrame = 4
  };

  // Scene data.
  engine::Ref<engine::Transform> target;  // empty: the component's own transform
  engine::Ref<engine::Transform> followObject;
  std::string followObjectTag;
  bool x = true;
  bool y = true;
  bool z = true;
  bool reverse = false;
  bool intialiseOnStart = false;
  LookAtOn lookAtOn = LookAtOn::EveryFrame;
  bool LookAtWhenVisible = true;

  void LookAt();
  void OnPostLoad();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
  void OnDestroy() override;

 private:
  void WarnOnTagMismatch(const char* prefix, bool withObjectName) const;
};

void RegisterLookAtXYZClass();

}  // namespace game
