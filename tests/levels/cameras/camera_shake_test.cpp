/*
 * Follows a camera shake from the effect that asks for it to the animation that plays it. An
 * effect picks one of its clips, works out a strength from distance and impact speed, and passes
 * both to the CameraShake on the tagged object. That component keeps one entry per clip name, adds
 * the clip to its animation player, and orders the shake layers by strength. Entries and layers
 * change during the call, while the weights are read after a further step. The remaining tests
 * cover missing holders, a disabled component and effects without clips.
 */
#include "levels/cameras/camera_shake.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collision.h"
#include "framework/game_types.h"
#include "framework/startup/initialisation_controller.h"
#include "levels/cameras/shake_camera_effect.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::CameraShake;
using game::ShakeCameraEffect;

// An eighth of a second is exact in binary, so adding up steps brings no rounding error.
constexpr float kFrame = 0.125f;

// The object that moves the level camera, at the origin, with an idle clip and three more clips in
// its player (five with the effect's shake clips), and effects that shake it.
struct CameraShakeTest : testing::Test {
  CameraShakeTest() {
    game::RegisterGameTypes();
    // The fixed seed makes the random choice of clips the same in each run.
    engine::Random::InitState(11);
    world.DefineTag("CameraShake");
    world.CreateGameObject("InitialisationController")->AddComponent<game::InitialisationController>();
  }
  // The world takes ownership, so callers keep a plain pointer and never delete it. At one second
  // and looping, a clip outlasts the few steps a test takes.
  engine::AnimationClip* Clip(const std::string& name) {
    auto* clip = world.AdoptAsset(std::make_unique<engine::AnimationClip>(name));
    clip->SetLength(1.0f);
    clip->wrapMode = engine::WrapMode::Loop;
    return clip;
  }
  CameraShake* MakeCameraShake(bool withComponent = true) {
    GameObject* holder = world.CreateGameObject("CameraShake");
    holder->SetTag("CameraShake");
    animation = holder->AddComponent<engine::Animation>();
    // With automatic play off, an "Idle" that plays after the first step was started by
    // CameraShake.
    animation->playAutomatically = false;
    // These three clips set the base for the layer tests: with n shake clips added, the shakes
    // occupy layers 3 to 3 + n - 1.
    animation->clips = {Clip("Idle"), Clip("Other1"), Clip("Other2")};
    if (!withComponent) return nullptr;
    shake = holder->AddComponent<CameraShake>();
    shake->idle = animation->clips[0];
    return shake;
  }
  // The distance is laid along y from the origin, where the shake holder stands. Clips carry the
  // given names, and those names later identify the entries and animation states.
  ShakeCameraEffect* MakeEffect(float distance, ShakeCameraEffect::ShakeEvent event,
                                const std::vector<std::string>& clips = {"ShakeA"}) {
    GameObject* o = world.CreateGameObject("Effect");
    o->transform()->SetPosition(Vector3(0.0f, distance, 0.0f));
    auto* effect = o->AddComponent<ShakeCameraEffect>();
    effect->shakeEvent = event;
    for (const std::string& name : clips) effect->shakeAnimations.emplace_back(Clip(name));
    return effect;
  }
  // Null when no entry has the name. The pointer leads into animationScales, so read it before the
  // next shake changes the list.
  [[nodiscard]] const CameraShake::AnimationScale* Entry(const std::string& name) const {
    for (const auto& entry : shake->animationScales)
      if (entry.animaitonName == name) return &entry;
    return nullptr;
  }

  engine::World world;
  engine::LogCapture log;
  engine::Animation* animation = nullptr;
  CameraShake* shake = nullptr;
};

struct StrengthCase {
  const char* name;
  float distance;
  float relativeSpeed;  // negative: a shake at the start, not a collision
  // Distance gives (100 - d) / 90 clamped to 0 and 1, so 55 gives 0.5. A collision multiplies that
  // by (speed - 2) / 4, clamped likewise: speed 5 at distance 55 gives 0.75 × 0.5 = 0.375.
  float expected;
};

std::ostream& operator<<(std::ostream& out, const StrengthCase& c) { return out << c.name; }

// Default fall-off 10 to 100; collisions shake from 2 (nothing) to 6 (fully).
const StrengthCase kStrengths[] = {
    {"HalfWayThroughTheFallOff", 55.0f, -1.0f, 0.5f},
    {"AtTheStartOfTheFallOff", 10.0f, -1.0f, 1.0f},
    {"NearerThanTheStart", 3.0f, -1.0f, 1.0f},
    {"AtTheEndOfTheFallOff", 100.0f, -1.0f, 0.0f},
    {"BeyondTheEnd", 140.0f, -1.0f, 0.0f},
    {"CollisionAtTheMinimum", 5.0f, 2.0f, 0.0f},
    {"CollisionBetween", 5.0f, 3.0f, 0.25f},
    {"CollisionAtTheMaximum", 5.0f, 6.0f, 1.0f},
    {"CollisionAboveTheMaximum", 5.0f, 9.0f, 1.0f},
    {"CollisionBetweenAndFarAway", 55.0f, 5.0f, 0.375f},
};

