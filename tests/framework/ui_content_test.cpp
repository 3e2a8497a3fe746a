/*
 * Loads the game's content into a World, runs fixed frames, and taps the first menu's button
 * through scripted touches. The fixture finds the button, its element and the UI camera, turns on
 * the button's event logging and records every state change. Each test projects a world position
 * to a screen point, and the tap tests feed that point to the input script. Results are then read
 * from the captured log and the recorded states.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene_manager.h"
#include "framework/game_types.h"
#include "ui/controls/ui_button.h"
#include "ui/elements/ui_element.h"
#include "ui/elements/ui_element_manager.h"
#include "ui/menus/ui_menu.h"
#include "ui/menus/ui_menu_manager.h"

// The first menu of the shipped content, touched as the runner's scripted input touches it.
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::World;
using State = game::UIElement::UIElementState;

constexpr float kFrame = 1.0f / 60.0f;

class UIContentTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests use the looked-up pointers
  // without null checks of their own.
  void SetUp() override {
    game::RegisterGameTypes();
    input_ = &world_.GetOrAddSystem<engine::InputSystem>();
    ASSERT_TRUE(engine::ContentLoader::Load(world_, COVERFIRE_SOURCE_CONTENT));
    ASSERT_NE(engine::SceneManager::LoadFirstScene(), nullptr);
    world_.Step(kFrame);
    button_ = world_.FindObjectOfType<game::UIButton>();
    ASSERT_NE(button_, nullptr);
    element_ = button_->GetComponent<game::UIElement>();
    ASSERT_NE(element_, nullptr);
    engine::GameObject* cameraObject = world_.FindWithTag("UICamera");
    ASSERT_NE(cameraObject, nullptr);
    camera_ = cameraObject->GetComponent<engine::Camera>();
    ASSERT_NE(camera_, nullptr);
    // The tap tests depend on this flag: without the logged events the "beside the button" test
    // would find no lines whatever happened.
    button_->debugEvents = true;  // each event fired is then logged
    // Added after the first frame, so states_ holds only the changes that follow set-up.
    element_->onStateChanged.Add([this](game::UIElement* element) { states_.push_back(element->state); });
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) world_.Step(kFrame);
  }

  // A scripted finger down a few frames from now and up two frames later, then time to settle.
  void TapAndStep(const engine::Vector3& screen) {
    // Script frames are absolute, so they are counted from the current frame. With now at 1, the
    // finger goes down at frame 4 and up at 6, and ten steps run on to frame 11.
    const std::uint64_t now = world_.clock().frameCount;
    const std::string script = fmt::format(
        R"({{"events": [{{"frame": {0}, "touch": {{"id": 0, "phase": "Began", "x": {1}, "y": {2}}}}},
                        {{"frame": {3}, "touch": {{"id": 0, "phase": "Ended"}}}}]}})",
        now + 3, screen.x, screen.y, now + 5);
    ASSERT_TRUE(input_->script().LoadJson(script));
    Steps(10);
  }

  [[nodiscard]] std::string EventLine(const char* event) const {
    return fmt::format("UIButton {} {}", button_->gameObject()->name(), event);
  }

  World world_;
  // Being a member, the capture exists before SetUp loads the content, so the zero error and
  // warning counts cover loading too.
  LogCapture log_;
  engine::InputSystem* input_ = nullptr;
  game::UIButton* button_ = nullptr;
  game::UIElement* element_ = nullptr;
  engine::Camera* camera_ = nullptr;
  std::vector<State> states_;
};

TEST_F(UIContentTest, FirstMenuIsShownWithItsButtonOnTheUILayerInFrontOfTheUICamera) {
  Steps(5);
  ASSERT_NE(game::UIMenuManager::GetInstance(), nullptr);
  ASSERT_NE(game::UIElementManager::GetInstance(), nullptr);
  EXPECT_EQ(game::UIMenuManager::UICamera(), camera_) << "the camera existed when the managers were made";
  const game::UIMenu* menu = game::UIMenuManager::GetInstance()->GetCurrentMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->gameObject()->activeInHierarchy());
  EXPECT_TRUE(button_->gameObject()->activeInHierarchy());
  EXPECT_EQ(button_->gameObject()->layer(), world_.NameToLayer("UI"));
  const engine::Vector3 screen = camera_->WorldToScreenPoint(button_->transform()->position());
  EXPECT_GT(screen.z, 0.0f) << "in front of the camera";
  EXPECT_EQ(element_->state, State::Normal);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

TEST_F(UIContentTest, ScriptedTapOnTheButtonPressesReleasesAndTapsIt) {
  const engine::Vector3 screen = camera_->WorldToScreenPoint(button_->transform()->position());
  TapAndStep(screen);
  EXPECT_TRUE(log_.Contains(LogLevel::Info, EventLine("On Down Event")));
  EXPECT_TRUE(log_.Contains(LogLevel::Info, EventLine("On Up Event")));
  EXPECT_TRUE(log_.Contains(LogLevel::Info, EventLine("On Tapped Event")));
  EXPECT_FALSE(log_.Contains(LogLevel::Info, EventLine("On Canceled Event")));
  // Released under the pointer, in mouse input mode it may pass Hover on its way back to Normal.
  ASSERT_FALSE(states_.empty());
  // Only the first and last states are fixed; what lies between may vary with the input mode.
  EXPECT_EQ(states_.front(), State::Active);
  EXPECT_EQ(states_.back(), State::Normal);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

TEST_F(UIContentTest, ScriptedTapBesideTheButtonLeavesItAlone) {
  // Three world units above the button's position, converted after the offset so that the camera
  // decides how many pixels that is.
  const engine::Vector3 screen = camera_->WorldToScreenPoint(button_->transform()->position() +
                                                             engine::Vector3(0.0f, 3.0f, 0.0f));
  TapAndStep(screen);
  // With an empty event name the line is just "UIButton", the object's name and a trailing space.
  // That is the start of every event line, so one substring check rules out all events.
  EXPECT_FALSE(log_.ContainsSubstring(LogLevel::Info, EventLine("")));
  EXPECT_TRUE(states_.empty());
  EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

}  // namespace
