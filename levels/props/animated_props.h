#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/render/camera_math.h"

namespace engine {
class AnimationClip;
class AudioSource;
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class AnimationPlayer;

// A blade whose swing starts part-way through its clip, so that blades sharing a clip swing out of
// phase.
class SwingBlade final : public engine::Behaviour {
 public:
  float animationOffset = 0.0f;
  float animationSpeed = 1.0f;

  void Start() override;
};

// Holds follower clips at the time of a leader clip, so that separate props move as one.
class SyncAnimations final : public engine::Behaviour {
 public:
  enum class SyncTimeType : std::int32_t { SyncTime = 0, SyncNormalizedTime = 1 };

  struct FollowerAnimation {
    engine::Ref<AnimationPlayer> animationNode;
    std::vector<engine::Ref<engine::AnimationClip>> animationsToSync;
  };

  // Scene data.
  std::string leadAnimationTag;
  engine::Ref<AnimationPlayer> leaderAnimation;
  engine::Ref<engine::AnimationClip> leaderAnimationClip;
  std::vector<FollowerAnimation> followerAnimations;
  bool syncOnStart = true;
  bool synceOnUpdate = true;
  SyncTimeType syncTimeType = SyncTimeType::SyncNormalizedTime;

  void SyncFollowerAnimations();
  void OnPostLoad();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
};

// Tank tracks whose clip runs with the vehicle: forward speed plus turning rate.
class TankTracks final : public engine::Behaviour {
 public:
  // Scene data.
  std::string tracksObjectName = "CharlieRigidbody";
  engine::Ref<engine::AnimationClip> tracksAnimation;
  std::vector<engine::Ref<AnimationPlayer>> animationNodes;  // the own object's when empty
  float animationSpeedFactor = 0.2f;
  float animationRotateFactor = 1.0f;
  engine::Ref<engine::Transform> searchTransform;  // its own when empty
  engine::Ref<engine::Transform> enabledHack;

  // State: the descendant named tracksObjectName.
  engine::Ref<engine::Transform> tracksBody;

  // The clip speed the body's motion gives: 0 without a body.
  [[nodiscard]] float TrackSpeed() const;

  void OnSpawn();
  void OnKill(bool gameOver);

  void Awake() override;
  void FixedUpdate() override;
};

// A vehicle engine's sound, its pitch following the vehicle's speed.
class VehicalEngineSound final : public engine::Behaviour {
 public:
  static constexpr std::string_view kNoAudio = "VehicalEngineSound.Update(): audioNode is null, this shouldn't happen";

  // Scene data.
  std::string tracksObjectName = "CharlieRigidbody";
  float maxEnginePitch = 1.0f;
  float maxoutSpeed = 10.0f;
  float blendSpeed = 0.05f;
  float volume = 1.0f;
  bool enabledOnStart = false;
  bool stopOnKill = true;
  engine::Ref<engine::Transform> searchTansform;  // its own when empty
  engine::Ref<engine::AudioSource> audioNode;     // its own object's when empty
  engine::Ref<engine::Transform> volumeHack;

  // State.
  engine::Ref<engine::Transform> tracksBody;
  float lastPitch = 1.0f;
  float lastVolume = 0.0f;
  std::int32_t startFrame = 0;

  // The pitch the engine aims at for a speed.
  [[nodiscard]] float TargetPitch(float speed) const;

  void OnSpawn();
  void OnKill(bool gameOver);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool reported_ = false;
};

// Turns a transform about an axis, by game time or, absolutely, by real time.
class Rotate final : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> rotationTransform;  // its own when empty
  float anglePerSecond = 0.0f;
  engine::Vector3 axis{0.0f, 1.0f, 0.0f};
  bool realTime = false;

  // State.
  engine::Quaternion initialRotation{1.0f, 0.0f, 0.0f, 0.0f};

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool started_ = false;
};

// A blob shadow on the ground below a character.
class RayCastShadow final : public engine::Behaviour {
 public:
  static constexpr float kCastRadius = 0.1f;

  float distanceAboveGround = 0.1f;
  std::string shadowRayOriginNodeName = "Hip";
  engine::LayerMask shadowHitLayers;
  float maxDistance = 10.0f;
  engine::Ref<engine::Renderer> shadowRenderer;

  // State.
  engine::Ref<engine::GameObject> rayOriginNode;
  engine::Ray ray;

  void Awake() override;
  void Update() override;
};

// A fixed drawing order for the renderer on its object.
class RenderLayer final : public engine::Behaviour {
 public:
  std::int32_t sortingLayer = 0;

  void Awake() override;
};

void RegisterAnimatedPropClasses();

}  // namespace game
