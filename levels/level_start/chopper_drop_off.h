#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/static_event.h"
#include "ui/menus/menu_transition_types.h"

namespace engine {
class AnimationClip;
class Transform;
}  // namespace engine

namespace game {

class ComboCounter;
class InfoMessage;
class MissionControl;
class PersistantLevelDataManager;
class PlayerMovement;
class PlayerShooting;
class UIElementEnabler;
class UIMenu;
class UIMenuManager;

// The chopper that brings the hero into a level. In its first frame it resets the run's
// per-level state, switches the HUD to its pause-only form and parks the hero's model and the
// camera on board; its drop-off clip calls OnChopperDropOff at the drop point, where control
// passes to the hero and the chopper flies away and switches itself off. An instant drop-off
// skips the flight: the hero starts at once, as after a respawn. Links are taken in post-load
// phase 1, which the start-up controller runs in its own first frame, before this one's.
class ChopperDropOff final : public engine::Behaviour {
 public:
  std::string cameraAttachNodeName = "CameraAttachNode";
  std::string heroModelAttachNodeName = "HeroAttatchPoint";
  std::string hudMenuName = "HUD";
  std::string hudPauseOnlyMenuName = "HUDPauseOnly";
  engine::Ref<engine::Transform> heroModelAttachNode;
  engine::Ref<engine::Transform> heroModelNode;
  engine::Ref<engine::Transform> heroModelDefaultParent;
  engine::Ref<engine::Transform> heroNode;
  engine::Ref<engine::Transform> cameraAttachNode;
  engine::Ref<engine::Transform> cameraNode;
  engine::Ref<engine::Transform> cameraParentNode;
  engine::Ref<PlayerMovement> heroMovement;
  engine::Ref<PlayerShooting> heroShooting;
  engine::Ref<UIMenuManager> uiMenuManager;
  engine::Ref<UIMenu> hudMenu;
  engine::Ref<UIMenu> hudPauseOnlyMenu;
  engine::Ref<ComboCounter> comboCounter;
  engine::Ref<MissionControl> missionControl;
  engine::Ref<engine::AnimationClip> chopperFlyAwayAnimation;
  bool instantDropOff = false;
  // Optional HUD buttons, switched off at the start; the skip button comes back for a briefing
  // whose next level is open.
  engine::Ref<UIElementEnabler> timebombTimerEnabler;
  engine::Ref<UIElementEnabler> runEnabler;
  engine::Ref<UIElementEnabler> actionEnabler;
  engine::Ref<UIElementEnabler> skipEnabler;
  engine::Ref<PersistantLevelDataManager> levelData;
  // This chopper starts a mission: HUD changes, the analytics phase, the mission start event.
  bool onMission = true;
  engine::Ref<InfoMessage> infoMessage;

  // Declared for listeners; nothing raises it.
  [[nodiscard]] static engine::StaticEvent<>& onStartMission();

  // The drop-off clip's event at the drop point: starts the hand-over.
  void OnChopperDropOff();
  // The take-off clip's event; nothing to do.
  void TakeOffAnimationEvent() {}
  // Force-hides whatever the banner shows; also the name of its delayed calls.
  void DismissLevelMessage();
  // The start without the flight: the hero respawns where he stands, nothing replenished.
  void InstantDropOff();

  void OnPostLoad();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine DropOff();
  [[nodiscard]] bool IsBriefing() const;
  [[nodiscard]] int BuildIndex() const;
  // Enables the skip button for a briefing whose next level is open, else disables it.
  void UpdateSkipEnabler();
  void EnableHero();
  // A HUD change with Pop and TransitionBoth; skipped without a manager or menu.
  void ChangeMenu(const engine::Ref<UIMenu>& menu, TransitionType type);
};

void RegisterChopperDropOffClass();

}  // namespace game
