/*
 * Checks how hostages are freed, both when a set of Charlies is finished and when a hostage zone
 * has counted its last captor out. Captors die through ForceKill, the set or zone reacts to the
 * last death, and HostageFree then carries out the rescue with its messages, callout, change of
 * look, animation and sound. Results are read from the shared notes, the log and the state of the
 * objects. Some tests call Rescued() or OnKill() directly to reach cases that killing captors
 * would not produce.
 */
#include "levels/enemies/hostage_free.h"
#include "levels/enemies/hostage_zone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "levels/enemies/zone_fixture.h"

namespace {

using engine::GameObject;
using game::Health;
using game::HostageFree;
using zone_testing::Notes;

constexpr float kFreeLength = 1.0f;

// The clip, the callout templates and the listener are made in the constructor, because Hostage()
// hands the same ones to each hostage it builds.
struct HostageTest : zone_testing::ZoneFixture {
  HostageTest() {
    freeClip = MakeClip("Free", kFreeLength, engine::WrapMode::Once);
    killedCallout = Template("KilledCallout");
    rescuedCallout = Template("RescuedCallout");
    listener = Make("Listener", [](GameObject& o) { o.AddComponent<zone_testing::LevelRecorder>(); });
  }
  // A hostage with the freeing clip (not held by its animation) and both callouts.
  Health* Hostage(const std::string& name, GameObject* parent) {
    // Inside Scene() these fields are filled in before the build ends, so the creation hooks
    // already see them. The clip is deliberately left out of the Animation's own clips, which lets
    // a test check that the rescue adds it.
    Health* health = MakeHostage(name, parent);
    auto* free = health->GetComponent<HostageFree>();
    free->freeAnimation = freeClip;
    free->killedMessage = killedCallout;
    free->rescuedAwardMessage = rescuedCallout;
    free->hostageRescuedListeners = {listener};
    return health;
  }
  // Live copies of the template out of its pool.
  [[nodiscard]] int Spawned(const GameObject* templ) const {
    // Matches by name prefix, so no template's name may begin with another's: "KilledCallout" and
    // "RescuedCallout" stay apart. Assets, inactive objects and the object whose name ends in "
    // Pool" are left out of the count.
    int n = 0;
    for (const auto& object : world.objects())
      if (object && !object->isAsset() && object->activeInHierarchy() && object->name().starts_with(templ->name()) &&
          !object->name().ends_with(" Pool"))
        ++n;
    return n;
  }

  engine::AnimationClip* freeClip = nullptr;
  GameObject* killedCallout = nullptr;
  GameObject* rescuedCallout = nullptr;
  GameObject* listener = nullptr;
};

TEST_F(HostageTest, LastKillOfASetRescuesOnlyLivingHostagesBelowIt) {
  Health *captor = nullptr, *saved = nullptr, *shot = nullptr;
  Scene([&] {
    game::CharlieZone* zone = MakeZone("Zone");
    game::CharlieSet* set = MakeSet("Set", zone->gameObject());
    captor = MakeCharlie("captor", set->gameObject());
    saved = Hostage("saved", set->gameObject());
    shot = Hostage("shot", set->gameObject());
  });
  // Hostages pop up with their set.
  saved->gameObject()->SetActive(true);
  shot->gameObject()->SetActive(true);
  // Killed before the captor, so that the rescue finds one living and one dead hostage under the
  // same set.
  shot->ForceKill();
  EXPECT_EQ(Spawned(killedCallout), 1) << "a hostage shot dead shows the killed callout";
  EXPECT_FALSE(shot->GetComponent<engine::Animation>()->enabled());

  // The set's one Charlie. Hostages carry neither the tag nor the layer of a Charlie, and it is
  // this death that triggers the rescue.
  captor->ForceKill();
  EXPECT_EQ(Notes().CountOf("saved:OnRescued"), 1) << "broadcast through the hostage";
  EXPECT_EQ(Notes().CountOf("Listener:OnRescued"), 1) << "and sent to its one listener";
  EXPECT_EQ(Notes().CountOf("shot:OnRescued"), 0);
  EXPECT_EQ(Spawned(rescuedCallout), 1);
  EXPECT_TRUE(saved->IsInvincible());
  EXPECT_FALSE(saved->GetComponent<game::CharlieAnimation>()->enabled());
  auto* node = saved->GetComponent<engine::Animation>();
  ASSERT_NE(node->GetState("Free"), nullptr) << "the freeing clip is added when missing";
  EXPECT_TRUE(node->IsPlaying("Free"));

  // The clip lasts 1 s, so 1.1 s is enough for the hostage to be put away.
  FramesFor(kFreeLength + 0.1f);
  EXPECT_FALSE(saved->gameObject()->activeSelf()) << "deactivated when the freeing clip is over";
}

TEST_F(HostageTest, RescueSwapsTheLookAndPlaysItsSoundLaterAndADeadFlagStopsIt) {
  Health* hostage = nullptr;
  // With no set or zone above it nothing can trigger the rescue, so the test calls Rescued()
  // itself.
  Scene([&] { hostage = Hostage("h", nullptr); });
  hostage->gameObject()->SetActive(true);
  auto* free = hostage->GetComponent<HostageFree>();
  GameObject* captive = Make("Captive", hostage->gameObject());
  GameObject* freed = Make("Freed", hostage->gameObject());
  free->hideObject = captive;
  free->showObject = freed;
  free->freedSound = engine::AudioClip::Create(world, "Thanks", 1.0f);
  // Keeps the hostage active after the 1 s clip, so that being deactivated cannot interfere with
  // the delayed sound.
  free->disableAtAnimationEnd = false;
  auto* source = hostage->gameObject()->AddComponent<engine::AudioSource>();
  free->volumeHack = Make("Volume", hostage->gameObject())->transform();
  // The local x position serves as the volume. Only x is non-zero, so the 0.25 found on the source
  // below must come from it.
  free->volumeHack->SetLocalPosition({0.25f, 0.0f, 0.0f});

  // Called by hand because both looks were assigned after the hostage had been created.
  free->OnSpawn();
  EXPECT_FALSE(freed->activeSelf()) << "the freed look is hidden at the spawn";
  free->Rescued();
  EXPECT_FALSE(captive->activeSelf());
  EXPECT_TRUE(freed->activeSelf());
  EXPECT_FLOAT_EQ(source->volume, 0.25f);
  EXPECT_FALSE(source->isPlaying());
  FramesFor(free->freedSoundDelay + 0.1f);
  EXPECT_EQ(source->clip.Get(), free->freedSound.Get());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(log.ContainsSubstring(engine::LogLevel::Warning, "HostageFree.Rescued()"));

  Health* other = nullptr;
  Scene([&] { other = Hostage("dead", nullptr); });
  // Only the flag is set and the Health stays untouched, which shows that Rescued() checks the
  // flag itself.
  other->GetComponent<HostageFree>()->dead = true;
  other->GetComponent<HostageFree>()->Rescued();
  EXPECT_EQ(Notes().CountOf("dead:OnRescued"), 0);
}

TEST_F(HostageTest, HostageWithoutAudioSourceIsStillFreedAndTheMissingSourceIsLogged) {
  Health* hostage = nullptr;
  Scene([&] { hostage = Hostage("h", nullptr); });
  hostage->gameObject()->SetActive(true);
  hostage->GetComponent<HostageFree>()->Rescued();
  // Lets the delayed steps of the rescue run too, so that a hostage without a source goes through
  // the whole sequence.
  FramesFor(3.0f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "HostageFree.Rescued(): no audio source or no volumeHack; the volume is left as it is."));
  EXPECT_EQ(Notes().CountOf("h:OnRescued"), 1);
}

