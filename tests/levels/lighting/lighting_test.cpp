/*
 * Steps a world frame by frame and checks how level lighting responds: a day and night cycle that
 * positions a looping clip, a light that follows the quality level, a scrolling texture and a
 * renderer's sorting order. The cycle tests share a fixture that loads a level by build index and
 * then runs frames of fixed length, so each expected value is a start time plus speed times
 * seconds. Results are read back from the animation state, the cycle's fields and the static
 * render settings and shader globals. The remaining tests assemble their own objects between
 * BeginBuild and EndBuild and check them afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/animation/animation_state.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/time/time.h"
#include "framework/audio/animation_player.h"
#include "framework/game_types.h"
#include "levels/lighting/day_night_cycle.h"
#include "levels/props/animated_props.h"

namespace {

using game::DayNightCycle;

// 1/32 is exact in binary, so frame times add up without rounding: 320 steps make exactly 10
// seconds.
constexpr float kFrame = 1.0f / 32.0f;

// Keeps one world and one looping clip, which LoadLevel hands to each lighting object it makes.
// The game types are registered in the constructor, before a test can add a component.
struct LightingTest : testing::Test {
  LightingTest() {
    game::RegisterGameTypes();
    // The lighting clip animates the cycle's own fog colour: red from 0 at the clip's start to 1
    // at its end.
    lighting = std::make_unique<engine::AnimationClip>("Lighting");
    // The curve names its target type and field as text, so the compiler does not notice when
    // either is renamed. Running from 0 to 1 over the whole clip makes red equal to the clip's
    // normalised time.
    lighting->SetCurve("", "DayNightCycle", "fogColor.r", engine::AnimationCurve::Linear(0.0f, 0.0f, 10.0f, 1.0f));
    lighting->wrapMode = engine::WrapMode::Loop;
    // Ownership moves to the world here: `lighting` is null from now on, and the raw `clip` is
    // what the levels use.
    clip = world.AdoptAsset(std::move(lighting));
  }

  // A level scene of that build index holding a lighting object.
  DayNightCycle* LoadLevel(int buildIndex, float scale = 0.01f, float start = 0.25f) {
    DayNightCycle* made = nullptr;
    // The callback captures `made` and the arguments by reference, so it must have run before this
    // method returns. The step after the request is what lets the load happen.
    world.RequestSceneLoad({"Level" + std::to_string(buildIndex), "", buildIndex, engine::LoadSceneMode::Single,
                            [&](engine::World& w, const engine::Scene&) {
                              engine::GameObject* object = w.CreateGameObject("Lighting");
                              auto* animation = object->AddComponent<engine::Animation>();
                              // The cycle sets the clip's position; automatic play would also
                              // advance it at the clip's own pace of ten seconds a pass.
                              animation->playAutomatically = false;
                              animation->clips = {clip};
                              animation->clip = clip;
                              object->AddComponent<game::AnimationPlayer>();
                              flare = object->AddComponent<engine::LensFlare>();
                              made = object->AddComponent<DayNightCycle>();
                              made->defaultLightingAnimation = clip;
                              made->dayNightLengthScale = scale;
                              // The length in seconds is the reciprocal of the speed: 0.01 of a
                              // cycle per second gives 100 seconds.
                              made->internalCycleLength = 1.0f / scale;
                              made->normalisedStartTime = start;
                              made->sunFlare = flare;
                            }});
    world.Step(kFrame);
    return made;
  }

  // Reads where the clip stands as a fraction of its length, or -1 when the Animation has no state
  // named "Lighting". The cycle's object must carry an Animation.
  float StateTime(DayNightCycle& cycle) {
    engine::AnimationState* state = cycle.GetComponent<engine::Animation>()->GetState("Lighting");
    return state ? state->normalizedTime() : -1.0f;
  }

  // Adding 0.5 before the cast rounds to the nearest whole number of frames, so a quotient just
  // under 320 still gives 320 steps.
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.Step(kFrame);
  }

  engine::World world;
  std::unique_ptr<engine::AnimationClip> lighting;
  engine::AnimationClip* clip = nullptr;
  engine::LensFlare* flare = nullptr;
};

// With a start of 0.25 and a speed of 0.01, ten seconds lead to 0.25 + 0.10 = 0.35, and 75 seconds
// in all lead to 1.0, the wrap point.
TEST_F(LightingTest, TheCycleMovesTheLightingClipsAlongAndWraps) {
  DayNightCycle* cycle = LoadLevel(3);
  ASSERT_NE(cycle, nullptr);
  EXPECT_TRUE(cycle->dayNightActivated);
  EXPECT_TRUE(flare->enabled());
  Seconds(10.0f);
  EXPECT_NEAR(StateTime(*cycle), 0.35f, 0.002f);
  Seconds(65.0f);
  const float t = StateTime(*cycle);
  // Measures the distance to the wrap from either side, since rounding may leave the clip at 0.999
  // or at 0.001.
  EXPECT_LT(std::min(t, 1.0f - t), 0.002f) << t;
}

TEST_F(LightingTest, SlowMotionSlowsTheCycleButTheRealTimeValueRunsOnAndWraps) {
  DayNightCycle* cycle = LoadLevel(3);
  // The time scale is static and outlives this test's world, so it is set back to 1 at the end.
  // The checks in between are EXPECTs, which do not return early and skip that.
  engine::Time::SetTimeScale(0.5f);
  Seconds(10.0f);
  // Ten stepped seconds count as five at half speed: 0.25 + 5 * 0.01 = 0.30.
  EXPECT_NEAR(StateTime(*cycle), 0.30f, 0.003f);
  const float real = engine::Shader::GetGlobalFloat("_RealTime");
  EXPECT_GE(real, 0.0f);
  EXPECT_LT(real, DayNightCycle::kRealTimeWrap);
  EXPECT_NEAR(real, std::fmod(static_cast<float>(engine::Time::realtimeSinceStartupAsDouble()), 10.0f), 0.05f);
  engine::Time::SetTimeScale(1.0f);
}

// The clip animates red alone, so the other fields keep the values set here and must arrive
// unchanged in the render settings and shader globals.
TEST_F(LightingTest, TheClipDrivesTheCyclesFieldsWhichReachFogAmbientAndShaderGlobals) {
  DayNightCycle* cycle = LoadLevel(3, 0.1f, 0.0f);
  cycle->ambientLightColor = engine::Color(0.2f, 0.3f, 0.4f, 1.0f);
  cycle->colour1 = engine::Color(0.5f, 0.0f, 0.0f, 1.0f);
  cycle->colour2 = engine::Color(0.0f, 0.5f, 0.0f, 1.0f);
  cycle->colour3 = engine::Color(0.0f, 0.0f, 0.5f, 1.0f);
  cycle->fogDistanceStart = 12.0f;
  cycle->fogDistanceEnd = 80.0f;
  Seconds(2.5f);  // a quarter of the cycle: the clip stands at 2.5 of its 10 seconds
  EXPECT_NEAR(cycle->fogColor.r, 0.25f, 0.01f);
  EXPECT_NEAR(engine::RenderSettings::fogColor().r, cycle->fogColor.r, 0.01f);
  EXPECT_EQ(engine::RenderSettings::ambientLight(), cycle->ambientLightColor);
  EXPECT_EQ(engine::RenderSettings::fogStartDistance(), 12.0f);
  EXPECT_EQ(engine::RenderSettings::fogEndDistance(), 80.0f);
  EXPECT_EQ(engine::Shader::GetGlobalColor("_AmbientColour"), cycle->ambientLightColor);
  EXPECT_EQ(engine::Shader::GetGlobalColor("_GradeColour"), cycle->colour1);
  EXPECT_EQ(engine::Shader::GetGlobalColor("_StarsFade"), cycle->colour2);
  EXPECT_EQ(engine::Shader::GetGlobalColor("_IlluminCol"), cycle->colour3);
  // Cloud time is counted in seconds, not in cycle fractions: 2.5 seconds times the cloud speed.
  EXPECT_NEAR(engine::Shader::GetGlobalFloat("_CloudTime"), 2.5f * DayNightCycle::kCloudSpeed, 0.002f);
}

// Build index 2 leaves the cycle inactive and its flare off, and it must hand no progress to the
// level that follows.
TEST_F(LightingTest, SceneTwoHasNoCycleAndTheNextLevelStartsFromNought) {
  DayNightCycle* early = LoadLevel(2);
  EXPECT_FALSE(early->dayNightActivated);
  EXPECT_FALSE(flare->enabled());
  Seconds(5.0f);
  EXPECT_NEAR(StateTime(*early), 0.25f, 1e-4f) << "the clips stand at the start time";
  DayNightCycle* next = LoadLevel(3);
  EXPECT_EQ(DayNightCycle::GetInstance(), next);
  // Progression leaves out the start time of 0.25; a single frame adds about 0.0003, well below
  // the limit.
  EXPECT_LT(next->progression, 0.001f);
}

// The second level asks for speed 0.5 and start 0, yet has to continue with the first one's speed,
// start time and progress.
TEST_F(LightingTest, TheProgressCarriesOverBetweenLevelsAndTheOldLightingGoes) {
  DayNightCycle* first = LoadLevel(3);
  first->normalisedStartTime = 0.5f;
  Seconds(10.0f);
  const float carried = first->progression;
  // A Ref reads as null once its object is destroyed, so it can be checked after the load, unlike
  // the raw `first`.
  const engine::Ref<engine::GameObject> old(first->gameObject());
  DayNightCycle* second = LoadLevel(4, 0.5f, 0.0f);
  world.Step(kFrame);
  EXPECT_EQ(old.Get(), nullptr) << "the earlier lighting object is destroyed";
  EXPECT_EQ(DayNightCycle::GetInstance(), second);
  // Two frames at the inherited speed add about 0.0006. At the second level's own 0.5, one frame
  // would add 0.0156 and miss the tolerance.
  EXPECT_NEAR(second->progression, carried, 0.002f);
  EXPECT_EQ(second->normalisedStartTime, 0.5f);
  EXPECT_NEAR(second->dayNightLengthScale, 0.01f, 1e-6f) << "the earlier cycle's length and speed";
}

TEST_F(LightingTest, AnEarlierCycleWithoutALengthHandsOverItsSpeedInsteadOfNaN) {
  DayNightCycle* first = LoadLevel(3);
  // A speed derived from this length would divide by zero, so the handover has to use the stored
  // speed.
  first->internalCycleLength = 0.0f;  // the field's default: never set
  Seconds(1.0f);
  DayNightCycle* second = LoadLevel(4);
  Seconds(1.0f);
  EXPECT_FALSE(std::isnan(second->progression));
  EXPECT_NEAR(second->dayNightLengthScale, 0.01f, 1e-6f);
}

struct LightQualityCase {
  const char* name;
  int quality;
  bool lights;
};

// Makes GoogleTest print the case name in failure messages instead of the raw bytes of the struct.
void PrintTo(const LightQualityCase& c, std::ostream* os) { *os << c.name; }

struct LightQualityTest : testing::TestWithParam<LightQualityCase> {};

// Each case starts on one side of the lowest level and then crosses to the other, so both blanking
// and restoring the mask are covered.
TEST_P(LightQualityTest, TheLightLightsNothingAtTheLowestLevelAndFollowsChanges) {
  game::RegisterGameTypes();
  engine::World world;
  engine::QualitySettings::SetQualityLevel(GetParam().quality);
  world.BeginBuild();
  engine::GameObject* object = world.CreateGameObject("Sun");
  auto* light = object->AddComponent<engine::Light>();
  // A mask other than the full one shows that the switch brings back the light's own value, not a
  // default.
  light->cullingMask.value = 0x0F;
  auto* sw = object->AddComponent<game::LightQualitySettingsSwitch>();
  world.EndBuild();
  EXPECT_EQ(light->cullingMask.value, GetParam().lights ? 0x0F : 0);
  engine::QualitySettings::SetQualityLevel(GetParam().lights ? 0 : 3);
  world.Step(kFrame);
  EXPECT_EQ(light->cullingMask.value, GetParam().lights ? 0 : 0x0F);
  EXPECT_EQ(sw->lastQuality, GetParam().lights ? 0 : 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, LightQualityTest,
                         testing::Values(LightQualityCase{"Lowest", 0, false}, LightQualityCase{"Fast", 1, true},
                                         LightQualityCase{"Fantastic", 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LightQualitySwitch, WithoutALightSwitchesItselfOff) {
  game::RegisterGameTypes();
  engine::World world;
  world.BeginBuild();
  auto* sw = world.CreateGameObject("NoLight")->AddComponent<game::LightQualitySettingsSwitch>();
  world.EndBuild();
  EXPECT_FALSE(sw->enabled());
}

struct PhaseCase {
  const char* name;
  double t;
  float timeScale;
  float wrap;
  float phase;
};

void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

struct ScrollPhase : testing::TestWithParam<PhaseCase> {};

TEST_P(ScrollPhase, StaysWithinOneWrapPeriodClampedToOne) {
  const PhaseCase& c = GetParam();
  EXPECT_NEAR(game::DriveUVWithTime::Phase(c.t, c.timeScale, c.wrap), c.phase, 1e-5f);
}

// SecondHalfHeld: 1.5 lies within the period of 2 and is clamped to 1. NextPeriod: 2.25 wraps to
// 0.25. Backwards gives 0, where a floored remainder would give 0.75. NoPeriod must give 0, as a
// remainder by zero is NaN.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollPhase,
                         testing::Values(PhaseCase{"FirstHalf", 0.5, 1.0f, 2.0f, 0.5f},
                                         PhaseCase{"SecondHalfHeld", 1.5, 1.0f, 2.0f, 1.0f},
                                         PhaseCase{"NextPeriod", 2.25, 1.0f, 2.0f, 0.25f},
                                         PhaseCase{"LongRun", 100000.25, 1.0f, 1.0f, 0.25f},
                                         PhaseCase{"Backwards", 0.25, -1.0f, 1.0f, 0.0f},
                                         PhaseCase{"NoPeriod", 3.0, 1.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only WaterA has the scroller; WaterB moves along because both renderers hold the same material
// pointer.
TEST(DriveUVWithTime, ScrollsTheSharedMaterialForEveryRendererThatUsesIt) {
  game::RegisterGameTypes();
  engine::World world;
  auto* material = world.AdoptAsset(std::make_unique<engine::Material>());
  material->name = "Water";
  material->SetTextureScale("_MainTex", {2.0f, 1.0f});
  material->SetTextureOffset("_MainTex", {0.5f, 0.0f});
  world.BeginBuild();
  engine::GameObject* a = world.CreateGameObject("WaterA");
  a->AddComponent<engine::MeshRenderer>()->sharedMaterials = {material};
  auto* drive = a->AddComponent<game::DriveUVWithTime>();
  drive->xWrapTime = 2.0f;
  drive->xMax = 0.5f;
  engine::GameObject* b = world.CreateGameObject("WaterB");
  b->AddComponent<engine::MeshRenderer>()->sharedMaterials = {material};
  world.EndBuild();
  for (int i = 0; i < 16; ++i) world.Step(kFrame);  // half a second
  const engine::Vector2 offset = material->GetTextureOffset("_MainTex");
  // Half a second of a two-second wrap is phase 0.5. Texture scale 2 times xMax 0.5 times that
  // phase adds 0.5 to the starting offset of 0.5, giving 1.0.
  EXPECT_NEAR(offset.x, 0.5f + 2.0f * 0.5f * 0.5f, 0.02f);
  EXPECT_EQ(drive->uvs, offset);
  EXPECT_EQ(b->GetComponent<engine::MeshRenderer>()->sharedMaterial()->GetTextureOffset("_MainTex"), offset);
}

TEST(RenderLayer, SetsTheSortingOrderOfItsRenderer) {
  game::RegisterGameTypes();
  engine::World world;
  world.BeginBuild();
  engine::GameObject* object = world.CreateGameObject("Decal");
  auto* renderer = object->AddComponent<engine::MeshRenderer>();
  // The value is set before EndBuild, so it is in place by the time the build completes and the
  // order is checked.
  object->AddComponent<game::RenderLayer>()->sortingLayer = 7;
  world.EndBuild();
  EXPECT_EQ(renderer->sortingOrder, 7);
}

}  // namespace
