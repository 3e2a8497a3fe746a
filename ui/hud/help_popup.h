#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class SlideOnOff;
class UIButton;

// A pooled tutorial popup: it slides on after an optional delay, may be dismissed only after a
// reading time, and goes by its button, by any touch when it has no button, or by itself after a
// timeout. All its times are game time, so it waits while the game is paused.
class HelpPopup final : public engine::Behaviour {
 public:
  // Delays at or below this count as none.
  static constexpr float kNoDelay = 0.001f;
  static constexpr float kKillAfterImmediateDismiss = 0.1f;

  // Scene data.
  engine::Ref<SlideOnOff> slideOnOff;
  engine::Ref<UIButton> button;  // optional
  float additionalReadTime = 1.0f;
  float spawnDelay = 0.0f;
  bool autoDismiss = false;
  float autoDismissTime = 2.0f;
  engine::LayerMask collisionLayer;  // the lowest layer of the mask is the colliders' layer

  // State.
  bool dismissable = false;
  bool dismiss = false;  // a touch asked for dismissal (popups without a button)
  int layer = 0;
  int disabledLayer = -1;
  std::vector<engine::Ref<engine::Collider>> colliders;
  int collisionLayerIndex = -1;  // -1 when the mask names no layer

  void SpawnSlideOnPopup();
  void EnableButton();
  void Dismiss();
  void DismissImediatly();
  void KillMe();
  void SetActiveLayer();
  void OnEndOfLevelAutoPool();

  void Awake() override;
  // The first frame, and again whenever the pool hands the popup out anew.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  void SetButtonOn(bool on);
};

void RegisterHelpPopupClass();

}  // namespace game
