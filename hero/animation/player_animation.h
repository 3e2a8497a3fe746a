#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/animation_types.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animation;
class AnimationClip;
class AnimationState;
}  // namespace engine

namespace game {

// The hero's animation slots; Count and None are no slots.
enum class PlayerAnimationType : std::int32_t {
  Idle = 0,
  Throw = 1,
  Aim = 2,
  Reload = 3,
  Death = 4,
  Respawn = 5,
  Jump = 6,
  Climb = 7,
  Roll = 8,
  NewWeapon = 9,
  CoverBored = 10,
  Special = 11,
  JumpShoot = 12,
  Cartwheel = 13,
  Count = 14,
  None = 15,
};

inline constexpr std::size_t kPlayerAnimationSlots = 14;
using PlayerAnimationNames = std::array<std::string, kPlayerAnimationSlots>;

[[nodiscard]] constexpr bool IsPlayerAnimationSlot(PlayerAnimationType type) {
  return static_cast<std::int32_t>(type) >= 0 && static_cast<std::int32_t>(type) < 14;
}

// A hero-time pair: the clip and the one that replaces it while hero time runs.
struct HeroTimeAnimationSwap {
  engine::Ref<engine::AnimationClip> normalAnimation;
  engine::Ref<engine::AnimationClip> heroTimeAnimation;
};

// A set of clips for the hero's slots; an unset clip leaves its slot to whatever set came before.
class PlayerAnimationSet final : public engine::Behaviour {
 public:
  std::string animationSetName;
  engine::Ref<engine::AnimationClip> idleAnimation;
  engine::Ref<engine::AnimationClip> throwAnimation;
  engine::Ref<engine::AnimationClip> aimAnimation;
  engine::Ref<engine::AnimationClip> reloadAnimation;
  engine::Ref<engine::AnimationClip> deathAnimation;
  engine::Ref<engine::AnimationClip> respawnAnimation;
  engine::Ref<engine::AnimationClip> jumpAnimation;
  engine::Ref<engine::AnimationClip> climbAnimation;
  engine::Ref<engine::AnimationClip> rollAnimation;
  engine::Ref<engine::AnimationClip> newWeaponAnimation;
  engine::Ref<engine::AnimationClip> coverBored;
  engine::Ref<engine::AnimationClip> jumpShoot;
  engine::Ref<engine::AnimationClip> cartwheel;
  engine::Ref<engine::AnimationClip> specialAnimation;

  // The slot names; built at creation, or at first use when a driver created earlier asks first.
  const PlayerAnimationNames& Aniamtions();

  void Awake() override { Build(); }

 private:
  void Build();
  PlayerAnimationNames animations_;
  bool built_ = false;
};

// A trigger zone that hands the hero a new clip set when he enters it.
class PlayerAnimationChanger final : public engine::Behaviour {
 public:
  engine::Ref<PlayerAnimationSet> playerAnimations;
  PlayerAnimationType forceImediateChange = PlayerAnimationType::None;
  bool forceChangeAny = true;
  bool changeToForceImediateChangeAnimation = false;
  bool retainIdleTime = true;

  void Awake() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Announce(engine::GameObject* other);
};

// Plays the hero's clips by slot: each slot names a clip of the hero's animation, every clip but
// idle schedules its own cross-fade back to idle, hero time swaps clips for their hero-time
// versions, and blocking slots are announced to the hero's other components.
class PlayerAnimation final : public engine::Behaviour {
 public:
  using PlayerAnimationType = game::PlayerAnimationType;
  using HeroTimeAnimationSwap = game::HeroTimeAnimationSwap;

  // Scene data.
  engine::Ref<engine::Animation> animationNode;
  float defaultFadeLength = 0.2f;
  engine::Ref<PlayerAnimationSet> defaultAnimations;
  std::vector<PlayerAnimationType> blockingAnimationTypes;
  std::vector<HeroTimeAnimationSwap> heroTimeAnimationDef;
  engine::Ref<engine::AnimationClip> cartwheelAnimation;

  // State.
  std::array<bool, kPlayerAnimationSlots> blockingAnimations{};
  bool blocking = false;
  PlayerAnimationType currentAnimation = PlayerAnimationType::Idle;
  std::string currentClipName;
  bool heroTimeActive = false;
  std::unordered_map<std::string, std::string> heroTimeAnimations;
  PlayerAnimationNames animations;
  std::string cartwheelAnimationName;

  [[nodiscard]] bool Blocking() const { return blocking; }
  [[nodiscard]] PlayerAnimationType CurrentAnimation() const { return currentAnimation; }
  [[nodiscard]] const std::string& CurrentClipName() const { return currentClipName; }

  // Each returns the delay until the scheduled return to idle (0 when nothing played or nothing
  // was scheduled, -1 for a clip that does not move forward).
  float PlayAnimation(PlayerAnimationType type, bool retainIdleTime);
  float PlayAnimation(PlayerAnimationType type, bool retainIdleTime, bool invokeIdle);
  float PlayAnimationInternal(PlayerAnimationType type, bool retainIdleTime, bool invokeIdle);
  float CrossFadeAnimation(PlayerAnimationType type, bool retainIdleTime);
  float CrossFadeAnimation(PlayerAnimationType type, bool retainIdleTime, float fadeLength, engine::PlayMode playMode);
  float CrossFadeAnimationInternal(PlayerAnimationType type, bool retainIdleTime, float fadeLength,
                                   engine::QueueMode queueMode, engine::PlayMode playMode, bool invokeIdle);
  void CrossFadeIdleAnimation();
  void InvokePlayIdleAnimation(float delay);

  [[nodiscard]] float GetAnimationPlayTimeLeft(PlayerAnimationType type);
  [[nodiscard]] float GetAnimationPlayTimeLeft(const std::string& animationName);
  void SetAnimationSpeed(PlayerAnimationType type, float speed);
  void SetAnimationTime(PlayerAnimationType type, float time);
  void SetAnimationNormailzedTime(PlayerAnimationType type, float normalizedTime);
  void StopAnimation(PlayerAnimationType type);
  void Sample();

  void SetStateAnimations(PlayerAnimationSet* animaitonsSet);
  void SetStateAnimations(const PlayerAnimationNames& newAnimations);

  void ActivateHeroTime();
  void DeactivateHeroTime();

  // Messages.
  void OnKill(bool gameOver);
  void OnRespawn(bool replenishHealth);
  void OnChangePlayerAnimations(PlayerAnimationChanger* changer);
  void RespawnAnimationOver();

  void Awake() override;
  void Update() override;

 private:
  // Steps shared by play and cross-fade: the clip name after the hero-time swap, its state, the
  // start time; null when the operation ends at once.
  engine::AnimationState* Prepare(PlayerAnimationType type, bool& retainIdleTime, std::string& name,
                                  float& startTime);
  void UpdateBlocking(PlayerAnimationType type);
  // Cross-fades the current slot again: play now for idle, after the others otherwise.
  float ReplayCurrent(bool retainIdleTime);
  void Adjust(PlayerAnimationType type, void (*write)(engine::AnimationState&, float), float value);
  [[nodiscard]] engine::Animation* Node() const;
};

[[nodiscard]] float TimeLeft(const engine::AnimationState& state);

void RegisterPlayerAnimationClasses();

}  // namespace game
