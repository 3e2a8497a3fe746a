/*
 * Checks the screen vignette: it scales itself to the camera's aspect ratio, and swaps its normal
 * picture for a damage one while a flash clip plays. A damage request swaps them at once; when the
 * clip's length has passed, the normal one comes back and the return clip starts. A new request
 * restarts that wait, and a disabled manager ignores damage and aspect alike. The timing tests
 * count steps of an eighth of a second against the clip lengths.
 */
#include "levels/cameras/vignette_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "framework/game_types.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::VignetteManager;

constexpr float kFrame = 0.125f;

// The main camera at aspect 1.777, and a vignette whose x scale is its aspect ratio (y kept), with
// its two vignettes (the damage one inactive in the scene), a 0.5 s flash and a 0.25 s return.
struct VignetteManagerTest : testing::Test {
  VignetteManagerTest() {
    game::RegisterGameTypes();
    // The camera exists with its tag and aspect before the vignette, which fits itself to that
    // aspect when created.
    GameObject* cameraObject = world.CreateGameObject("Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetAspect(1.777f);

    // Until EndBuild the creation callbacks are held back, so the manager first runs with its
    // children, clips and curve in place.
    world.BeginBuild();
    GameObject* root = world.CreateGameObject("Vignette");
    root->transform()->SetLocalScale(Vector3(1.0f, 3.0f, 1.0f));
    normal = Child(root, "GradVignette");
    // Unlike the normalScale of 2, so that a scale of 2 later shows that the manager set it.
    normal->transform()->SetLocalScale(Vector3(7.0f));
    damage = Child(root, "VignetteDamage");
    // Inactive from the start, so the manager's search must find inactive children too.
    damage->SetActive(false);
    animation = root->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    flash = Clip("Flash", 0.5f);
    back = Clip("Return", 0.25f);
    animation->clips = {flash, back};
    vignette = root->AddComponent<VignetteManager>();
    vignette->damageAnimation = flash;
    vignette->returnToNormalAnimation = back;
    // The line through (1, 1) and (2, 2) returns its input, so the x scale reads back as the
    // aspect that was last applied. The tests keep their aspects between 1 and 2.
    vignette->aspectToX = engine::AnimationCurve::Linear(1.0f, 1.0f, 2.0f, 2.0f);
    vignette->normalScale = Vector3(2.0f);
    world.EndBuild();
  }
  GameObject* Child(GameObject* parent, const char* name) {
    GameObject* child = world.CreateGameObject(name);
    child->transform()->SetParent(parent->transform());
    child->AddComponent<engine::MeshRenderer>();
    return child;
  }
  // The length matters more than the content: it decides after how many steps a flash ends.
  engine::AnimationClip* Clip(const char* name, float length) {
    auto* clip = world.AdoptAsset(std::make_unique<engine::AnimationClip>(name));
    clip->SetLength(length);
    return clip;
  }
  // Shown and Hidden are not opposites. Each needs the active flag and the renderer to agree, so a
  // half switched vignette fails both.
  static bool Shown(const GameObject* o) {
    return o->activeSelf() && o->GetComponent<engine::Renderer>()->enabled();
  }
  static bool Hidden(const GameObject* o) {
    return !o->activeSelf() && !o->GetComponent<engine::Renderer>()->enabled();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }

  engine::World world;
  engine::Camera* camera = nullptr;
  GameObject* normal = nullptr;
  GameObject* damage = nullptr;
  engine::Animation* animation = nullptr;
  engine::AnimationClip* flash = nullptr;
  engine::AnimationClip* back = nullptr;
  VignetteManager* vignette = nullptr;
};

TEST_F(VignetteManagerTest, CreatedItFindsItsVignettesFitsTheAspectAndShowsTheNormalOne) {
  EXPECT_EQ(vignette->vignetteNormal.Get(), normal);
  EXPECT_EQ(vignette->vignetteDamage.Get(), damage);
  EXPECT_NEAR(vignette->lastAspect, 1.777f, 1e-6f);
  EXPECT_NEAR(vignette->transform()->localScale().x, 1.777f, 1e-4f);
  EXPECT_FLOAT_EQ(vignette->transform()->localScale().y, 3.0f) << "no curve keeps the axis";
  Steps(1);
  EXPECT_TRUE(Shown(normal));
  EXPECT_EQ(normal->transform()->localScale(), Vector3(2.0f));
  EXPECT_TRUE(Hidden(damage));
}

TEST_F(VignetteManagerTest, OnlyAnAspectChangeOfMoreThanAHundredthRescales) {
  struct Case {
    float aspect;
    float expectedX;
  };
  // Each case builds on the last applied aspect. 1.78 is 0.003 from 1.777 and ignored, 1.79 is
  // 0.013 away and applied, and 1.785 is only 0.005 from 1.79, so x stays at 1.79.
  const Case cases[] = {{1.78f, 1.777f}, {1.79f, 1.79f}, {1.785f, 1.79f}, {1.5f, 1.5f}};
  Steps(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    camera->SetAspect(c.aspect);
    Steps(1);
    EXPECT_NEAR(vignette->transform()->localScale().x, c.expectedX, 1e-4f);
  }
}

TEST_F(VignetteManagerTest, TheDamageFlashShowsTheDamageVignetteForTheLengthOfItsClip) {
  Steps(1);
  vignette->StartDamageSquence();
  // No step has run since the request: the swap and the start of the clip belong to the call
  // itself.
  EXPECT_TRUE(Shown(damage));
  EXPECT_TRUE(Hidden(normal));
  EXPECT_TRUE(animation->IsPlaying("Flash"));
  // Three steps are 0.375 s of the 0.5 s flash; the fourth completes it and swaps back.
  Steps(3);
  EXPECT_TRUE(Shown(damage));
  Steps(1);
  EXPECT_TRUE(Hidden(damage));
  EXPECT_TRUE(Shown(normal));
  EXPECT_TRUE(animation->IsPlaying("Return"));
}

TEST_F(VignetteManagerTest, ADamageRequestDuringAFlashRestartsItFromTheNormalState) {
  Steps(1);
  vignette->StartDamageSquence();
  Steps(2);
  vignette->StartDamageSquence();
  // Five steps after the first request, whose flash would have ended at the fourth, but only 0.375
  // s into the second.
  Steps(3);
  EXPECT_TRUE(Shown(damage)) << "the first flash's end was stopped";
  Steps(1);
  EXPECT_TRUE(Hidden(damage));
  EXPECT_TRUE(Shown(normal));
}

TEST_F(VignetteManagerTest, ADisabledVignetteIgnoresDamageAndAspect) {
  Steps(1);
  vignette->SetEnabled(false);
  vignette->StartDamageSquence();
  EXPECT_TRUE(Hidden(damage));
  camera->SetAspect(1.5f);
  // Called directly, so the refusal must come from SetValues itself and not merely from the frame
  // updates having stopped.
  vignette->SetValues();
  EXPECT_NEAR(vignette->transform()->localScale().x, 1.777f, 1e-4f);
  vignette->SetEnabled(true);
  EXPECT_TRUE(Shown(normal)) << "enabling pops to normal";
}

}  // namespace
