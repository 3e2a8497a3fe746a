/*
 * Checks how a cover point tracks the subject behind it and when it is released. Subjects carry
 * recorders whose messages land in a shared note list together with the cover's own event, so a
 * test can count both in one place. Entering and leaving change the recorded object. Release moves
 * the cover to the disabled layer and comes from the last zone ending, the cover timer or a direct
 * Disable.
 */
#include "levels/level_objects/cover.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "levels/enemies/zone_fixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using zone_testing::Notes;

constexpr float kDelay = 1.0f;

struct CoverTest : zone_testing::ZoneFixture {
  CoverTest() {
    cover = MakeCover("Cover", kDelay);
    cover->onCoverDisabled = MakeNote(cover->gameObject(), "released");
    a = Make("A", [](GameObject& o) { o.AddComponent<zone_testing::LevelRecorder>(); });
    b = Make("B", [](GameObject& o) { o.AddComponent<zone_testing::LevelRecorder>(); });
  }
  [[nodiscard]] bool Released() const { return cover->gameObject()->layer() == kDisabledLayer; }

  game::Cover* cover = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
};

TEST_F(CoverTest, EntriesAndExitsTellTheSubjectAndInconsistentOnesOnlyWarn) {
  cover->CoverEnter(a);
  EXPECT_EQ(cover->objectInCover.Get(), a);
  EXPECT_TRUE(cover->HasObjectInCover());
  EXPECT_EQ(Notes().CountOf("A:OnCoverEnter"), 1);
  cover->CoverEnter(b);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Object already in this cover point. This should not happen."));
  EXPECT_EQ(cover->objectInCover.Get(), b);
  // b has replaced a by now, so a's exit clears nothing; the cover empties only when the recorded
  // subject leaves.
  cover->CoverExit(a);
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "Object leaving this cover point is not the object in cover. This should not happen."));
  EXPECT_EQ(cover->objectInCover.Get(), b) << "the wrong subject leaving changes nothing";
  EXPECT_EQ(Notes().CountOf("A:OnCoverExit"), 1) << "it still hears that it left";
  cover->CoverExit(b);
  EXPECT_FALSE(cover->HasObjectInCover());
}

TEST_F(CoverTest, ReleasedOnlyWhenTheLastZoneEndsAfterTheDelayAndKeepsItsObject) {
  cover->AddZone();
  cover->AddZone();
  cover->CoverEnter(a);
  cover->RemoveZone();
  // This outlasts the delay with one zone still open, so a release started by the first removal
  // would show here.
  FramesFor(kDelay + 0.5f);
  EXPECT_FALSE(Released());
  cover->RemoveZone();
  // Counted from the end of the last zone, 0.9 s is short of the one-second delay and the 1.1 s
  // reached below is past it.
  FramesFor(kDelay - 0.1f);
  EXPECT_FALSE(Released());
  FramesFor(0.2f);
  EXPECT_TRUE(Released());
  EXPECT_EQ(Notes().CountOf("A:OnCoverDisabled"), 1);
  EXPECT_EQ(Notes().CountOf("released"), 1);
  EXPECT_TRUE(cover->HasObjectInCover()) << "the object stays recorded after the release";
}

TEST_F(CoverTest, CoverTimerReleasesAfterEveryEntryWhateverTheZones) {
  cover->enableCoverTimer = true;
  cover->coverTimer = 1.0f;
  // The zone is never removed, so only the timer can release. The entries at 0 s and 0.5 s each
  // start a one-second timer that the exit does not cancel: at 1.1 s the first has fired, at 1.6 s
  // the second as well.
  cover->AddZone();
  cover->CoverEnter(a);
  FramesFor(0.5f);
  cover->CoverExit(a);
  cover->CoverEnter(a);
  FramesFor(0.6f);
  EXPECT_TRUE(Released());
  EXPECT_EQ(Notes().CountOf("A:OnCoverDisabled"), 1);
  FramesFor(0.5f);
  EXPECT_EQ(Notes().CountOf("A:OnCoverDisabled"), 2) << "the second entry's timer releases again";
}

TEST_F(CoverTest, ReleaseWithNothingInCoverStillMovesTheLayerAndFiresTheEvent) {
  cover->Disable();
  EXPECT_TRUE(Released());
  EXPECT_EQ(Notes().CountOf("released"), 1);
  EXPECT_EQ(Notes().CountOf("A:OnCoverDisabled") + Notes().CountOf("B:OnCoverDisabled"), 0);
}

TEST_F(CoverTest, ReleaseMovesOnlyTheCoversOwnObject) {
  GameObject* child = Make("Child", cover->gameObject());
  cover->Disable();
  EXPECT_EQ(child->layer(), 0);
}

TEST_F(CoverTest, ColliderReachingTheCoverVolumeEntersWithItsObject) {
  auto* volume = cover->gameObject()->AddComponent<engine::BoxCollider>();
  volume->isTrigger = true;
  // The box reaches 1 unit from its centre and the sphere below has a radius of 0.25, so a body at
  // x = 5 is clearly outside and one at 0 inside.
  volume->size = engine::Vector3(2.0f);
  GameObject* body = Make("Body", [](GameObject& o) {
    o.AddComponent<engine::Rigidbody>()->isKinematic = true;
    o.AddComponent<engine::SphereCollider>()->radius = 0.25f;
  }, a);
  body->transform()->SetPosition({5.0f, 0.0f, 0.0f});
  Frames(2);
  body->transform()->SetPosition({0.0f, 0.0f, 0.0f});
  Frames(2);
  // The cover records the collider's own object, while the message is heard by its parent.
  EXPECT_EQ(cover->objectInCover.Get(), body);
  EXPECT_EQ(Notes().CountOf("A:OnCoverEnter"), 1) << "sent upwards from the collider's object";
  body->transform()->SetPosition({5.0f, 0.0f, 0.0f});
  Frames(2);
  EXPECT_FALSE(cover->HasObjectInCover());
  EXPECT_EQ(Notes().CountOf("A:OnCoverExit"), 1);
}

}  // namespace