// Captors here hang directly below the zone without a CharlieSet, so the zone's own count decides
// when the hostage is freed.
struct HostageZoneTest : HostageTest {
  // A hostage zone over three captors and one hostage, with a related trigger; the zone made
  // first (as a scene load makes it) or added once the captors have hidden themselves.
  void Build(bool zoneFirst) {
    banner = MakeBanner();
    hero = MakeMovingHero();
    GameObject* zoneObject = nullptr;
    Scene([&] {
      // The callback runs while the object is being made, so the zone component is there before
      // any captor. In the other order it is added after the build has ended, when the captors are
      // already inactive, and must still count all three.
      zoneObject = Make("HostageZone", [zoneFirst](GameObject& o) {
        if (zoneFirst) o.AddComponent<game::HostageZone>();
      });
      for (const char* name : {"c1", "c2", "c3"}) captors.push_back(MakeCharlie(name, zoneObject));
      hostage = Hostage("hostage", zoneObject);
      related = Make("RelatedTrigger", zoneObject);
    });
    if (!zoneFirst) zoneObject->AddComponent<game::HostageZone>();
    zone = zoneObject->GetComponent<game::HostageZone>();
    zone->relatedTriggersToDisable = {related};
    hostage->gameObject()->SetActive(true);
  }

  game::InfoMessage* banner = nullptr;
  GameObject* hero = nullptr;
  game::HostageZone* zone = nullptr;
  std::vector<Health*> captors;
  Health* hostage = nullptr;
  GameObject* related = nullptr;
};

struct HostageZoneOrderTest : HostageZoneTest, testing::WithParamInterface<bool> {};

TEST_P(HostageZoneOrderTest, FreesOnlyOnTheLastOfItsCaptorsAndSendsTheHeroRunning) {
  Build(GetParam());
  EXPECT_EQ(zone->hostageTakerCount, 3) << "hidden captors are counted too";
  auto* movement = hero->GetComponent<game::PlayerMovement>();
  // Two of three deaths must change nothing: the count goes from 3 to 1, and the hostage is freed
  // at 0.
  captors[0]->ForceKill();
  captors[1]->ForceKill();
  EXPECT_EQ(Notes().CountOf("hostage:OnRescued"), 0);
  EXPECT_FALSE(movement->willRun);
  captors[2]->ForceKill();
  EXPECT_EQ(Notes().CountOf("hostage:OnRescued"), 1);
  EXPECT_TRUE(movement->willRun);
  EXPECT_FALSE(related->activeSelf());
  EXPECT_FALSE(zone->enabled());
  EXPECT_FALSE(log.ContainsSubstring(engine::LogLevel::Error, "HostageZone"));
}

INSTANTIATE_TEST_SUITE_P(CreationOrder, HostageZoneOrderTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           // Turns the bool into a readable test suffix; true stands for the zone
                           // being made first.
                           return std::string(info.param ? "ZoneFirst" : "CaptorsFirst");
                         });

TEST_F(HostageZoneTest, BannerShowsOnceOnTheFirstEntryAndAnExtraKillIsAnError) {
  Build(true);
  zone->OnCharlieTriggerEnter();
  EXPECT_EQ(BannerText(*banner), "RESCUE");
  // The flag is cleared by the first entry, which is what limits the banner to one showing.
  EXPECT_FALSE(zone->displayAcitonMessage);
  for (Health* captor : captors) captor->ForceKill();
  // All three captors are dead by now, so a fourth kill can only be reported by calling the
  // handler directly.
  zone->OnKill(true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HostageZone.OnKill() Negative hostage takers?"));
  EXPECT_EQ(Notes().CountOf("hostage:OnRescued"), 1) << "an extra kill frees nothing again";
}

}  // namespace
