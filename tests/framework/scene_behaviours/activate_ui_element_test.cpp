/*
 * Checks when a delayed activation brings a UI element out of its disabled state, on real time, on
 * game time, at once or not at all. Make builds a scene with a clock, an element manager and a
 * button, and lets the test change the component before its first frame. Frames then advances the
 * world, while the time scale decides whether game time passes too.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/game_types.h"
#include "framework/scene_behaviours/activate_ui_element.h"
#include "framework/time/delta_realtime.h"
#include "ui/elements/ui_element.h"
#include "ui/elements/ui_element_manager.h"

namespace {

using engine::World;
using game::ActivateUIElement;
using game::UIElement;
using State = UIElement::UIElementState;

// A real-time clock, the UI element manager and an element with an ActivateUIElement beside it, frames of 0.25 s.
struct ActivateUIElementTest : testing::Test {
  void Make(const std::function<void(ActivateUIElement&)>& setUp, bool withElement = true) {
    game::RegisterGameTypes();
    world.LoadFirstScene({"Test", "", 0, engine::LoadSceneMode::Single, [&](World& w, const engine::Scene&) {
                            w.CreateGameObject("Clock")->AddComponent<game::DeltaRealtime>();
                            // Disabling an element goes through the element manager.
                            w.CreateGameObject("UI")->AddComponent<game::UIElementManager>()->disabledUILayer =
                                engine::LayerMask{1 << 9};
                            engine::GameObject* g = w.CreateGameObject("Button");
                            // Added before the ActivateUIElement on the same object; the last test
                            // leaves it out to cover a missing element.
                            if (withElement) element = g->AddComponent<UIElement>();
                            activate = g->AddComponent<ActivateUIElement>();
                            setUp(*activate);
                          }});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(0.25f);
  }

  World world;
  UIElement* element = nullptr;
  ActivateUIElement* activate = nullptr;
};

TEST_F(ActivateUIElementTest, RealTimeDelayEndsWhilePaused) {
  Make([](ActivateUIElement&) {});
  engine::Time::SetTimeScale(0.0f);
  Frames(1);  // first frame: the element is disabled and the countdown starts with this frame's time
  EXPECT_EQ(element->State(), State::Disabled);
  EXPECT_FALSE(activate->complete);
  // With the first frame this makes 4 x 0.25 = 1 s of real time, although game time stands still.
  Frames(3);
  EXPECT_TRUE(activate->complete);
  // It is enough that the element has left Disabled; which state it enters is left open.
  EXPECT_NE(element->State(), State::Disabled);
}

TEST_F(ActivateUIElementTest, GameTimeDelayWaitsForeverAtTimeScaleZero) {
  Make([](ActivateUIElement& a) { a.useGameTime = true; });
  engine::Time::SetTimeScale(0.0f);
  // Twenty frames are 5 s of real time, five times what completes the real-time delay.
  Frames(20);
  EXPECT_FALSE(activate->complete);
  EXPECT_EQ(element->State(), State::Disabled);
  engine::Time::SetTimeScale(1.0f);
  // Game time runs again, and 4 x 0.25 = 1 s of it ends the delay.
  Frames(4);
  EXPECT_TRUE(activate->complete);
}

TEST_F(ActivateUIElementTest, ActivateAtStartEnablesInTheFirstFrame) {
  Make([](ActivateUIElement& a) { a.activateAtStart = true; });
  Frames(1);
  EXPECT_TRUE(activate->complete);
  EXPECT_NE(element->State(), State::Disabled);
}

TEST_F(ActivateUIElementTest, WithoutAnElementItStaysDisabled) {
  Make([](ActivateUIElement&) {}, false);
  // Two seconds, twice what completes the delay when there is an element.
  Frames(8);
  EXPECT_FALSE(activate->enabled());
  EXPECT_FALSE(activate->complete);
}

}  // namespace
