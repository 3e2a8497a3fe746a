#include "engine/render/trail_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "render_fixture.h"

namespace {

using engine::TrailRenderer;
using engine::Vector3;
using render_testing::ExpectNear;

// A trail that lives half a second, on an object moved one unit along x each frame of 1/8 s.
struct TrailRendererTest : testing::Test {
  engine::World world;
  engine::GameObject* rocket = world.CreateGameObject("Rocket");
  TrailRenderer* trail = rocket->AddComponent<TrailRenderer>();

  TrailRendererTest() {
    trail->time = 0.5f;
    trail->startWidth = 0.2f;
    trail->endWidth = 0.0f;
  }

  void Fly(int frames) {
    for (int i = 0; i < frames; ++i) {
      world.Step(0.125f);
      rocket->transform()->SetPosition(rocket->transform()->position() + Vector3(1.0f, 0.0f, 0.0f));
    }
  }
};

TEST_F(TrailRendererTest, RecordsWhereItsObjectWentForItsTime) {
  Fly(3);
  EXPECT_EQ(trail->positionCount(), 3);
  ExpectNear(trail->GetPosition(0), {0.0f, 0.0f, 0.0f});
  ExpectNear(trail->GetPosition(2), {2.0f, 0.0f, 0.0f});
  ExpectNear(trail->bounds().center, {1.0f, 0.0f, 0.0f});
  ExpectNear(trail->bounds().extents, {1.1f, 0.1f, 0.1f});

  Fly(5);  // points more than half a second old go
  EXPECT_EQ(trail->positionCount(), 5);
  ExpectNear(trail->GetPosition(0), {3.0f, 0.0f, 0.0f});
}

TEST_F(TrailRendererTest, StopsRecordingWhenNotEmittingAndClearDropsThePoints) {
  Fly(2);
  trail->emitting = false;
  Fly(2);
  EXPECT_EQ(trail->positionCount(), 2);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  EXPECT_EQ(trail->bounds().center, rocket->transform()->position());
  trail->emitting = true;
  // A still object adds no second point.
  world.Step(0.125f);
  world.Step(0.125f);
  EXPECT_EQ(trail->positionCount(), 1);
}

}  // namespace
