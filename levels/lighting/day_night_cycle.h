#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "engine/animation/animation_state_ref.h"
#include "engine/core/scene.h"

namespace engine {
class AnimationClip;
class AnimationState;
class LensFlare;
class Light;
class Renderer;
}  // namespace engine

namespace game {

class AnimationPlayer;

// A level's lighting, authored as clips that this component moves along a repeating cycle (the
// clips never run by themselves). After every frame it copies its colour and fog fields, which the
// clips animate, into the fog, the ambient light and the global shader values the level's shaders
// read. One lives at a time: each level's replaces the previous and carries its progress on.
class DayNightCycle final : public engine::Behaviour {
 public:
  // Scenes up to this build index (splash, start screen, the first scene after) have no cycle.
  static constexpr int kLastSceneWithoutCycle = 2;
  static constexpr float kCloudSpeed = 0.03f;
  static constexpr float kRealTimeWrap = 10.0f;

  // Scene data.
  engine::Ref<engine::AnimationClip> defaultLightingAnimation;
  bool dayNightActivated = true;
  std::int32_t startSelected = 0;
  float normalisedStartTime = 0.0f;
  float internalCycleLength = 0.0f;
  float dayNightLengthScale = 1.0f;
  engine::Color fogColor = engine::Color::White();
  float fogDistanceStart = 0.0f;
  float fogDistanceEnd = 300.0f;
  engine::Ref<engine::LensFlare> sunFlare;
  std::string ambientVariableName = "_AmbientColour";
  engine::Color ambientLightColor = engine::Color::White();
  std::string colour1VariableName = "_GradeColour";
  engine::Color colour1 = engine::Color::White();
  std::string colour2VariableName = "_StarsFade";
  engine::Color colour2 = engine::Color::White();
  std::string colour3VariableName = "_IlluminCol";
  engine::Color colour3 = engine::Color::White();

  // State.
  float progression = 0.0f;
  std::vector<engine::AnimationStateRef> animationStates;
  int cloudTimeNameId = 0;
  int realTimeNameId = 0;

  static int ambientVariableNameId;
  static int colour1VariableNameId;
  static int colour2VariableNameId;
  static int colour3VariableNameId;
  static float cloudAniamtionTime;

  [[nodiscard]] static DayNightCycle* GetInstance();
  [[nodiscard]] static bool InstanceExists() { return GetInstance() != nullptr; }

  [[nodiscard]] float clycleLength() const { return internalCycleLength; }
  void SetClycleLength(float length);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void DecideActivity();
  void SetStateTime();
  void PushShaderValues();
  void PlayDefaultLighting();
  void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  [[nodiscard]] AnimationPlayer* Player() const;
};

// Cross-fades the lighting to another clip when anything enters its volume.
class LightingChangeTrigger final : public engine::Behaviour {
 public:
  engine::Ref<engine::AnimationClip> dayNightAnimation;
  float fadeLength = 0.3f;
  engine::Ref<AnimationPlayer> dayNightCycle;

  void Awake() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
};

// Turns its light's effect off at the lowest quality levels, following quality changes in play.
class LightQualitySettingsSwitch final : public engine::Behaviour {
 public:
  static std::int32_t lightsOffQualityLevel;

  engine::LayerMask defaultMask;
  engine::LayerMask nothing;
  std::int32_t lastQuality = 0;

  void SetCullingMask(int qualityLevel);

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Light> light_;
};

// Scrolls a texture of a shared material with time, within a range, so that every renderer sharing
// the material scrolls with it.
class DriveUVWithTime final : public engine::Behaviour {
 public:
  bool realTime = false;
  engine::Ref<engine::Renderer> targetRenderer;
  std::string propertyName = "_MainTex";
  float xTimeScale = 1.0f;
  float xWrapTime = 1.0f;
  float xMin = 0.0f;
  float xMax = 1.0f;
  float yTimeScale = 1.0f;
  float yWrapTime = 1.0f;
  float yMin = 0.0f;
  float yMax = 1.0f;
  engine::Vector2 _scale{1.0f};
  engine::Vector2 _offset{0.0f};
  engine::Vector2 uvs{0.0f};

  // The phase of one axis at time t: the time scaled, wrapped and clamped to 0..1.
  [[nodiscard]] static float Phase(double t, float timeScale, float wrapTime);

  void Awake() override;
  void Update() override;
};

// A marker that scene objects may carry; nothing looks for it.
class DynamicTiltShiftFarFocus final : public engine::Behaviour {};

void RegisterLightingClasses();

}  // namespace game
