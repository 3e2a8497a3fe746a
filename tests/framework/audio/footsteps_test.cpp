/*
 * Checks that Footsteps starts a one-shot when the loop time of a walk clip crosses a foot time.
 * Make() builds a hero from a StepCase, the test starts the clip, and Steps() reads how many
 * one-shots the hero's source has started. With a one-second clip and 0.25 s frames, the loop time
 * lands on 0.25, 0.5, 0.75 and the wrap, so the expected counts can be worked out by hand.
 */
#include "framework/audio/footsteps.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "framework/game_types.h"
#include "tests/framework/audio/audio_test_support.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::AudioSource;
using engine::GameObject;
using engine::World;
using game::Footsteps;

enum class Setup { Playing, Stopped, NoSounds, ClipMissing, OffScreen, OnScreen, OnADescendant };

struct StepCase {
  // Doubles as the test's name through the generator below, so it must be unique and use only
  // characters GoogleTest accepts in names.
  const char* name;
  Setup setup;
  float leftFootTime;
  float rightFootTime;
  int steps;  // over two loops of the one-second walk, at four frames a second
};

// Lets GoogleTest print a failing case by its name rather than as raw bytes.
std::ostream& operator<<(std::ostream& os, const StepCase& c) { return os << c.name; }

struct FootstepsTest : testing::TestWithParam<StepCase> {
  FootstepsTest() {
    game::RegisterGameTypes();
    walk = world.AdoptAsset(std::make_unique<AnimationClip>("Walk"));
    walk->SetLength(1.0f);
    walk->wrapMode = engine::WrapMode::Loop;
    run = world.AdoptAsset(std::make_unique<AnimationClip>("Run"));
    run->SetLength(1.0f);
    world.CreateGameObject("Camera")->AddComponent<engine::Camera>();
  }

  void Make(const StepCase& c) {
    world.BeginBuild();
    hero = world.CreateGameObject("Hero");
    // The camera keeps its default place: z = 10 puts the hero in its view, z = -10 out of it.
    hero->transform()->SetPosition({0.0f, 0.0f, c.setup == Setup::OffScreen ? -10.0f : 10.0f});
    GameObject* animated = hero;
    if (c.setup == Setup::OnADescendant) {
      animated = world.CreateGameObject("Rig");
      animated->transform()->SetParent(hero->transform());
    }
    animation = animated->AddComponent<Animation>();
    // The clip then runs only from the test's own Play(), so the frames are counted from a known
    // loop time.
    animation->playAutomatically = false;
    animation->clips = {walk};
    source = hero->AddComponent<AudioSource>();
    if (c.setup == Setup::OffScreen || c.setup == Setup::OnScreen) hero->AddComponent<engine::MeshRenderer>();
    footsteps = hero->AddComponent<Footsteps>();
    // ClipMissing names a clip that is absent from animation->clips above.
    footsteps->footstepAnimations = {c.setup == Setup::ClipMissing ? run : walk};
    footsteps->leftFootTime = c.leftFootTime;
    footsteps->rightFootTime = c.rightFootTime;
    if (c.setup != Setup::NoSounds) footsteps->footStepSounds = {audio_test::Clip(world, "Step", 0.1f)};
    footsteps->minPitch = 0.9f;
    footsteps->maxPitch = 1.1f;
    footsteps->PlayWhenOnScreenOnly = c.setup == Setup::OffScreen || c.setup == Setup::OnScreen;
    if (c.setup == Setup::OnADescendant) footsteps->animationNodeName = "Rig";
    world.EndBuild();
  }

  // Counts starts rather than sounds still playing, since a 0.1 s step is shorter than one frame.
  int Steps() const { return static_cast<int>(source->oneShotsStarted()); }

  World world;
  AnimationClip* walk = nullptr;
  AnimationClip* run = nullptr;
  GameObject* hero = nullptr;
  Animation* animation = nullptr;
  AudioSource* source = nullptr;
  Footsteps* footsteps = nullptr;
};

TEST_P(FootstepsTest, AStepSoundsWhenTheLoopTimeCrossesAFootTime) {
  const StepCase& c = GetParam();
  Make(c);
  world.Step(0.25f);
  if (c.setup != Setup::Stopped) animation->Play("Walk");
  audio_test::RunFor(world, 2.0f);
  EXPECT_EQ(Steps(), c.steps);
  if (c.steps > 0) {
    EXPECT_GE(source->pitch, 0.9f);
    EXPECT_LE(source->pitch, 1.1f);
  }
}

// For 0.3 and 0.7, the second frame of a loop (0.25 to 0.5) crosses the left foot and the third
// (0.5 to 0.75) the right: two steps a loop, four in two loops.
const StepCase kStepCases[] = {
    {"BothFeet", Setup::Playing, 0.3f, 0.7f, 4},
    {"AFootTimeAtTheFrameEndCounts", Setup::Playing, 0.25f, 0.75f, 4},
    // 0.8 s falls in the frame that wraps to the start: that foot is lost every loop.
    {"AFootInTheWrappingFrameIsLost", Setup::Playing, 0.3f, 0.8f, 2},
    {"AStoppedClipSoundsNoSteps", Setup::Stopped, 0.0f, 0.7f, 0},
    {"NoSoundsNoSteps", Setup::NoSounds, 0.3f, 0.7f, 0},
    {"AClipTheAnimationLacksIsLeftOut", Setup::ClipMissing, 0.3f, 0.7f, 0},
    {"OffScreenWhenAsked", Setup::OffScreen, 0.3f, 0.7f, 0},
    {"OnScreenWhenAsked", Setup::OnScreen, 0.3f, 0.7f, 4},
    {"TheAnimationOfANamedDescendant", Setup::OnADescendant, 0.3f, 0.7f, 4},
};
INSTANTIATE_TEST_SUITE_P(Cases, FootstepsTest, testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Run with TEST_F, so there is no parameter and GetParam() must not be called; the case is handed
// to Make() directly.
struct FootstepsScreenTest : FootstepsTest {};

TEST_F(FootstepsScreenTest, BackOnScreenTheStepsResumeWithTheNextFootTimeCrossed) {
  Make({"", Setup::OffScreen, 0.3f, 0.7f, 0});
  world.Step(0.25f);
  animation->Play("Walk");
  // Five frames leave the loop time at 0.25. The next frame, to 0.5, crosses the left foot at 0.3,
  // and the one after, to 0.75, the right foot at 0.7.
  audio_test::RunFor(world, 1.25f);
  ASSERT_EQ(Steps(), 0);
  hero->transform()->SetPosition({0.0f, 0.0f, 10.0f});
  // Visibility is decided after the late update: the left foot of this frame passes unheard.
  world.Step(0.25f);
  EXPECT_EQ(Steps(), 0);
  EXPECT_TRUE(footsteps->visible);
  world.Step(0.25f);
  EXPECT_EQ(Steps(), 1) << "the right foot";
}

}  // namespace
