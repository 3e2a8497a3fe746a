#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "ui/elements/ui_element_input_data.h"

namespace game {

// Moves a list of UI content along its chosen local axes when dragged or turned by the mouse
// wheel, slides on with friction after release, and stays within limits derived from the content's
// renderers and a visible area. The content moves during physics steps through its rigid body, or
// once per frame with real time while the time scale is 0.
class UIDragScroll final : public engine::Behaviour {
 public:
  // Scene data.
  bool inerita = true;
  float friction = 0.1f;
  float scrollThreshold = 0.0f;  // screen pixels
  engine::Vector3 scrollAxis{0.0f, 1.0f, 0.0f};
  engine::Vector3 upperVisibleArea{0.0f, 0.0f, 0.0f};
  engine::Vector3 lowerVisibleArea{0.0f, -20.0f, 0.0f};
  engine::Vector3 upperScrollLimit{0.0f, 20.0f, 0.0f};
  engine::Vector3 lowerScrollLimit{0.0f, 0.0f, 0.0f};
  bool viewPortRelavtiveLimits = false;
  engine::Ref<engine::Camera> viewPortCam;
  std::string viewPortCamTag = "UICamera";
  bool lockToLimits = true;
  bool dynamicExtents = true;
  float inputScrollAxisSensitivity = 0.0001f;
  std::string inputScrollAxis = "Scroll";

  // State.
  engine::Vector3 downPosition{0.0f};
  engine::Vector3 velocity{0.0f};
  engine::Vector3 lastVelocity{0.0f};
  engine::Vector3 localTravel{0.0f};
  UIElementInputData lastInput;
  engine::Ref<engine::Camera> scrollCam;
  engine::Vector3 startingLocalPosition{0.0f};
  bool scrolling = false;
  bool resetPosition = false;
  bool initialised = false;
  bool scrollAxisActive = false;
  float inputScrollAxisValue = 0.0f;

  void GenerateScrollLimit();
  void SetScrollerPosition(const engine::Vector3& localPosition, bool usePhysics);
  void ResetPosition() { resetPosition = true; }
  void UpdatePosition(float deltaTime, bool usePhysics);

  void OnInputDown(UIElementInputData* input);
  void OnInputMoved(UIElementInputData* input);
  void OnInputStationary(UIElementInputData* input);
  void OnInputUp(UIElementInputData* input);
  void OnInputCanceled(UIElementInputData* input);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void Initialise();
  void Release(UIElementInputData* input);
  // World travel turned into the scroller's local axes (rotation and scale, no translation).
  [[nodiscard]] engine::Vector3 ToLocal(const engine::Vector3& worldDirection) const;
};

void RegisterUIDragScrollClass();

}  // namespace game
