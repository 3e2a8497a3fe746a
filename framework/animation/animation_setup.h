#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state_ref.h"
#include "engine/animation/animation_types.h"
#include "engine/animation/wrap_mode.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animation;
class AnimationClip;
class AnimationState;
class Transform;
}  // namespace engine

namespace game {

// Holds, per clip, the state settings an object's clip animation starts with, and applies them in
// the first frame (and at each enable when asked).
class AnimationSetup final : public engine::Behaviour {
 public:
  enum class InspectorSetting : std::int32_t {
    OptionsShow = 0, LayerShow = 1, TimeShow = 2, NormalizedTimeShow = 3, RandomStartTimeShow = 4, SpeedShow = 5,
    WeightShow = 6, BlendeModeShow = 7, MixingTransformShow = 8, WrapModeShow = 9, PlayShow = 10, ShowAll = 11,
    Count = 12
  };

  // The settings of one clip's state.
  struct AnimationAttributes {
    std::int32_t layerValue = 0;
    bool enabled = false;  // play the clip when applied
    float weight = 1.0f;
    float speed = 1.0f;
    float time = 0.0f;
    float normalizedTime = 0.0f;
    bool randomStartTime = false;
    engine::AnimationBlendMode blendMode = engine::AnimationBlendMode::Blend;
    engine::Ref<engine::Transform> mixingTransform;
    bool mixingTransformRecursive = true;
    engine::WrapMode wrapMode = engine::WrapMode::Default;
    engine::AnimationStateRef state;  // set by the editing tool; not scene data
    engine::Ref<engine::AnimationClip> clip;

    AnimationAttributes() = default;
    // The record the editing tool makes for a state.
    explicit AnimationAttributes(const engine::Animation& animation, const engine::AnimationState& fromState);

    [[nodiscard]] std::int32_t layer() const { return layerValue; }
    // Clamped to 0..31.
    void SetLayer(std::int32_t value);
    [[nodiscard]] float Time() const { return time; }
    void SetTime(float value);
    [[nodiscard]] float NormalizedTime() const { return normalizedTime; }
    void SetNormalizedTime(float value);
    [[nodiscard]] engine::AnimationState* State() const { return state.Get(); }
    void SetState(const engine::AnimationStateRef& value);
    [[nodiscard]] engine::AnimationClip* Clip() const { return clip.Get(); }

    // Applies this record to the state named after its clip.
    void SetOnAnimationComponent(engine::Animation* animation, bool debug) const;
  };

  // Scene data; sorted by clip name.
  std::vector<AnimationAttributes> animationAttributes;
  engine::Ref<engine::Animation> animationComponent;  // empty: the object's own
  bool resetOnEnable = false;
  bool debugAnimationSetup = false;
  // Which columns the editing tool shows; no effect on play.
  std::array<bool, static_cast<std::size_t>(InspectorSetting::Count)> inspectorSettings{
      true, true, false, true, true, true, true, false, false, true, true, false};

  [[nodiscard]] const std::vector<AnimationAttributes>& GetAnimationStates() const { return animationAttributes; }
  [[nodiscard]] std::array<bool, 12>& InspectorSettings() { return inspectorSettings; }

  void ApplySetup();
  // Editing-tool operations: records from the animation's states, or none.
  void UpdateAttributes();
  void Reset();

  void OnEnable() override;
  void Start() override;
};

void RegisterAnimationSetupClass();

}  // namespace game
