/*
 * Drives a UI element through its states and checks which animation clips play, when its state
 * event is raised and what it logs. MakeAnimated builds the element with its clips and
 * transitions, Frames steps the world, and Played reads the names of the started clips back from
 * captured log lines. Most tests step one frame before they start capturing, so that start-up is
 * over and only the change under test is recorded. A state change takes effect in the call, while
 * its clips are chosen and played when the next frame is stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/core/log.h"
#include "tests/ui/elements/touch_fixture.h"

namespace {

using engine::TouchPhase;
using State = game::UIElement::UIElementState;
using Transition = game::UIElement::UIElementTransition;

// An element whose state steps play clips that move it along x: Normal to Hover to 1, Hover to
// Active to 2, Normal to Disabled to 5, each over one second; each clip on a layer of its own, so
// every clip played stays playing.
struct UIElementTest : ui_testing::TouchFixture {
  // The curve runs from 0 at time 0 to the target at second 1, so half a second in, a target of 5
  // gives x = 2.5. ClampForever holds that last value instead of ending the clip. The world takes
  // ownership, and the returned pointer is only borrowed.
  engine::AnimationClip* Clip(const std::string& name, float to) {
    auto clip = std::make_unique<engine::AnimationClip>(name);
    clip->SetCurve("", "Transform", "localPosition.x", engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, to));
    clip->wrapMode = engine::WrapMode::ClampForever;
    return world.AdoptAsset(std::move(clip));
  }

  // Clips, transitions and startDisabled are all set between BeginBuild and EndBuild, so the
  // element is fully configured when the build completes.
  game::UIElement* MakeAnimated(const std::string& name, bool startDisabled) {
    world.BeginBuild();
    game::UIElement* element = MakeElement(name, {0.0f, 0.0f, 10.0f});
    auto* animation = element->gameObject()->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    engine::AnimationClip* hover = Clip("NormalToHover", 1.0f);
    engine::AnimationClip* active = Clip("HoverToActive", 2.0f);
    engine::AnimationClip* disabled = Clip("NormalToDisabled", 5.0f);
    animation->clips = {hover, active, disabled};
    // There is no direct step from Normal to Active, so reaching Active has to go through Hover
    // and use two clips.
    element->transitions = {Transition(State::Normal, State::Hover, {hover}),
                            Transition(State::Hover, State::Active, {active}),
                            Transition(State::Normal, State::Disabled, {disabled})};
    element->startDisabled = startDisabled;
    element->debugState = true;
    world.EndBuild();
    int layer = 0;
    for (engine::AnimationState& state : *animation) state.SetLayer(layer++);
    return element;
  }

  // Returns the clip names in the order they were logged. Calling rfind with position 0 is a
  // starts-with test, and the rest of the line is the name. The prefix must match the logged
  // wording exactly, otherwise the list comes back empty.
  static std::vector<std::string> Played(const engine::LogCapture& capture) {
    const std::string prefix = "UIElement.Trigger(): playing state transition animation ";
    std::vector<std::string> clips;
    for (const engine::LogLine& line : capture.Lines()) {
      if (line.text.rfind(prefix, 0) == 0) clips.push_back(line.text.substr(prefix.size()));
    }
    return clips;
  }
};

TEST_F(UIElementTest, AChangeWalksThroughTheStatesBetween) {
  game::UIElement* element = MakeAnimated("Button", false);
  Frames(1);
  engine::LogCapture capture;
  std::vector<State> raised;
  element->onStateChanged.Add([&](game::UIElement* e) { raised.push_back(e->State()); });
  Touch(1, TouchPhase::Began, ScreenOf({0.0f, 0.0f, 10.0f}));
  Frames(1);
  // Two steps were walked, yet listeners hear one change, already at the final state.
  EXPECT_EQ(raised, std::vector<State>{State::Active});
  EXPECT_EQ(Played(capture), (std::vector<std::string>{"NormalToHover", "HoverToActive"}));
}

// Both changes fall between two frames, so the net change from Normal to Normal leaves nothing to
// animate.
TEST_F(UIElementTest, ChangesThatEndWhereTheFrameBeganPlayNothing) {
  game::UIElement* element = MakeAnimated("Button", false);
  Frames(1);
  engine::LogCapture capture;
  element->ChangeState(State::Active);
  element->ChangeState(State::Normal);
  Frames(1);
  EXPECT_TRUE(Played(capture).empty());
}

// Capturing starts before the build here, because the clip is played in the very first frame.
// Until that frame the element still reports Normal.
TEST_F(UIElementTest, AStartDisabledElementAnimatesToDisabledAtTheEndOfItsFirstFrame) {
  engine::LogCapture capture;
  game::UIElement* element = MakeAnimated("Button", true);
  EXPECT_EQ(element->State(), State::Normal);
  Frames(1);
  EXPECT_EQ(element->State(), State::Disabled);
  EXPECT_EQ(element->gameObject()->layer(), ui_testing::kDisabledLayer);
  EXPECT_EQ(Played(capture), std::vector<std::string>{"NormalToDisabled"});
  EXPECT_FLOAT_EQ(element->transform()->localPosition().x, 0.0f) << "animated, not sampled at its end";
  EXPECT_FALSE(element->suspendTransitions);
}

TEST_F(UIElementTest, AnInstantChangeShowsTheFinalPoseInTheSameFrame) {
  game::UIElement* element = MakeAnimated("Button", false);
  Frames(1);
  // Passing true skips the one-second move: x is 5, the end of NormalToDisabled, after a single
  // frame.
  element->Disable(true);
  Frames(1);
  EXPECT_FLOAT_EQ(element->transform()->localPosition().x, 5.0f);
}

TEST_F(UIElementTest, MissingClipsWarnAndTheRestStillPlay) {
  game::UIElement* element = MakeAnimated("Button", false);
  auto stranger = std::make_unique<engine::AnimationClip>("Stranger");
  engine::AnimationClip* notHeld = world.AdoptAsset(std::move(stranger));
  // The braced list is built before the assignment, so the original hover clip is read while it is
  // still the first entry. The world owns Stranger, but the element's Animation component does not
  // list it.
  element->transitions[0].animations = {nullptr, notHeld, element->transitions[0].animations[0]};
  Frames(1);
  engine::LogCapture capture;
  element->ChangeState(State::Hover);
  Frames(1);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Button transition from Normal to Hover: an animation is null."));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                               "Button transition from Normal to Hover failed to set animation Stranger."));
  EXPECT_EQ(Played(capture), std::vector<std::string>{"NormalToHover"});
}

TEST_F(UIElementTest, DebugLinesNameTheStateAndMisuse) {
  game::UIElement* element = MakeAnimated("Button", false);
  Frames(1);
  // No frame is stepped after this point, so the expected lines must come from the calls
  // themselves.
  engine::LogCapture capture;
  element->ChangeState(State::Hover);
  element->Disable();
  element->RecieveInput();
  element->IgnoreInput(ui_testing::kDisabledLayer);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "UIElement Button state Changed to Hover"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Telling a disabled object to receive input Button."));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Ignoring Input already disabled UIElement Button."));
}

}  // namespace
