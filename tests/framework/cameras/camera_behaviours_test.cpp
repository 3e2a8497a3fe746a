/*
 * Checks camera-dependent components by building a scene around one main camera, stepping the
 * world and reading the values they drive. CameraWorld loads the scene, and each test passes it a
 * callback that adds the component under test. The aspect tests change the camera's aspect between
 * two steps, while the vignette and flare tests compare the result of a single step with the
 * camera's geometry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "engine/core/game_object.h"
#include "engine/core/math_utils.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"
#include "engine/services/platform.h"
#include "framework/cameras/aspect_to_fov.h"
#include "framework/cameras/camera_vignette.h"
#include "framework/cameras/lens_flare_fast_fade.h"
#include "framework/cameras/position_from_aspect.h"
#include "framework/cameras/rotation_from_aspect.h"
#include "framework/game_types.h"

namespace {

using engine::AnimationCurve;
using engine::Camera;
using engine::GameObject;
using engine::Vector3;
using engine::World;

// A main camera at the origin looking along +Z with a set aspect, and whatever `build` adds.
struct CameraWorld {
  // The callback runs while the scene loads, inside this constructor, so components it adds are
  // ready when the constructor returns. Tests keep pointers to them in locals declared before the
  // fixture.
  explicit CameraWorld(const std::function<void(World&, Camera&)>& build) {
    game::RegisterGameTypes();
    world.SetDefinedTags({"Untagged", "MainCamera", "UICamera"});
    world.LoadFirstScene({"Test", "", 0, engine::LoadSceneMode::Single, [&](World& w, const engine::Scene&) {
                            GameObject* g = w.CreateGameObject("Main");
                            g->SetTag("MainCamera");
                            camera = g->AddComponent<Camera>();
                            // A fixed aspect makes the results independent of the screen: 1.5 is
                            // the starting point for the expected values below.
                            camera->SetAspect(1.5f);
                            build(w, *camera);
                          }});
  }
  World world;
  Camera* camera = nullptr;
};

// Reads, for each component, the value its curve drives: 10 x aspect.
enum class Kind { FieldOfView, Position, Rotation };
// The component to test, how far the aspect moves from 1.5, and whether the component should
// follow.
struct AspectCase {
  Kind kind;
  float change;
  bool applied;
};
std::ostream& operator<<(std::ostream& os, const AspectCase& c) {
  return os << static_cast<int>(c.kind) << " by " << c.change;
}

struct AspectChangeTest : testing::TestWithParam<AspectCase> {};

TEST_P(AspectChangeTest, OnlyAChangeAboveOneHundredthApplies) {
  const AspectCase& c = GetParam();
  // A straight line from 10 at aspect 1 to 20 at aspect 2, so the starting aspect of 1.5 gives 15.
  const AnimationCurve curve = AnimationCurve::Linear(1.0f, 10.0f, 2.0f, 20.0f);
  // Set inside the callback to fetch whichever value the component drives, so one test body serves
  // all three. The closures outlive the callback, which is why they copy the component pointers.
  std::function<float()> read;
  CameraWorld fixture([&](World& w, Camera& cam) {
    switch (c.kind) {
      case Kind::FieldOfView: {
        auto* fov = cam.gameObject()->AddComponent<game::AspectToFOV>();
        fov->aspectToFOV = curve;
        read = [&cam] { return cam.fieldOfView; };
        break;
      }
      case Kind::Position: {
        auto* pos = w.CreateGameObject("Placed")->AddComponent<game::PositionFromAspect>();
        pos->aspectToY = curve;
        read = [pos] { return pos->transform()->localPosition().y; };
        break;
      }
      case Kind::Rotation: {
        auto* rot = w.CreateGameObject("Turned")->AddComponent<game::RotationFromAspect>();
        rot->aspectToY = curve;
        read = [rot] { return rot->transform()->localEulerAngles().y; };
        break;
      }
    }
  });
  fixture.world.Step(0.02f);
  EXPECT_NEAR(read(), 15.0f, 1e-3f);
  fixture.camera->SetAspect(1.5f + c.change);
  fixture.world.Step(0.02f);
  // An applied change of 0.02 gives 10 x (2.5 + 0.02) - 10 = 15.2, which is the curve at 1.52. A
  // change of 0.005 is below the threshold and leaves 15.
  EXPECT_NEAR(read(), c.applied ? 10.0f * (2.5f + c.change) - 10.0f : 15.0f, 1e-3f);
}

const AspectCase kAspectCases[] = {
    {Kind::FieldOfView, 0.005f, false}, {Kind::FieldOfView, 0.02f, true}, {Kind::Position, 0.005f, false},
    {Kind::Position, 0.02f, true},      {Kind::Rotation, 0.005f, false},  {Kind::Rotation, 0.02f, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, AspectChangeTest, testing::ValuesIn(kAspectCases));

// The first step gives 15 on both platforms. On the iPhone the component then disables itself, so
// the later aspect of 1.8 changes nothing there, while Android follows it to 18.
TEST(AspectToFOVTest, StaysOnOnAndroidAndStopsOnAnIPhone) {
  for (auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::IPhonePlayer}) {
    game::AspectToFOV* fov = nullptr;
    CameraWorld fixture([&](World&, Camera& cam) {
      // Set before the component is added, so it meets the right platform from its first call.
      engine::Platform::SetPlatform(platform);
      fov = cam.gameObject()->AddComponent<game::AspectToFOV>();
      fov->aspectToFOV = AnimationCurve::Linear(1.0f, 10.0f, 2.0f, 20.0f);
    });
    fixture.world.Step(0.02f);
    EXPECT_EQ(fov->enabled(), platform == engine::RuntimePlatform::Android);
    fixture.camera->SetAspect(1.8f);
    fixture.world.Step(0.02f);
    EXPECT_NEAR(fixture.camera->fieldOfView, platform == engine::RuntimePlatform::Android ? 18.0f : 15.0f, 1e-3f);
  }
}

TEST(CameraVignetteTest, ScalesTheQuadToCoverTheViewAtItsDepth) {
  game::CameraVignette* vignette = nullptr;
  CameraWorld fixture([&](World& w, Camera&) {
    GameObject* quad = w.CreateGameObject("Vignette");
    quad->transform()->SetPosition({0, 0, 10});
    vignette = quad->AddComponent<game::CameraVignette>();
    vignette->vignetteCameraTag = "";
    vignette->vignetteSize = {2.0f, 4.0f};
  });
  fixture.world.Step(0.02f);
  // Half the view's height at depth 10, for a vertical field of view of 60 degrees: 10 x tan 30 =
  // 5.774. Times the aspect of 1.5, the half width is 8.660.
  const float halfHeight = 10.0f * std::tan(30.0f * engine::Mathf::Deg2Rad);
  const float halfWidth = halfHeight * 1.5f;
  const Vector3 scale = vignette->transform()->localScale();
  EXPECT_NEAR(scale.x, halfWidth, 1e-3f);  // 2 wide: half width over 1
  EXPECT_NEAR(scale.y, 1.0f, 1e-6f);
  // The height goes to z because the quad lies in its local XZ plane, which leaves y at 1. The
  // mesh is 4 long, so the scale is 5.774 / 2 = 2.887.
  EXPECT_NEAR(scale.z, halfHeight / 2.0f, 1e-3f);
}

// The horizontal viewport position of the flare's point, where 0 to 1 is on screen, whether a wall
// stands in front of it, and whether the flare should show.
struct FlareCase {
  const char* name;
  float viewportX;
  bool blocked;
  bool shown;
};
std::ostream& operator<<(std::ostream& os, const FlareCase& c) { return os << c.name; }

struct LensFlareFastFadeTest : testing::TestWithParam<FlareCase> {};

TEST_P(LensFlareFastFadeTest, HiddenOffScreenBeyondTheBufferOrWhenBlocked) {
  const FlareCase& c = GetParam();
  engine::LensFlare* flare = nullptr;
  CameraWorld fixture([&](World& w, Camera& cam) {
    // The point at viewport (viewportX, 0.5) at depth 20.
    GameObject* point = w.CreateGameObject("FlarePoint");
    // The point is placed through the camera, so each case can state its position in viewport
    // terms. It is a separate object from the flare, which tells visibility at the point apart
    // from the flare's own position.
    point->transform()->SetPosition(cam.ViewportToWorldPoint({c.viewportX, 0.5f, 20.0f}));
    GameObject* g = w.CreateGameObject("Flare");
    flare = g->AddComponent<engine::LensFlare>();
    flare->color = {1.0f, 0.8f, 0.5f, 1.0f};
    auto* fade = g->AddComponent<game::LensFlareFastFade>();
    fade->lensFlareTransform = engine::Ref<engine::Transform>(point->transform());
    fade->rayMask = engine::LayerMask{1};
    if (c.blocked) {
      GameObject* wall = w.CreateGameObject("Wall");
      // At depth 10 the wall stands halfway to the point at depth 20, so a ray from the camera to
      // the point has to cross it.
      wall->transform()->SetPosition(cam.ViewportToWorldPoint({c.viewportX, 0.5f, 10.0f}));
      wall->transform()->SetLocalScale(Vector3(4.0f));
      wall->AddComponent<engine::BoxCollider>();
    }
  });
  fixture.world.Step(0.02f);
  // A hidden flare is turned black, while a visible one keeps the exact colour it was given.
  const engine::Color expected = c.shown ? engine::Color{1.0f, 0.8f, 0.5f, 1.0f} : engine::Color::Black();
  EXPECT_EQ(flare->color, expected);
}

// Slightly off screen still counts as visible: -0.1 shows the flare, while -0.3 on the left and
// 1.3 on the right hide it, so the buffer ends somewhere between 0.1 and 0.3 beyond the edge.
const FlareCase kFlareCases[] = {
    {"OnScreen", 0.5f, false, true},
    {"JustOffWithinTheBuffer", -0.1f, false, true},
    {"BeyondTheBuffer", -0.3f, false, false},
    {"BeyondTheBufferRight", 1.3f, false, false},
    {"Blocked", 0.5f, true, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, LensFlareFastFadeTest, testing::ValuesIn(kFlareCases),
                         [](const testing::TestParamInfo<FlareCase>& info) { return info.param.name; });

}  // namespace
