#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class Animation;
class AnimationClip;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class FollowXYZ;
class InfoMessage;
class PlayerAnimation;
class PlayerMovement;
class PlayerRollLanding;

// Several props read an animated transform as a switch: the scene's animation moves it, and its
// local x above a half means on.
constexpr float kAnimatedSwitchOn = 0.5f;

// A checkpoint marker: each entry restarts its spawn clip at normal speed, plays its sound and
// shows the checkpoint banner a moment later. The respawn point is the spawn zones' business.
class Checkpoint final : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<engine::Animation> animationNode;
  engine::Ref<engine::AnimationClip> spawnAnimation;
  engine::Ref<engine::GameObject> checkPointEffect;  // not read
  engine::Vector3 effectOffset{0.0f};                 // not read
  std::string checkpointMessage = "Checkpoint";
  float messageDelay = 0.3f;

  // Taken when created.
  engine::Ref<InfoMessage> infoMessage;

  void ShowCheckpointMessage();

  void Awake() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
};

// A ledge the hero climbs: he cross-fades to his climb clip and blends onto the attach point, and
// nothing else can start a climb until the clip is over.
class ClimbTrigger final : public engine::Behaviour {
 public:
  // Scene data.
  float blendToAttachPointTime = 0.2f;
  engine::Ref<engine::Transform> attachPoint;
  bool activated = true;

  // Found when created.
  engine::Ref<engine::GameObject> heroObject;
  engine::Ref<PlayerAnimation> playerAnimation;
  engine::Ref<PlayerMovement> playerMovement;
  engine::Ref<PlayerRollLanding> playerRollLanding;

  void FinishClimb();

  void Awake() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
};

// A background that carries over from scene to scene: the newest takes the previous one's camera
// offsets and replaces it.
class BackgroundLevelTransition final : public engine::Behaviour {
 public:
  static engine::Ref<BackgroundLevelTransition> backgroundInstance;

  engine::Ref<FollowXYZ> cameraFollow;

  void Start() override;
};

// Bamboo that bends while the hero runs through it fast enough.
class BambooFlex final : public engine::Behaviour {
 public:
  // Scene data.
  engine::Ref<engine::Animation> animationNode;
  engine::Ref<engine::AnimationClip> collisionEnterAnimation;
  engine::Ref<engine::AnimationClip> CollisionExitAnimation;
  float flexThreshold = 1.0f;

  // State.
  bool flexing = false;

  void StopFlex();

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 private:
  void Flex();
  [[nodiscard]] float EnterLength() const;
};

class BoulderRoll;

// The rolling-boulder chase: every start puts the boulder back and replays the chase.
class BoulderChaseSetPiece final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> boulder;

  // The first frame, and again on every "Start".
  void Start() override;
};

// The boulder rolls along x while its switch is on, until it reaches an enemy trigger volume.
class BoulderRoll final : public engine::Behaviour {
 public:
  // Scene data.
  float boulderSpeed = 5.0f;
  engine::Ref<engine::Transform> BoulderActivatorHack;

  // State.
  bool rolling = false;

  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
};

// Moves a missile to another collision layer shortly after each launch, and back when it goes.
class MissileLayerChanger final : public engine::Behaviour {
 public:
  // Scene data.
  engine::LayerMask changeToLayer;  // its lowest layer is used
  float changeAfterTime = 0.3f;
  engine::Ref<engine::GameObject> layerChangeObject;  // its own object when empty

  // Taken when created.
  int defaultLayer = 0;
  int changeToLayerIndex = 0;

  void ChangeLayer();

  void Awake() override;
  // The first frame, and again whenever the pool hands the missile out anew.
  void Start() override;
  void OnDisable() override;
};

// Hands every collision it has on to its listeners, as if they had collided themselves.
class PassOnCollisionMessage final : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> listeners;

  void OnCollisionEnter(const engine::Collision& collision) override;
};

void RegisterLevelPropClasses();

}  // namespace game
