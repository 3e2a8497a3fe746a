/*
 * Checks two controls by calling their input methods directly on a small scene: a slide switch
 * that adds up squared finger travel until it fires, and a zone that moves its object to the
 * disabled layer when a touch lands outside it. A further test makes sure that repeated starts
 * leave one post-load callback. Each test builds its own World and steps it once before sending
 * input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "framework/game_types.h"
#include "framework/startup/initialisation_controller.h"
#include "ui/controls/ui_screen_activate_zone.h"
#include "ui/controls/ui_slide_activate.h"
#include "ui/elements/ui_element.h"
#include "ui/elements/ui_element_input_data.h"
#include "ui/elements/ui_element_manager.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::World;
using game::UIElementInputData;

struct SlideCase {
  const char* name;
  std::vector<Vector3> moves;
  bool allowMultiple;
  // The value expected after the last move; it is held between 0 and 10, and reaching 10 fires the
  // switch.
  float accumulator;
  bool fired;
};
std::ostream& operator<<(std::ostream& os, const SlideCase& c) { return os << c.name; }

struct UISlideActivateTest : testing::TestWithParam<SlideCase> {};

TEST_P(UISlideActivateTest, AccumulatesTheSquaredSlideAlongItsDirection) {
  const SlideCase& c = GetParam();
  game::RegisterGameTypes();
  World world;
  game::UISlideActivate* slide = nullptr;
  world.LoadFirstScene({"Test", "", 0, engine::LoadSceneMode::Single, [&](World& w, const engine::Scene&) {
                          slide = w.CreateGameObject("Switch")->AddComponent<game::UISlideActivate>();
                          slide->allowMultipleActivations = c.allowMultiple;
                        }});
  world.Step(0.02f);
  UIElementInputData record;
  record.valid = true;
  slide->OnInputDown(&record);
  for (const Vector3& m : c.moves) {
    record.deltaPosition = m;
    // One record serves all the moves, so a claim made on one move has to be wiped before the next
    // is sent.
    record.processed = false;
    slide->OnInputMoved(&record);
  }
  EXPECT_FLOAT_EQ(slide->accumulator, c.accumulator);
  EXPECT_EQ(slide->fired, c.fired);
  // The second touch goes to the same component, which shows that touching down clears both the
  // sum and the fired flag.
  slide->OnInputDown(&record);
  EXPECT_FALSE(slide->fired) << "a new touch can fire again";
  EXPECT_FLOAT_EQ(slide->accumulator, 0.0f);
}

// A move of 4 adds 16, which is held at 10 and fires. A move of 3 adds 9 and falls short; a second
// one passes 10. Going down subtracts the square: 2 up gives 4, 1 down leaves 3, and 3 down would
// give -6 but stops at 0.
const SlideCase kSlideCases[] = {
    {"OneMoveOfFourFires", {{0, 4, 0}}, false, 10.0f, true},
    {"MovesOfThreeFireOnTheSecond", {{0, 3, 0}}, false, 9.0f, false},
    {"TwoMovesOfThree", {{0, 3, 0}, {0, 3, 0}}, false, 10.0f, true},
    {"SidewaysCountsNothingAgainst", {{0, 3, 0}, {5, 0, 0}}, false, 9.0f, false},
    {"DownwardLowersButNotBelowZero", {{0, 2, 0}, {0, -1, 0}, {0, -3, 0}}, false, 0.0f, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, UISlideActivateTest, testing::ValuesIn(kSlideCases));

TEST(UISlideActivateRegistrationTest, ARepeatedStartRegistersThePostLoadCallbackOnce) {
  game::RegisterGameTypes();
  World world;
  game::UISlideActivate* slide = nullptr;
  world.LoadFirstScene({"Test", "", 0, engine::LoadSceneMode::Single, [&](World& w, const engine::Scene&) {
                          slide = w.CreateGameObject("Switch")->AddComponent<game::UISlideActivate>();
                        }});
  world.Step(0.02f);
  // A pool sends "Start" at every reuse.
  slide->gameObject()->SendMessage(engine::Name("Start"));
  // Sent twice, so a registration made at each start would leave several entries for this
  // component.
  slide->gameObject()->SendMessage(engine::Name("Start"));
  const auto& phase1 = game::InitialisationController::onPostLoad();
  const engine::ObjectId id = slide->GetObjectId();
  // Counting by owner keeps callbacks that other components put in the shared list out of the
  // result.
  EXPECT_EQ(std::count_if(phase1.begin(), phase1.end(), [id](const auto& c) { return c.owner() == id; }), 1);
}

TEST(UIScreenActivateZoneTest, ATouchOutsideTheZonePassesThroughAndOneInsideStays) {
  game::RegisterGameTypes();
  World world;
  world.SetLayerName(9, "Disabled");
  game::UIScreenActivateZone* zone = nullptr;
  engine::Camera* camera = nullptr;
  world.LoadFirstScene({"Test", "", 0, engine::LoadSceneMode::Single, [&](World& w, const engine::Scene&) {
                          w.CreateGameObject("UI")->AddComponent<game::UIElementManager>()->disabledUILayer =
                              engine::LayerMask{1 << 9};
                          camera = w.CreateGameObject("Camera")->AddComponent<engine::Camera>();
                          GameObject* button = w.CreateGameObject("Left");
                          button->SetLayer(5);
                          button->AddComponent<game::UIElement>();
                          zone = button->AddComponent<game::UIScreenActivateZone>();
                          // The corners are fractions of the view: x from 0 to 0.5 is the left
                          // half, y from 0 to 1 the full height.
                          zone->activateZoneMin = {0, 0, 0};
                          zone->activateZoneMax = {0.5f, 1, 0};
                        }});
  world.Step(0.02f);
  UIElementInputData record;
  record.valid = true;
  record.cam = engine::Ref<engine::Camera>(camera);
  record.position = {320, 360, 0};  // left half
  // The inside touch has to come first, because the outside touch changes the layer that this
  // check reads.
  zone->OnInputDown(&record);
  EXPECT_EQ(zone->gameObject()->layer(), 5);
  record.position = {960, 360, 0};  // right half
  zone->OnInputDown(&record);
  EXPECT_EQ(zone->gameObject()->layer(), 9);
}

}  // namespace