// The parameter comes in through the interface class because CameraShakeTest is already a plain
// test fixture, which the TEST_F tests use as well.
struct ShakeStrengthTest : CameraShakeTest, testing::WithParamInterface<StrengthCase> {};

TEST_P(ShakeStrengthTest, TheShakeWeighsTheViolenceByTheDistanceFromTheCamera) {
  const StrengthCase& c = GetParam();
  MakeCameraShake();
  const bool collision = c.relativeSpeed >= 0.0f;
  ShakeCameraEffect* effect =
      MakeEffect(c.distance, collision ? ShakeCameraEffect::ShakeEvent::OnCollision : ShakeCameraEffect::ShakeEvent::Start);
  effect->collisionMin = 2.0f;
  effect->collisionMax = 6.0f;
  // A Start effect shakes during this step. For a collision the step only gives the objects their
  // first frame, and the hit follows by hand.
  world.Step(kFrame);
  if (collision) {
    engine::Collision hit;
    // The velocity points along negative z, so the expected strength holds only if its length is
    // used and not its sign.
    hit.relativeVelocity = Vector3(0.0f, 0.0f, -c.relativeSpeed);
    effect->OnCollisionEnter(hit);
  }
  ASSERT_EQ(shake->animationScales.size(), 1u) << "a zero strength still shakes";
  EXPECT_NEAR(shake->animationScales[0].scale, c.expected, 1e-5f);
  // The scale is known right after the request; the weight of the playing state is checked one
  // step later.
  world.Step(kFrame);
  const engine::AnimationState* state = animation->GetState("ShakeA");
  ASSERT_NE(state, nullptr) << "the clip is added under its own name";
  EXPECT_TRUE(animation->IsPlaying("ShakeA"));
  EXPECT_NEAR(state->weight(), c.expected, 1e-5f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

INSTANTIATE_TEST_SUITE_P(Strengths, ShakeStrengthTest, testing::ValuesIn(kStrengths),
                         [](const testing::TestParamInfo<StrengthCase>& info) { return info.param.name; });

struct LayerCase {
  const char* name;
  std::vector<float> strengths;  // of the clips S0, S1, ... in the order shaken
  // The weakest shake gets layer count - 1 and stronger ones go below it: of six clips, strengths
  // 0.1, 0.9 and 0.5 get layers 5, 3 and 4. On a tie the earlier name counts as the weaker.
  std::vector<int> layers;
};

std::ostream& operator<<(std::ostream& out, const LayerCase& c) { return out << c.name; }

// The player holds three clips besides the shake clips.
const LayerCase kLayers[] = {
    {"WeakThenStrongOfFive", {0.2f, 0.8f}, {4, 3}},
    {"StrongThenWeakOfFive", {0.8f, 0.2f}, {3, 4}},
    {"EqualStrengthsByName", {0.5f, 0.5f}, {4, 3}},
    {"ThreeOfSix", {0.1f, 0.9f, 0.5f}, {5, 3, 4}},
    {"OneOfFour", {0.0f}, {3}},
};

struct ShakeLayerTest : CameraShakeTest, testing::WithParamInterface<LayerCase> {};

TEST_P(ShakeLayerTest, TheWeakestShakeLiesOnTheHighestLayer) {
  const LayerCase& c = GetParam();
  MakeCameraShake();
  world.Step(kFrame);
  for (std::size_t i = 0; i < c.strengths.size(); ++i) {
    // A new shake can move the earlier ones: in WeakThenStrongOfFive, S0 alone is on layer 3 of
    // four clips, and goes up to 4 once the stronger S1 arrives. The layers are therefore compared
    // only after the last request.
    shake->ShakeCamera(Clip("S" + std::to_string(i)), c.strengths[i]);
  }
  // No step has run since the requests, so each call must have added its clip to the player
  // itself.
  ASSERT_EQ(animation->GetClipCount(), static_cast<int>(3 + c.strengths.size()));
  for (std::size_t i = 0; i < c.layers.size(); ++i) {
    EXPECT_EQ(animation->GetState("S" + std::to_string(i))->layer(), c.layers[i]) << "S" << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Strengths, ShakeLayerTest, testing::ValuesIn(kLayers),
                         [](const testing::TestParamInfo<LayerCase>& info) { return info.param.name; });

TEST_F(CameraShakeTest, ARepeatedShakeUpdatesItsOneEntryRestartsAndReordersTheLayers) {
  MakeCameraShake();
  world.Step(kFrame);
  EXPECT_TRUE(animation->IsPlaying("Idle")) << "played in the first frame";
  engine::AnimationClip* a = Clip("ShakeA");
  engine::AnimationClip* b = Clip("ShakeB");
  shake->ShakeCamera(a, 0.2f);
  shake->ShakeCamera(b, 0.8f);

  // The clip has to advance first, or the zero time after the second request would prove no
  // restart.
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_GT(animation->GetState("ShakeA")->time(), 0.0f);
  // Raising A from 0.2 to 0.9 takes it past B's 0.8, so the two swap layers although B was not
  // asked for again.
  shake->ShakeCamera(a, 0.9f);
  EXPECT_EQ(shake->animationScales.size(), 2u);
  EXPECT_FLOAT_EQ(Entry("ShakeA")->scale, 0.9f);
  EXPECT_FLOAT_EQ(Entry("ShakeB")->scale, 0.8f);
  EXPECT_EQ(animation->GetState("ShakeA")->layer(), 3) << "now the stronger";
  EXPECT_EQ(animation->GetState("ShakeB")->layer(), 4);
  EXPECT_FLOAT_EQ(animation->GetState("ShakeA")->time(), 0.0f) << "a playing shake restarts";
  world.Step(kFrame);
  EXPECT_NEAR(animation->GetState("ShakeA")->weight(), 0.9f, 1e-5f);

  // Equal strengths are ordered by name.
  shake->ShakeCamera(b, 0.9f);
  // Both are at 0.9 now, and ShakeA, first by name, takes the higher layer.
  EXPECT_EQ(animation->GetState("ShakeA")->layer(), 4);
  EXPECT_EQ(animation->GetState("ShakeB")->layer(), 3);
}

TEST_F(CameraShakeTest, ADisabledCameraShakeIgnoresRequests) {
  MakeCameraShake();
  world.Step(kFrame);
  // Disabled only after its first frame, so the component is fully started and the request is
  // refused for being disabled alone.
  shake->SetEnabled(false);
  shake->ShakeCamera(Clip("ShakeA"), 1.0f);
  EXPECT_TRUE(shake->animationScales.empty());
  EXPECT_EQ(animation->GetState("ShakeA"), nullptr);
}

TEST_F(CameraShakeTest, EveryShakeClipCanBeChosen) {
  MakeCameraShake();
  ShakeCameraEffect* effect = MakeEffect(0.0f, ShakeCameraEffect::ShakeEvent::OnBecameVisible, {"S0", "S1", "S2"});
  world.Step(kFrame);
  EXPECT_TRUE(shake->animationScales.empty()) << "shakes only when it becomes visible";
  std::set<std::string> chosen;
  // If the three clips are drawn evenly, 60 draws miss a given one with a chance of (2/3)^60,
  // about 3 in 10^11. Entries stay in the list once made, and the set absorbs the repeats.
  for (int i = 0; i < 60; ++i) {
    effect->OnBecameVisible();
    for (const auto& entry : shake->animationScales) chosen.insert(entry.animaitonName);
  }
  EXPECT_EQ(chosen, (std::set<std::string>{"S0", "S1", "S2"}));
}

TEST(ShakeCameraEffectAloneTest, WithoutTheCameraShakeTheEffectWarnsAndGoesOn) {
  struct Case {
    const char* name;
    bool holder;
    const char* warning;
  };
  const Case cases[] = {
      {"NoTaggedObject", false, "ShakeCameraEffect.Start(): Trying to shake camera but no camera is tagged CameraShake."},
      {"NoComponent", true,
       "ShakeCameraEffect.Start(): Trying to shake camera but no camera tagged CameraShake has no CameraShake "
       "Component."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // World and log capture are new for each case, so neither a holder nor a warning carries over
    // to the next.
    engine::World fresh;
    engine::LogCapture lines;
    game::RegisterGameTypes();
    // Defined in both cases, so that the first is about a missing object and not about an unknown
    // tag.
    fresh.DefineTag("CameraShake");
    fresh.CreateGameObject("InitialisationController")->AddComponent<game::InitialisationController>();
    if (c.holder) fresh.CreateGameObject("CameraShake")->SetTag("CameraShake");
    auto* clip = fresh.AdoptAsset(std::make_unique<engine::AnimationClip>("ShakeA"));
    // The event is left at its default, under which the effect shakes in the first step.
    auto* effect = fresh.CreateGameObject("Effect")->AddComponent<ShakeCameraEffect>();
    effect->shakeAnimations = {clip};
    fresh.Step(kFrame);
    EXPECT_TRUE(lines.Contains(engine::LogLevel::Warning, c.warning));
  }
}

TEST_F(CameraShakeTest, AnEffectWithoutClipsDoesNothing) {
  MakeCameraShake();
  // With an empty list there is no clip to draw, so no entry may appear even though the event
  // fires.
  MakeEffect(0.0f, ShakeCameraEffect::ShakeEvent::Start, {});
  world.Step(kFrame);
  EXPECT_TRUE(shake->animationScales.empty());
}

}  // namespace
