#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/static_event.h"

namespace engine {
class AnimationClip;
class AudioClip;
class Collider;
class Transform;
}  // namespace engine

namespace game {

class ComboCounter;
class EndScreenSceneTransition;
class PersistantDataSingleton;
class PersistantLevelDataManager;
class PlayerAnimation;
class PlayerArmourController;
class PlayerMovement;
class PlayerShooting;
class QzMusicController;
class ScoreCounter;
class SlowTimeController;
class Timer;
class UIMenuManager;

// The trigger volume in front of the pick-up chopper: the first collider to enter it tells its own
// object and parents, then the chopper, "OnChopperTriggerEnter", and the trigger switches itself
// off, so it fires once.
class ChopperTrigger final : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
};

// The chopper that picks the hero up at the end of a level. When he reaches it, his model and the
// camera go on board, the level's end achievements are reported, the end music plays and the
// chopper takes off; once the take-off clip is over the level counts as accomplished and either
// the tally opens or the level is unlocked, saved and the next one loaded.
class ChopperReached final : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> heroAttachNode;
  // The hero's model.
  engine::Ref<engine::Transform> heroNode;
  engine::Ref<PlayerAnimation> heroAnimation;
  engine::Ref<PlayerShooting> heroShooting;
  engine::Ref<PlayerMovement> playerMovement;
  engine::Ref<PlayerArmourController> playerArmourController;
  // Its length sets the time to the level end.
  engine::Ref<engine::AnimationClip> chopperTakeOffAnimation;
  std::string cameraAttachNodeName = "CameraAttachNode";
  std::string heroModelAttachNodeName = "HeroAttatchPoint";
  float blendToAttachPointTime = 0.2f;
  engine::Ref<engine::Transform> cameraAttachNode;
  // The parent of the main camera's transform.
  engine::Ref<engine::Transform> cameraNode;
  // On the object tagged "Timer".
  engine::Ref<Timer> levelTimer;
  engine::Ref<ComboCounter> comboCounter;
  engine::Ref<UIMenuManager> menuManager;
  engine::Ref<QzMusicController> musicController;
  engine::Ref<engine::AudioClip> endLevelTune;
  engine::Ref<engine::AudioClip> endChapterMusic;
  engine::Ref<PersistantLevelDataManager> levelData;
  engine::Ref<PersistantDataSingleton> persistantData;
  engine::Ref<EndScreenSceneTransition> sceneTransition;
  engine::Ref<ScoreCounter> scoreCounter;
  engine::Ref<SlowTimeController> slowTimeController;
  bool showTallyScreen = true;
  std::int32_t missionStartScore = 0;

  // True from the moment the hero reaches the chopper until the next first frame of a chopper;
  // the hero's pickups and reloading read it.
  [[nodiscard]] static bool levelEnded();
  static void SetLevelEnded(bool ended);
  // Raised at the level end.
  [[nodiscard]] static engine::StaticEvent<>& onEndMission();

  // The hero reached the chopper.
  void OnChopperTriggerEnter();
  // Scheduled by name after the take-off clip.
  void EndLevel();

  void Awake() override;
  void Start() override;

 private:
  [[nodiscard]] int BuildIndex() const;
  [[nodiscard]] bool IsBriefing() const;
  void Attach(const engine::Ref<engine::Transform>& node, const engine::Ref<engine::Transform>& parent);
  void ReportEndOfLevel();
};

void RegisterChopperReachedClass();

}  // namespace game
