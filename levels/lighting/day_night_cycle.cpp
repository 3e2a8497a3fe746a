/*
 * Moves the lighting by hand along a set of animation states: DayNightCycle holds them at speed 0,
 * sets their normalised time in each LateUpdate and then sends its fog and colour fields to the
 * render settings and global shader properties. Its object outlives scene loads, and a cycle that
 * wakes up later takes over the progress and destroys the earlier one. LightingChangeTrigger
 * cross-fades the clip on that cycle's AnimationPlayer. The remaining behaviours work alone: one
 * masks a light by quality level, another slides a texture offset with the clock.
 */
#include "levels/lighting/day_night_cycle.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation.h"
#include "engine/animation/animation_state.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/core/world.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "framework/audio/animation_player.h"
#include "framework/utilities/live.h"

namespace game {

int DayNightCycle::ambientVariableNameId = 0;
int DayNightCycle::colour1VariableNameId = 0;
int DayNightCycle::colour2VariableNameId = 0;
int DayNightCycle::colour3VariableNameId = 0;
// Static, so the clouds drift on without a jump when one cycle replaces another; the reset below
// sets it back to 0.
float DayNightCycle::cloudAniamtionTime = 0.0f;
std::int32_t LightQualitySettingsSwitch::lightsOffQualityLevel = 0;

namespace {

engine::Ref<DayNightCycle> g_instance;
engine::ResetOnWorld reset([] {
  g_instance = nullptr;
  DayNightCycle::cloudAniamtionTime = 0.0f;
});

}  // namespace

// ---- DayNightCycle ----

DayNightCycle* DayNightCycle::GetInstance() { return Live(g_instance); }

void DayNightCycle::SetClycleLength(float length) {
  // Stored even when the speed is refused, which is why the take-over in Awake tests the length
  // again.
  internalCycleLength = length;
  // A length of 0 (the field's default: never set) has no speed; 1 / 0 would turn the lighting
  // time into NaN, so the speed stays as it was.
  if (length > 0.0f) {
    // Progress per second: a length of 120 gives 1/120, a full cycle in 120 s.
    dayNightLengthScale = 1.0f / length;
  } else {
    engine::Log::Warning("DayNightCycle.clycleLength: a cycle length of {} keeps the speed {}", length,
                         dayNightLengthScale);
  }
}

AnimationPlayer* DayNightCycle::Player() const { return GetComponent<AnimationPlayer>(); }

void DayNightCycle::DecideActivity() {
  // Strictly greater, so the scene at kLastSceneWithoutCycle itself still has no cycle.
  dayNightActivated = engine::SceneManager::GetActiveScene().buildIndex > kLastSceneWithoutCycle;
  if (engine::LensFlare* flare = Live(sunFlare)) flare->SetEnabled(dayNightActivated);
}

void DayNightCycle::Awake() {
  ambientVariableNameId = engine::Shader::PropertyToID("_AmbientColour");
  colour1VariableNameId = engine::Shader::PropertyToID("_GradeColour");
  colour2VariableNameId = engine::Shader::PropertyToID("_StarsFade");
  colour3VariableNameId = engine::Shader::PropertyToID("_IlluminCol");
  cloudTimeNameId = engine::Shader::PropertyToID("_CloudTime");
  realTimeNameId = engine::Shader::PropertyToID("_RealTime");
  // Has to come before the take-over below, which tests dayNightActivated.
  DecideActivity();
  progression = 0.0f;
  if (DayNightCycle* earlier = GetInstance(); earlier && earlier != this) {
    // In a scene without a cycle the earlier progress is not taken over, though the earlier object
    // is destroyed all the same, so the next cycle starts from 0.
    if (dayNightActivated) {
      progression = earlier->progression;
      startSelected = earlier->startSelected;
      normalisedStartTime = earlier->normalisedStartTime;
      internalCycleLength = earlier->internalCycleLength;
      // Worked out again from the length; only a length that was never valid falls back on the
      // earlier speed.
      dayNightLengthScale =
          internalCycleLength > 0.0f ? 1.0f / internalCycleLength : earlier->dayNightLengthScale;
    }
    gameObject()->world().Destroy(earlier->gameObject());
  }
  // Set only after the earlier instance has been read through GetInstance(); set sooner, that one
  // would be lost and stay alive beside this one.
  g_instance = this;
  gameObject()->world().DontDestroyOnLoad(gameObject());
  animationStates.clear();
  animationStates.reserve(5);
  const AnimationPlayer* player = Player();
  // The player's own animation node is preferred over an Animation on this object. With neither,
  // the list stays empty and the loops over it do nothing.
  engine::Animation* animation = player && player->animationNode.Get() ? player->animationNode.Get()
                                                                      : GetComponent<engine::Animation>();
  if (animation)
    for (engine::AnimationState& state : *animation) animationStates.emplace_back(animation, &state);
  engine::World::sceneLoaded().Add(this, &DayNightCycle::OnSceneLoaded);
}

void DayNightCycle::OnDestroy() { engine::World::sceneLoaded().RemoveAll(this); }

void DayNightCycle::PlayDefaultLighting() {
  if (AnimationPlayer* player = Player()) player->PlayAnimation(defaultLightingAnimation.Get());
}

void DayNightCycle::Start() {
  for (const engine::AnimationStateRef& ref : animationStates) {
    if (engine::AnimationState* state = ref.Get()) {
      state->SetNormalizedTime(normalisedStartTime);
      // Time is set by hand in SetStateTime; a state with a speed of its own would advance a
      // second time.
      state->SetSpeed(0.0f);
    }
  }
  PlayDefaultLighting();
  SetStateTime();
  // Applies the pose now, so the first picture already has the light of the start time.
  if (AnimationPlayer* player = Player()) player->Sample();
}

void DayNightCycle::OnSceneLoaded(engine::Scene /*scene*/, engine::LoadSceneMode /*mode*/) {
  PlayDefaultLighting();
  // The object survives the load, so Awake does not run again and the new scene has to be judged
  // here.
  DecideActivity();
}

void DayNightCycle::SetStateTime() {
  // The remainder keeps the dividend's sign, as the cycle's arithmetic expects.
  const float p = dayNightActivated
                      ? progression + std::fmod(engine::Time::smoothDeltaTime() * dayNightLengthScale, 1.0f)
                      : 0.0f;
  // Progress itself is not wrapped and goes on past 1. Without a cycle it is put back to 0, which
  // holds the states at normalisedStartTime.
  progression = p;
  // Progress 0.25 with a start time of 0.9 gives 1.15, which wraps to 0.15.
  const float normalised = std::fmod(p + normalisedStartTime, 1.0f);
  for (const engine::AnimationStateRef& ref : animationStates)
    if (engine::AnimationState* state = ref.Get()) state->SetNormalizedTime(normalised);
}

void DayNightCycle::PushShaderValues() {
  engine::RenderSettings::SetFogColor(fogColor);
  engine::RenderSettings::SetAmbientLight(ambientLightColor);
  engine::RenderSettings::SetFogStartDistance(fogDistanceStart);
  engine::RenderSettings::SetFogEndDistance(fogDistanceEnd);
  engine::Shader::SetGlobalColor(ambientVariableNameId, ambientLightColor);
  engine::Shader::SetGlobalColor(colour1VariableNameId, colour1);
  engine::Shader::SetGlobalColor(colour2VariableNameId, colour2);
  engine::Shader::SetGlobalColor(colour3VariableNameId, colour3);
  // The real time is wrapped while still a double. As a float, 100,000 s could only be told apart
  // in steps of about 0.008 s, and shader motion driven by it would stutter.
  engine::Shader::SetGlobalFloat(cloudTimeNameId, cloudAniamtionTime);
  engine::Shader::SetGlobalFloat(
      realTimeNameId, static_cast<float>(std::fmod(engine::Time::realtimeSinceStartupAsDouble(), kRealTimeWrap)));
}

void DayNightCycle::LateUpdate() {
  const AnimationPlayer* player = Player();
  // A disabled AnimationPlayer freezes everything here: the progress, the clouds and the shader
  // values.
  if (!player || !player->enabled()) return;
  SetStateTime();
  cloudAniamtionTime += engine::Time::deltaTime() * kCloudSpeed;
  // Takes off one turn, 1.02 becoming 0.02, which is enough while a single frame adds less than 1.
  if (cloudAniamtionTime > 1.0f) cloudAniamtionTime -= 1.0f;
  PushShaderValues();
}

// ---- LightingChangeTrigger ----

void LightingChangeTrigger::Awake() {
  // A player set in the scene data wins over the one on the current cycle.
  if (Live(dayNightCycle)) return;
  if (DayNightCycle* cycle = DayNightCycle::GetInstance()) dayNightCycle = cycle->GetComponent<AnimationPlayer>();
}

// The collider is not looked at, so whatever sets off the trigger starts the fade.
void LightingChangeTrigger::OnTriggerEnter(engine::Ref<engine::Collider> /*other*/) {
  if (AnimationPlayer* player = Live(dayNightCycle)) player->CrossFadeAnimation(dayNightAnimation.Get(), fadeLength);
}

// ---- LightQualitySettingsSwitch ----

void LightQualitySettingsSwitch::Awake() {
  light_ = GetComponent<engine::Light>();
  if (!light_.Get()) {
    // Without a light there is nothing to switch, so the polling in Update is turned off too.
    SetEnabled(false);
    return;
  }
  // Saved before SetCullingMask first changes the light. In the other order a start at a low
  // quality level would save the empty mask, and the light would not come back at a higher one.
  defaultMask = light_->cullingMask;
  SetCullingMask(engine::QualitySettings::GetQualityLevel());
}

void LightQualitySettingsSwitch::SetCullingMask(int qualityLevel) {
  lastQuality = qualityLevel;
  // The limit itself counts as off: with lightsOffQualityLevel at 0, level 0 gets `nothing` and
  // level 1 gets the light's own mask.
  if (engine::Light* light = Live(light_)) light->cullingMask = qualityLevel > lightsOffQualityLevel ? defaultMask : nothing;
}

void LightQualitySettingsSwitch::Update() {
  // Compared with the last level applied, so the mask is written only when the quality setting
  // changes.
  if (const int level = engine::QualitySettings::GetQualityLevel(); level != lastQuality) SetCullingMask(level);
}

// ---- DriveUVWithTime ----

float DriveUVWithTime::Phase(double t, float timeScale, float wrapTime) {
  // A wrap time of 0 has no period; the remainder would be NaN and reach the material.
  if (wrapTime == 0.0f) return 0.0f;
  // The remainder is clamped, not scaled, to 0..1. At t = 7 with a time scale of 0.5 the product
  // is 3.5: a wrap time of 1 gives 0.5, while a wrap time of 2 gives 1.5, held at 1. A wrap time
  // above 1 thus ramps up and then rests at the end, and a negative time scale stays at 0.
  const double wrapped = std::fmod(t * timeScale, static_cast<double>(wrapTime));
  return static_cast<float>(std::clamp(wrapped, 0.0, 1.0));
}

void DriveUVWithTime::Awake() {
  if (!Live(targetRenderer)) targetRenderer = GetComponent<engine::Renderer>();
  const engine::Renderer* renderer = Live(targetRenderer);
  // The starting offset and scale are read once, because Update overwrites the offset; read again
  // each frame, the shift would add up. The material is the shared one, so other renderers that
  // use it move along.
  if (const engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr) {
    _offset = material->GetTextureOffset(propertyName);
    _scale = material->GetTextureScale(propertyName);
  }
}

void DriveUVWithTime::Update() {
  engine::Renderer* renderer = Live(targetRenderer);
  engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr;
  // Switches itself off instead of testing again each frame; a material assigned later needs the
  // behaviour enabled again.
  if (!material || propertyName.empty()) {
    SetEnabled(false);
    return;
  }
  const double t = realTime ? engine::Time::realtimeSinceStartupAsDouble() : engine::Time::timeAsDouble();
  const float a = Phase(t, xTimeScale, xWrapTime);
  const float b = Phase(t, yTimeScale, yWrapTime);
  // The phase picks a point between min and max, which is scaled and added to the starting offset.
  // With offset 0.1, scale 2, a range of 0 to 0.5 and phase 0.5, the result is 0.1 + 2 * 0.25 =
  // 0.6.
  uvs = {_offset.x + _scale.x * (xMin + a * (xMax - xMin)), _offset.y + _scale.y * (yMin + b * (yMax - yMin))};
  material->SetTextureOffset(propertyName, uvs);
}

void RegisterLightingClasses() {
  using engine::ClassDB;
  using D = DayNightCycle;
  ClassDB::Class<D, engine::Behaviour>("DayNightCycle")
      .Field("defaultLightingAnimation", &D::defaultLightingAnimation)
      .Field("dayNightActivated", &D::dayNightActivated)
      .Field("startSelected", &D::startSelected)
      .Field("normalisedStartTime", &D::normalisedStartTime)
      .Field("internalCycleLength", &D::internalCycleLength)
      .Field("dayNightLengthScale", &D::dayNightLengthScale)
      .Field("fogColor", &D::fogColor)
      .Field("fogDistanceStart", &D::fogDistanceStart)
      .Field("fogDistanceEnd", &D::fogDistanceEnd)
      .Field("sunFlare", &D::sunFlare)
      .Field("ambientVariableName", &D::ambientVariableName)
      .Field("ambientLightColor", &D::ambientLightColor)
      .Field("colour1VariableName", &D::colour1VariableName)
      .Field("colour1", &D::colour1)
      .Field("colour2VariableName", &D::colour2VariableName)
      .Field("colour2", &D::colour2)
      .Field("colour3VariableName", &D::colour3VariableName)
      .Field("colour3", &D::colour3)
      .Field("progression", &D::progression);
  ClassDB::Class<LightingChangeTrigger, engine::Behaviour>("LightingChangeTrigger")
      .Field("dayNightAnimation", &LightingChangeTrigger::dayNightAnimation)
      .Field("fadeLength", &LightingChangeTrigger::fadeLength)
      .Field("dayNightCycle", &LightingChangeTrigger::dayNightCycle);
  using L = LightQualitySettingsSwitch;
  // SetCullingMask is registered as well, so it can be called by name with a quality level.
  ClassDB::Class<L, engine::Behaviour>("LightQualitySettingsSwitch")
      .Field("defaultMask", &L::defaultMask)
      .Field("nothing", &L::nothing)
      .Field("lastQuality", &L::lastQuality)
      .Method("SetCullingMask", &L::SetCullingMask);
  using U = DriveUVWithTime;
  ClassDB::Class<U, engine::Behaviour>("DriveUVWithTime")
      .Field("realTime", &U::realTime)
      .Field("targetRenderer", &U::targetRenderer)
      .Field("propertyName", &U::propertyName)
      .Field("xTimeScale", &U::xTimeScale)
      .Field("xWrapTime", &U::xWrapTime)
      .Field("xMin", &U::xMin)
      .Field("xMax", &U::xMax)
      .Field("yTimeScale", &U::yTimeScale)
      .Field("yWrapTime", &U::yWrapTime)
      .Field("yMin", &U::yMin)
      .Field("yMax", &U::yMax)
      .Field("_scale", &U::_scale)
      .Field("_offset", &U::_offset)
      .Field("uvs", &U::uvs);
  ClassDB::Class<DynamicTiltShiftFarFocus, engine::Behaviour>("DynamicTiltShiftFarFocus");
}

}  // namespace game
