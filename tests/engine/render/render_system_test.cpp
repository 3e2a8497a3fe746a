/*
 * Drives the render system one frame at a time and checks when renderers become visible or
 * invisible and who is told. Tests move, disable, relayer or destroy a cube or change a camera,
 * call Frame(), then compare isVisible() and the log that the probes write to. The visibility
 * state is worked out during the frame, so a change made between frames shows only after the next
 * one. The log is never cleared within a test, so every expected list holds the entries from the
 * start of that test.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/execution_order.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "render_fixture.h"

namespace {

using engine::MeshRenderer;
using engine::Vector3;
using render_testing::VisibilityProbe;
using Entries = std::vector<std::string>;

// One camera at the origin looking along +z (60 degrees, 0.3 to 100) and a cube ten units ahead.
struct VisibilityTest : render_testing::RenderFixture {
  // Member initialisers run after the base fixture's constructor, so the world and the 800 x 600
  // screen are ready here.
  engine::Camera* camera = MakeCamera("Camera", {0.0f, 0.0f, 0.0f});
  MeshRenderer* cube = nullptr;

  VisibilityTest() {
    camera->farClipPlane = 100.0f;
    cube = MakeCube("Cube", {0.0f, 0.0f, 10.0f});
  }

  void MoveCube(const Vector3& position) { cube->transform()->SetPosition(position); }
};

TEST_F(VisibilityTest, StartsNotVisibleAndReportsEnteringAndLeavingTheView) {
  EXPECT_FALSE(cube->isVisible());
  Frame();
  EXPECT_TRUE(cube->isVisible());
  EXPECT_EQ(log.entries, (Entries{"Cube:Visible"}));

  Frame();
  EXPECT_EQ(log.entries, (Entries{"Cube:Visible"})) << "no change, no report";

  // With a 60 degree vertical view and a 4:3 screen, the view reaches about 7.7 units to each side
  // at depth 10, so x = 100 is well outside.
  MoveCube({100.0f, 0.0f, 10.0f});
  EXPECT_TRUE(cube->isVisible()) << "the state changes at the visibility step only";
  Frame();
  EXPECT_FALSE(cube->isVisible());
  MoveCube({0.0f, 0.0f, -5.0f});  // behind the camera
  Frame();
  // The cube is 1 unit deep, so its near face is at 100.3 - 0.5 = 99.8, short of the far plane at
  // 100. Its centre is already beyond the plane, which shows that the box is tested and not the
  // centre. The move behind the camera before this added no entry, because the cube was already
  // invisible.
  MoveCube({0.0f, 0.0f, 100.3f});  // its near face just inside the far plane
  Frame();
  EXPECT_TRUE(cube->isVisible());
  EXPECT_EQ(log.entries, (Entries{"Cube:Visible", "Cube:Invisible", "Cube:Visible"}));
}

TEST_F(VisibilityTest, DisablingTheRendererReportsInvisibleAtTheNextStep) {
  Frame();
  cube->SetEnabled(false);
  EXPECT_TRUE(cube->isVisible());
  Frame();
  EXPECT_FALSE(cube->isVisible());
  cube->SetEnabled(true);
  Frame();
  EXPECT_EQ(log.entries, (Entries{"Cube:Visible", "Cube:Invisible", "Cube:Visible"}));

  // Off and on again before the step: nothing to report.
  cube->SetEnabled(false);
  cube->SetEnabled(true);
  Frame();
  EXPECT_EQ(log.entries.size(), 3u);
}

TEST_F(VisibilityTest, ALayerLeavingTheCullingMaskHidesTheRenderer) {
  Frame();
  cube->gameObject()->SetLayer(8);
  // The mask has every bit but that of layer 8, the layer the cube has just moved to.
  camera->cullingMask = engine::LayerMask{~(1 << 8)};
  Frame();
  EXPECT_FALSE(cube->isVisible());
  camera->cullingMask = engine::LayerMask{1 << 8};
  Frame();
  // Now the mask holds layer 8 alone, so going back to layer 0 hides the cube again, this time by
  // changing the object and not the camera.
  cube->gameObject()->SetLayer(0);
  Frame();
  EXPECT_EQ(log.entries, (Entries{"Cube:Visible", "Cube:Invisible", "Cube:Visible", "Cube:Invisible"}));
}

TEST_F(VisibilityTest, DisabledReceiversStillGetTheHooks) {
  Frame();
  auto* probe = cube->GetComponent<VisibilityProbe>();
  // Disabling the probe does not silence it: both later changes still reach the log. Compare the
  // deactivated object further down, whose probe hears nothing.
  probe->SetEnabled(false);
  MoveCube({100.0f, 0.0f, 10.0f});
  Frame();
  MoveCube({0.0f, 0.0f, 10.0f});
  Frame();
  EXPECT_EQ(log.entries, (Entries{"Cube:Visible", "Cube:Invisible", "Cube:Visible"}));
}

TEST_F(VisibilityTest, AnyEnabledCameraThatCullsTheLayerInCanSeeIt) {
  engine::Camera* side = MakeCamera("Side", {100.0f, 0.0f, 0.0f});
  // Here the cube is ten units ahead of the side camera and out of the first camera's view, so the
  // side camera alone decides the result.
  MoveCube({100.0f, 0.0f, 10.0f});
  Frame();
  EXPECT_TRUE(cube->isVisible());
  side->SetEnabled(false);
  Frame();
  EXPECT_FALSE(cube->isVisible());
  // The component is enabled again but its object is inactive, which must count as no camera. The
  // next step reactivates the object and empties the mask instead. The cube stays invisible
  // through all of these, so the log gains nothing after the first "Invisible".
  side->SetEnabled(true);
  side->gameObject()->SetActive(false);
  Frame();
  EXPECT_FALSE(cube->isVisible());
  side->gameObject()->SetActive(true);
  side->cullingMask = engine::LayerMask{0};
  Frame();
  EXPECT_FALSE(cube->isVisible());
  EXPECT_EQ(log.entries, (Entries{"Cube:Visible", "Cube:Invisible"}));
}

TEST_F(VisibilityTest, ADeactivatedRendererStopsBeingVisibleAndReportsAgainWhenBack) {
  Frame();
  cube->gameObject()->SetActive(false);
  Frame();
  EXPECT_FALSE(cube->isVisible());
  // Its behaviours are inactive too, so nobody hears the change.
  EXPECT_EQ(log.entries, (Entries{"Cube:Visible"}));
  // Coming back reports "Visible" a second time with no "Invisible" between the two, so a receiver
  // can't rely on the hooks alternating.
  cube->gameObject()->SetActive(true);
  Frame();
  EXPECT_TRUE(cube->isVisible());
  EXPECT_EQ(log.entries, (Entries{"Cube:Visible", "Cube:Visible"}));
}

TEST_F(VisibilityTest, ADestroyedVisibleRendererReportsInvisibleToItsObject) {
  MeshRenderer* other = MakeCube("Other", {1.0f, 0.0f, 10.0f});
  Frame();
  // Only the renderer component is destroyed here and on the next line, by the deferred and the
  // immediate way. The objects and their probes live on to receive the report at the next frame,
  // once each.
  world.Destroy(cube);
  world.DestroyImmediate(other);
  Frame();
  EXPECT_EQ(log.entries, (Entries{"Cube:Visible", "Other:Visible", "Cube:Invisible", "Other:Invisible"}));
  Frame();
  EXPECT_EQ(log.entries.size(), 4u);
}

// Spawns a visible cube during its Update.
class CubeSpawner : public engine::Behaviour {
 public:
  // Must be set before the first frame, since Update uses it unchecked.
  render_testing::RenderFixture* fixture = nullptr;
  MeshRenderer* spawned = nullptr;
  void Update() override {
    // The check on `spawned` limits this to one cube, although Update runs each frame.
    if (!spawned) spawned = fixture->MakeCube("Spawned", {0.0f, 1.0f, 10.0f});
  }
};

TEST_F(VisibilityTest, ARendererIsNotVisibleBeforeItsFirstFrame) {
  auto* spawner = world.CreateGameObject("Spawner")->AddComponent<CubeSpawner>();
  spawner->fixture = this;
  Frame();
  ASSERT_NE(spawner->spawned, nullptr);
  EXPECT_FALSE(spawner->spawned->isVisible());
  Frame();
  EXPECT_TRUE(spawner->spawned->isVisible());
  EXPECT_EQ(log.entries, (Entries{"Cube:Visible", "Spawned:Visible"}));
}

// These add no behaviour; they exist so that two distinct classes can be given different execution
// priorities.
class EarlyProbe : public VisibilityProbe {};
class LateProbe : public VisibilityProbe {};

void RegisterOrderedProbes() {
  // The class table and the priorities outlive a single test, so registration happens once even if
  // the test runs repeatedly in one process.
  static bool done = false;
  if (done) return;
  done = true;
  engine::ExecutionOrder::Set("VisibilityTestEarlyProbe", -10);
  engine::ExecutionOrder::Set("VisibilityTestLateProbe", 10);
  engine::ClassDB::Class<EarlyProbe, VisibilityProbe>("VisibilityTestEarlyProbe");
  engine::ClassDB::Class<LateProbe, VisibilityProbe>("VisibilityTestLateProbe");
}

template <typename Probe>
void AddProbe(MeshRenderer* renderer, testing_support::EventLog& log, const std::string& label) {
  auto* probe = renderer->gameObject()->AddComponent<Probe>();
  probe->log = &log;
  probe->label = label;
}

TEST_F(VisibilityTest, ReceiversHearInExecutionPriorityOrderThenCreationOrder) {
  RegisterOrderedProbes();
  MeshRenderer* second = MakeCube("Second", {1.0f, 0.0f, 10.0f});
  // The probes are added in an order unlike the expected one: late first, and the early one of the
  // second cube before that of the first. Neither attachment order alone nor grouping by renderer
  // could give the expected list.
  AddProbe<LateProbe>(cube, log, "CubeLate");
  AddProbe<EarlyProbe>(second, log, "SecondEarly");
  AddProbe<EarlyProbe>(cube, log, "CubeEarly");
  Frame();
  // Across both renderers' objects: the early class first, then priority 0, then the late class.
  EXPECT_EQ(log.entries, (Entries{"SecondEarly:Visible", "CubeEarly:Visible", "Cube:Visible", "Second:Visible",
                                  "CubeLate:Visible"}));
}

TEST_F(VisibilityTest, RenderersAreListedInCreationOrderUntilDestroyed) {
  auto& system = world.GetOrAddSystem<engine::RenderSystem>();
  MeshRenderer* later = MakeCube("Later", {});
  EXPECT_EQ(system.renderers(), (std::vector<engine::Renderer*>{cube, later}));
  // Destroying the object removes its renderer from the list at once, with no frame in between.
  world.DestroyImmediate(cube->gameObject());
  EXPECT_EQ(system.renderers(), (std::vector<engine::Renderer*>{later}));
}

}  // namespace
