/*
 * Tests that AnimationSetup copies its list of records onto the states of the Animation on the
 * same object, when it does so, and how a record clamps its own values. The fixture's scene has
 * one object with both components; a test fills in the records and then calls ApplySetup()
 * directly or lets a frame or an enable trigger it. Skipped records show up as warnings, and these
 * depend on the debug flag, which the fixture turns on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/animation/animation_setup.h"
#include "framework/game_types.h"

namespace {

using engine::Animation;
using engine::AnimationState;
using engine::World;
using game::AnimationSetup;
using Attributes = AnimationSetup::AnimationAttributes;

// An object with an animation of the clips "Idle" (2 s) and "Wave" (4 s), nothing playing, and a
// set-up beside it.
struct AnimationSetupTest : testing::Test {
  // The scene callback runs inside LoadFirstScene(), so both component pointers are set by the
  // time the constructor ends.
  AnimationSetupTest() {
    game::RegisterGameTypes();
    world.LoadFirstScene({"Test", "", 0, engine::LoadSceneMode::Single, [this](World& w, const engine::Scene&) {
                            engine::GameObject* g = w.CreateGameObject("Soldier");
                            animation = g->AddComponent<Animation>();
                            // Turned off so that a clip found playing was started by the set-up
                            // and not by the Animation itself.
                            animation->playAutomatically = false;
                            animation->clips = {Clip(w, "Idle", 2.0f), Clip(w, "Wave", 4.0f)};
                            setup = g->AddComponent<AnimationSetup>();
                            setup->debugAnimationSetup = true;
                          }});
  }
  // Makes a clip without curves, since name and length are enough here. Ownership passes to the
  // world, and callers keep a plain pointer.
  static engine::AnimationClip* Clip(World& w, const char* name, float length) {
    auto clip = std::make_unique<engine::AnimationClip>(name);
    clip->SetLength(length);
    return w.AdoptAsset(std::move(clip));
  }
  // Takes the clip from the state, so a record refers to the very clip the Animation holds. The
  // name must be one of its clips, as the state is used without a check for null.
  [[nodiscard]] engine::AnimationClip* ClipOf(const char* state) { return animation->GetState(state)->clip(); }

  World world;
  Animation* animation = nullptr;
  AnimationSetup* setup = nullptr;
};

TEST_F(AnimationSetupTest, AppliesEveryRecordToTheStateOfItsClip) {
  Attributes wave;
  wave.clip = ClipOf("Wave");
  wave.SetLayer(3);
  wave.weight = 0.5f;
  wave.speed = 2.0f;
  wave.wrapMode = engine::WrapMode::Loop;
  wave.blendMode = engine::AnimationBlendMode::Additive;
  wave.enabled = true;
  wave.time = 1.5f;
  // Leaves enabled at its default, so this record prepares its clip without playing it.
  Attributes idle;
  idle.clip = ClipOf("Idle");
  idle.time = 0.5f;
  idle.weight = 0.25f;
  setup->animationAttributes = {idle, wave};

  setup->ApplySetup();

  const AnimationState* w = animation->GetState("Wave");
  EXPECT_TRUE(w->enabled());
  EXPECT_EQ(w->layer(), 3);
  EXPECT_FLOAT_EQ(w->weight(), 1.0f) << "playing comes after the weight and plays at full weight";
  EXPECT_FLOAT_EQ(w->speed(), 2.0f);
  EXPECT_EQ(w->wrapMode(), engine::WrapMode::Loop);
  EXPECT_EQ(w->blendMode(), engine::AnimationBlendMode::Additive);
  // The start of playback must not rewind the clip: the 1.5 s from the record are still there.
  EXPECT_FLOAT_EQ(w->time(), 1.5f);
  const AnimationState* i = animation->GetState("Idle");
  EXPECT_FALSE(i->enabled()) << "a record that does not play leaves its clip stopped";
  EXPECT_FLOAT_EQ(i->time(), 0.5f);
  // Nothing plays this clip, so the weight stays as written, whereas Wave's 0.5 became 1.
  EXPECT_FLOAT_EQ(i->weight(), 0.25f);
}

TEST_F(AnimationSetupTest, RecordsWithoutAStateChangeNothingAndAreReportedWithDebug) {
  Attributes foreign;
  // The world owns this clip, but the Animation does not list it, so there is no state for it.
  foreign.clip = Clip(world, "Salute", 1.0f);
  foreign.enabled = true;
  // Has no clip at all, which takes a different path with its own warning.
  Attributes gone;
  gone.enabled = true;
  Attributes wave;
  wave.clip = ClipOf("Wave");
  wave.enabled = true;
  // The good record stands last, so it is reached only if the two before it are skipped and do not
  // end the loop.
  setup->animationAttributes = {foreign, gone, wave};
  engine::LogCapture log;

  setup->ApplySetup();

  EXPECT_TRUE(animation->IsPlaying("Wave")) << "later records still apply";
  EXPECT_FALSE(animation->IsPlaying("Salute"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Soldier does not contain animation state Salute."));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "AnimationSetup: An animation clip no longer exists. The animation will not be played on "
                           "Soldier."));
  setup->debugAnimationSetup = false;
  // Without this the warnings of the first call would be counted again.
  log.Clear();
  setup->ApplySetup();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(AnimationSetupTest, RunsInTheFirstFrameAndAtEachEnableWhenAsked) {
  Attributes wave;
  wave.clip = ClipOf("Wave");
  wave.enabled = true;
  setup->animationAttributes = {wave};
  setup->resetOnEnable = true;
  world.Step(0.02f);
  EXPECT_TRUE(animation->IsPlaying("Wave"));
  // Stops the clip so that the last check can succeed only through the new enable.
  animation->Stop();
  setup->SetEnabled(false);
  // No step follows, so the records have to be applied within this call and not in the next frame.
  setup->SetEnabled(true);
  EXPECT_TRUE(animation->IsPlaying("Wave"));
}

TEST_F(AnimationSetupTest, WithoutAnAnimationItWarnsWithDebugOnly) {
  // The object has no Animation, so ApplySetup() must warn and return without touching one.
  auto* lone = world.CreateGameObject("Lone")->AddComponent<AnimationSetup>();
  lone->debugAnimationSetup = true;
  engine::LogCapture log;
  lone->ApplySetup();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AnimationSetup: You need an Animation Component assigned. Lone"));
}

// Pairs each written value with the one that must be read back, for the layer and for the
// normalised time.
struct PropertyCase {
  const char* name;
  int layerWritten;
  int layerRead;
  float normalizedWritten;
  float normalizedRead;
};
std::ostream& operator<<(std::ostream& os, const PropertyCase& c) { return os << c.name; }

struct AnimationAttributesPropertyTest : AnimationSetupTest, testing::WithParamInterface<PropertyCase> {};

TEST_P(AnimationAttributesPropertyTest, WritesAreClamped) {
  const PropertyCase& c = GetParam();
  Attributes a;
  a.SetLayer(c.layerWritten);
  EXPECT_EQ(a.layer(), c.layerRead);
  // The state supplies the length that links both times: a written 1.5 is held at 1 and reads as 2
  // s, and 0.25 reads as 0.5 s.
  a.SetState(animation->GetStateRef(animation->GetState("Idle")));  // 2 s long
  a.SetNormalizedTime(c.normalizedWritten);
  EXPECT_FLOAT_EQ(a.NormalizedTime(), c.normalizedRead);
  EXPECT_FLOAT_EQ(a.Time(), 2.0f * c.normalizedRead);
}

// Layers are held to 0 to 31 and normalised times to 0 to 1. The cases lie past each end and once
// inside, where nothing may change.
const PropertyCase kPropertyCases[] = {
    {"above", 40, 31, 1.5f, 1.0f},
    {"below", -3, 0, -0.5f, 0.0f},
    {"inside", 7, 7, 0.25f, 0.25f},
};
INSTANTIATE_TEST_SUITE_P(Properties, AnimationAttributesPropertyTest, testing::ValuesIn(kPropertyCases));

TEST_F(AnimationSetupTest, TimeWrittenGivesTheNormalisedTimeOfAKnownState) {
  Attributes a;
  a.SetTime(1.0f);
  EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.0f) << "no state known";
  a.SetState(animation->GetStateRef(animation->GetState("Wave")));
  a.SetTime(1.0f);
  // 1 s of Wave's 4 s is a quarter.
  EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.25f);
}

}  // namespace
