/*
 * Drives a UIDragScroll with hand-made input records and steps of a small world, then reads back
 * the list's height, its limits and its velocity. Make builds the scene and has to run first,
 * because Record and ListY use the pointers it fills in. One world step follows Make before
 * anything is checked. Records go straight to the OnInput methods, with no cast or input manager
 * in between, and a dragged list is read after the next step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"
#include "framework/game_types.h"
#include "framework/time/delta_realtime.h"
#include "ui/controls/ui_drag_scroll.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::World;
using game::UIDragScroll;
using game::UIElementInputData;

// A vertical list at the origin with a kinematic body and rows (point renderers) at the given
// heights, a camera for the records, a real-time clock, fixed steps of 0.02 s.
struct UIDragScrollTest : testing::Test {
  void Make(const std::vector<float>& rowHeights, const std::function<void(UIDragScroll&)>& setUp = {}) {
    // setUp runs last in the scene callback, when the rows and the scroller exist, so it can
    // change settings before the first step.
    game::RegisterGameTypes();
    engine::Time::SetFixedDeltaTime(0.02f);
    world.LoadFirstScene({"Test", "", 0, engine::LoadSceneMode::Single, [&](World& w, const engine::Scene&) {
                            w.CreateGameObject("Clock")->AddComponent<game::DeltaRealtime>();
                            camera = w.CreateGameObject("UICamera")->AddComponent<engine::Camera>();
                            GameObject* list = w.CreateGameObject("List");
                            list->AddComponent<engine::Rigidbody>()->isKinematic = true;
                            for (float y : rowHeights) {
                              GameObject* row = w.CreateGameObject("Row");
                              row->AddComponent<engine::MeshRenderer>();
                              row->transform()->SetParent(list->transform());
                              row->transform()->SetLocalPosition({0, y, 0});
                            }
                            scroll = list->AddComponent<UIDragScroll>();
                            scroll->viewPortCamTag = "";
                            if (setUp) setUp(*scroll);
                          }});
  }
  // Screen and world heights are separate because the threshold is compared with screen travel
  // while the list follows world travel: with a threshold of 40, screenY 41 and worldY 5 start a
  // drag that moves the list by 5.
  UIElementInputData Record(float screenY, float worldY) const {
    UIElementInputData r;
    r.valid = true;
    r.position = {100.0f, screenY, 0.0f};
    r.worldPoint = {0.0f, worldY, 0.0f};
    r.deltaTime = 0.02f;
    r.cam = engine::Ref<engine::Camera>(camera);
    return r;
  }
  [[nodiscard]] float ListY() const { return scroll->transform()->localPosition().y; }

  World world;
  // Null until Make has run; ListY dereferences scroll without a check.
  engine::Camera* camera = nullptr;
  UIDragScroll* scroll = nullptr;
};

struct LimitCase {
  const char* name;
  std::vector<float> rows;
  float upper;
  float lower;
};
std::ostream& operator<<(std::ostream& os, const LimitCase& c) { return os << c.name; }

struct UIDragScrollLimitTest : UIDragScrollTest, testing::WithParamInterface<LimitCase> {};

TEST_P(UIDragScrollLimitTest, LimitsComeFromTheContentAndTheVisibleArea) {
  const LimitCase& c = GetParam();
  Make(c.rows);
  world.Step(0.02f);
  EXPECT_FLOAT_EQ(scroll->upperScrollLimit.y, c.upper);
  EXPECT_FLOAT_EQ(scroll->lowerScrollLimit.y, c.lower);
  EXPECT_FLOAT_EQ(scroll->upperScrollLimit.x, 0.0f);
}

// With rows from 30 to -100, the bottom lies 80 beyond the reach of -20, so the upper limit is 80,
// and the top row stands 30 above the origin, so the list may go down to -30. Rows ending at -10
// already fit, which leaves both limits at 0.
const LimitCase kLimitCases[] = {
    // The default area reaches 20 below the origin: a list 100 long can go up by 80.
    {"LongerThanTheArea", {0.0f, -50.0f, -100.0f}, 80.0f, 0.0f},
    {"ShorterThanTheArea", {0.0f, -10.0f}, 0.0f, 0.0f},
    {"ReachingAboveTheArea", {30.0f, -100.0f}, 80.0f, -30.0f},
    {"NoRows", {}, 0.0f, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(Cases, UIDragScrollLimitTest, testing::ValuesIn(kLimitCases));

TEST_F(UIDragScrollTest, ADragBelowTheThresholdMovesAndClaimsNothing) {
  Make({0.0f, -100.0f}, [](UIDragScroll& s) { s.scrollThreshold = 40.0f; });
  world.Step(0.02f);
  UIElementInputData down = Record(0.0f, 0.0f);
  scroll->OnInputDown(&down);
  UIElementInputData short_ = Record(30.0f, 3.0f);
  scroll->OnInputMoved(&short_);
  EXPECT_FALSE(short_.processed);
  // The step gives a wrongly stored movement the chance to show before the height is read.
  world.Step(0.02f);
  EXPECT_FLOAT_EQ(ListY(), 0.0f);
  // Past the threshold the whole travel of the hit point since the touch went down applies.
  UIElementInputData far = Record(41.0f, 5.0f);
  scroll->OnInputMoved(&far);
  EXPECT_TRUE(far.processed);
  world.Step(0.02f);
  EXPECT_NEAR(ListY(), 5.0f, 1e-4f);
}

TEST_F(UIDragScrollTest, ReleaseSlidesOnWithFriction) {
  Make({0.0f, -100.0f});
  world.Step(0.02f);
  UIElementInputData down = Record(0.0f, 0.0f);
  scroll->OnInputDown(&down);
  UIElementInputData moved = Record(10.0f, 4.0f);  // 4 units in 0.02 s: 200 per second
  scroll->OnInputMoved(&moved);
  world.Step(0.02f);
  ASSERT_NEAR(ListY(), 4.0f, 1e-4f);
  UIElementInputData up = Record(10.0f, 4.0f);
  scroll->OnInputUp(&up);
  world.Step(0.02f);
  EXPECT_NEAR(ListY(), 8.0f, 1e-3f);  // 200 x 0.02
  // One step costs a tenth of the speed, 200 to 180. The slide is applied at the full 200 first:
  // the list goes from 4 to 8, not to 7.6.
  EXPECT_NEAR(scroll->velocity.y, 180.0f, 1e-2f);
}

TEST_F(UIDragScrollTest, AFingerHoldingStillStopsTheList) {
  Make({0.0f, -100.0f});
  world.Step(0.02f);
  UIElementInputData down = Record(0.0f, 0.0f);
  scroll->OnInputDown(&down);
  UIElementInputData moved = Record(10.0f, 4.0f);
  scroll->OnInputMoved(&moved);
  world.Step(0.02f);
  UIElementInputData still = Record(10.0f, 4.0f);
  // Repeating the same world point takes the speed out of the drag. Without this record the
  // release would slide on to 8, as in the test above.
  scroll->OnInputStationary(&still);
  EXPECT_TRUE(still.processed);
  UIElementInputData up = Record(10.0f, 4.0f);
  scroll->OnInputUp(&up);
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_NEAR(ListY(), 4.0f, 1e-4f);
}

TEST_F(UIDragScrollTest, PositionsAreClampedOnTheScrolledAxisOnly) {
  Make({0.0f, -100.0f});
  world.Step(0.02f);
  scroll->SetScrollerPosition({7.0f, 500.0f, 0.0f}, false);
  EXPECT_FLOAT_EQ(ListY(), 80.0f);
  EXPECT_FLOAT_EQ(scroll->transform()->localPosition().x, 7.0f);
  scroll->SetScrollerPosition({0.0f, -5.0f, 0.0f}, false);
  EXPECT_FLOAT_EQ(ListY(), 0.0f);
  // Measured at the starting position, and the list is left where it was.
  scroll->SetScrollerPosition({0.0f, 30.0f, 0.0f}, false);
  // Called with the list at 30. Measured from there, the last row would lie at -70 and the limit
  // would come out as 50 instead of 80.
  scroll->GenerateScrollLimit();
  EXPECT_FLOAT_EQ(scroll->upperScrollLimit.y, 80.0f);
  EXPECT_FLOAT_EQ(ListY(), 30.0f);
}

TEST_F(UIDragScrollTest, WhilePausedItStillMovesOncePerFrameWithRealTime) {
  Make({0.0f, -100.0f});
  world.Step(0.02f);
  engine::Time::SetTimeScale(0.0f);
  scroll->velocity = {0.0f, 100.0f, 0.0f};
  // With the time scale at zero the movement has to come from real time: 100 x 0.05 = 5. The speed
  // drops once, to 90, although 0.05 s spans more than two fixed steps of 0.02 s.
  world.Step(0.05f);
  EXPECT_NEAR(ListY(), 5.0f, 1e-3f);
  EXPECT_NEAR(scroll->velocity.y, 90.0f, 1e-2f);
}

}  // namespace
