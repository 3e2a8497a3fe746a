/*
 * Spawns bullet tracers into a shared line and reads back its points and visibility. A
 * SharedBulletTracer keeps its tracers as slots of one segment line, reused in turn, and parks
 * unused slots at farAway; frames age the tracers, move anchored ones and hide the line when the
 * newest has expired. BulletTracer stubs reach such a style by name through the
 * SharedParticleManager.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/segment_line.h"
#include "framework/particles/shared_particle_manager.h"
#include "hero/projectiles/bullet_tracer.h"
#include "hero/projectiles/bullet_tracer_anchor.h"
#include "hero/projectiles/shared_bullet_tracer.h"
#include "projectile_fixture.h"

namespace {

using engine::Vector3;
using game::BulletTracer;
using game::BulletTracerAnchor;
using game::SharedBulletTracer;

// A style of 15 slots of 2 segments living 1 s (scroll 0.1 s, fade 1 s).
void SetUpStyle(SharedBulletTracer& style) {
  style.tracerSegments = 2;
  style.scrollCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  style.fadeCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
}

struct SharedBulletTracerTest : hero_testing::ProjectileFixture {
  SharedBulletTracerTest() {
    tracer = Make("Tracer", [](engine::GameObject& o) { SetUpStyle(*o.AddComponent<SharedBulletTracer>()); })
                 ->GetComponent<SharedBulletTracer>();
  }

  [[nodiscard]] Vector3 SlotStart(int slot) const {
    // A segment has two points, so a slot of 2 segments takes 4 of them: slot 1 owns points 4 to 7
    // and slot 2 starts at 8.
    return tracer->vectorLine()->points()[static_cast<std::size_t>(slot * tracer->tracerSegments * 2)];
  }
  [[nodiscard]] bool LineShown() const { return tracer->vectorLine()->gameObject()->activeSelf(); }

  SharedBulletTracer* tracer = nullptr;
};

TEST_F(SharedBulletTracerTest, OneLineHoldsEverySlotAndStartsHidden) {
  ASSERT_NE(tracer->vectorLine(), nullptr);
  EXPECT_EQ(tracer->vectorLine()->segmentCount(), 15 * 2);
  EXPECT_EQ(tracer->vectorLine()->name(), "TracerVectorLine");
  EXPECT_FALSE(LineShown());
  EXPECT_EQ(tracer->vectorLine()->gameObject()->transform()->parent(), tracer->transform());
  for (const Vector3& p : tracer->vectorLine()->points()) EXPECT_EQ(p, tracer->farAway);
}

TEST_F(SharedBulletTracerTest, TheSixteenthTracerTakesTheOldestSlot) {
  // The first spawn goes to slot 1, not 0. Numbers 1 to 14 fill slots 1 to 14, number 15 wraps to
  // slot 0, and number 16 overwrites number 1 in slot 1. The x of each start tells which spawn
  // owns a slot.
  for (int i = 1; i <= 16; ++i) tracer->SpawnTracer(Vector3(static_cast<float>(i), 0, 0), {0, 0, 10}, 0.0f);
  EXPECT_EQ(tracer->lastTracerIndex, 1);
  EXPECT_EQ(SlotStart(1), Vector3(16, 0, 0));
  EXPECT_EQ(SlotStart(2), Vector3(2, 0, 0));
  EXPECT_EQ(SlotStart(0), Vector3(15, 0, 0));
  // The two segments of a tracer meet halfway.
  EXPECT_EQ(tracer->vectorLine()->points()[5], Vector3(8, 0, 5));
  EXPECT_EQ(tracer->vectorLine()->points()[6], Vector3(8, 0, 5));
}

TEST_F(SharedBulletTracerTest, TheLineIsHiddenOnceTheNewestTracerHasExpired) {
  tracer->SpawnTracer(Vector3(1, 0, 0), {0, 0, 10}, 0.0f);
  EXPECT_TRUE(LineShown());
  Frames(30);
  EXPECT_TRUE(LineShown());
  // The fade curve falls from 1 to 0 over the life, so partway through the alpha must already be
  // below 1.
  EXPECT_LT(tracer->vectorLine()->colors()[8].a, 1.0f);
  Frames(40);
  EXPECT_FALSE(LineShown());
  // Expiry has to move the points away as well as hide the line; otherwise the next spawn would
  // show the old tracer again.
  EXPECT_EQ(SlotStart(1), tracer->farAway);
  tracer->SpawnTracer(Vector3(2, 0, 0), {0, 0, 10}, 0.0f);
  EXPECT_TRUE(LineShown());
}

TEST_F(SharedBulletTracerTest, ATracerSpawnedPastItsLifeIsNeverDrawnAndIsDiscarded) {
  // The last argument is the age the tracer starts with: 2 s is already past the 1 s life.
  tracer->SpawnTracer(Vector3(1, 0, 0), {0, 0, 10}, 2.0f);
  Frame();
  EXPECT_FALSE(LineShown());
  EXPECT_EQ(SlotStart(1), tracer->farAway);
  // Shown again by the next spawn, the spent slot stays parked.
  tracer->SpawnTracer(Vector3(2, 0, 0), {0, 0, 10}, 0.0f);
  Frame();
  EXPECT_TRUE(LineShown());
  EXPECT_EQ(SlotStart(1), tracer->farAway);
  EXPECT_EQ(SlotStart(2), Vector3(2, 0, 0));
}

TEST_F(SharedBulletTracerTest, AnAnchoredTracerFollowsItsAnchorWhileItIsActive) {
  auto* anchor = Make("Muzzle", [](engine::GameObject& o) { o.AddComponent<BulletTracerAnchor>(); })
                     ->GetComponent<BulletTracerAnchor>();
  anchor->SetAnchorActive(true);
  tracer->SpawnTracer(anchor, {0, 0, 10}, 0.0f);
  anchor->transform()->SetPosition({3, 0, 0});
  Frame();
  EXPECT_EQ(SlotStart(1), Vector3(3, 0, 0));
  anchor->SetAnchorActive(false);
  // The tracer has to see the anchor inactive during a frame. From then on it lets go for good:
  // the anchor is moved to 5 and switched on again, yet the tracer stays at 3.
  Frame();
  anchor->transform()->SetPosition({5, 0, 0});
  anchor->SetAnchorActive(true);
  Frame();
  EXPECT_EQ(SlotStart(1), Vector3(3, 0, 0));
}

TEST_F(SharedBulletTracerTest, AStubWithAnUnknownStyleLogsOnceAndFindsTheStyleLater) {
  auto* stub = Make("Stub", [](engine::GameObject& o) { o.AddComponent<BulletTracer>()->sharedTracerName = "Style"; })
                   ->GetComponent<BulletTracer>();
  Frames(2);
  // No style exists yet, so both calls fail, but the error is logged once and not per shot.
  stub->SpawnTracer(Vector3(1, 0, 0), {0, 0, 10}, 0.0f);
  stub->SpawnTracer(Vector3(1, 0, 0), {0, 0, 10}, 0.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);

  engine::GameObject* style = Template("Style");
  SetUpStyle(*style->AddComponent<SharedBulletTracer>());
  Make("SharedParticles", [style](engine::GameObject& o) {
    o.AddComponent<game::SharedParticleManager>()->particleObjects = {style};
  });
  stub->SpawnTracer(Vector3(1, 0, 0), {0, 0, 10}, 0.0f);
  ASSERT_NE(stub->sharedTracer.Get(), nullptr);
  // Index 1 means a single spawn reached the style: the two failed calls were dropped, not queued.
  EXPECT_EQ(stub->sharedTracer->lastTracerIndex, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
