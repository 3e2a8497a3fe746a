// The shipped enemy content in a zone built here: the Charlie templates pop up, warn, shoot at the
// content's hero, die to his shots with their callouts, lose their hats, and clear their set and
// zone; the hostage template is freed by it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/resources.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/startup/initialisation_controller.h"
#include "hero/combat/health.h"
#include "hero/combat/shootable.h"
#include "hero/counters/score_counter.h"
#include "hero/counters/stat_counter.h"
#include "hero/movement/player_movement.h"
#include "hero/weapons/player_shooting.h"
#include "hero/weapons/players_grenade.h"
#include "levels/awards/charlie_awards.h"
#include "levels/enemies/charlie_animation.h"
#include "levels/enemies/charlie_bullet.h"
#include "levels/enemies/charlie_hat_shot.h"
#include "levels/enemies/charlie_set.h"
#include "levels/enemies/charlie_shooting.h"
#include "levels/enemies/charlie_trigger.h"
#include "levels/enemies/charlie_zone.h"
#include "levels/enemies/hostage_free.h"
#include "tests/levels/enemies/zone_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::Health;
using game::ObjectPoolManager;

// Out and Made hand this loaded object to the pool to say whose copies they mean, so a name here
// must be the one the game code spawns from.
const engine::GameObject* ContentTemplate(const char* name) { return engine::Resources::Load<GameObject>(name); }

// Pooled copies of a template handed out now.
int Out(const char* name) {
  // With three copies made and one of them back, this gives 3 - 1 = 2. A name that loads nothing
  // also gives 0, so an expected 0 says something only where the same name has been seen above 0
  // earlier in the test.
  const GameObject* templ = ContentTemplate(name);
  return templ ? ObjectPoolManager::GetAllocatedCount(templ) - ObjectPoolManager::GetAvailableCount(templ) : 0;
}
// Pooled copies of a template made so far, handed out or back.
int Made(const char* name) {
  // Counts copies, not uses: a pooled copy that is handed out twice still counts once. Tests ask
  // this for short-lived effects, which may already be back in the pool when the check runs.
  const GameObject* templ = ContentTemplate(name);
  return templ ? ObjectPoolManager::GetAllocatedCount(templ) : 0;
}

// A shot of the hero's pistol, as his aim ray hands it to what it hits.
game::OnShotParameters PistolShot(const Vector3& at) {
  // For tests that call Shot on a part directly, leaving out the aim and the gun. The direction is
  // +x, from the hero at the origin towards the set at x = 8; a shot made with TapAt goes through
  // the camera instead.
  game::OnShotParameters shot;
  shot.damage = 1.0f;
  shot.damageType = game::DamageType::Bullet;
  shot.weaponType = game::WeaponType::Pistol;
  shot.point = at;
  shot.direction = Vector3(1.0f, 0.0f, 0.0f);
  shot.countAccuracy = true;
  return shot;
}

// The content's hero on the ground at the origin, facing a zone whose trigger volume lies ahead
// of him and whose set holds the enemy templates 8 units further on; the camera sees them all.
struct CharlieContentTest : zone_testing::ZoneFixture {
  CharlieContentTest() {
    Make("InitialisationController", [](GameObject& o) { o.AddComponent<game::InitialisationController>(); });
    // The hero aims through the camera he finds when he is made.
    Make("MainCamera", [](GameObject& o) { o.AddComponent<engine::Camera>(); }, nullptr, "MainCamera")
        ->transform()
        ->SetPosition(Vector3(4.0f, 1.5f, -14.0f));
    hero = MakeHeroFromTemplate();
    EXPECT_NE(hero, nullptr);
    MakeGameModes(game::GameModes::Story, game::GameModeSettings::ScoringType::Standard);
    MakeAchievementManager();
    MakeComboCounter();
    score = MakeScoreCounter();
    MakeAccuracyCounter();
    bodies = Counter("BodyCounter");
    hats = Counter("HatCounter");
    MakeBanner();
    // Centred at y = -0.5 and 1 high, the box has its top at y = 0, the height at which the
    // enemies are placed. It reaches from x = -30 to x = 30, so the trigger volume and the set
    // both stand over it.
    MakeBox("Ground", Vector3(0.0f, -0.5f, 0.0f), world.NameToLayer("Ground"), false, Vector3(60.0f, 1.0f, 10.0f));
    heroHealth = hero->GetComponent<Health>();
    // Starts each test at full health, which the later comparisons with exact values rely on.
    heroHealth->health = heroHealth->maxHealth;
  }

  game::StatCounter* Counter(const char* tag) {
    return Make(tag, [](GameObject& o) { o.AddComponent<game::StatCounter>(); }, nullptr, tag)
        ->GetComponent<game::StatCounter>();
  }

  // The zone with one set holding copies of the named templates at x = 8, 9.5, ...
  void MakeZoneOf(const std::vector<const char*>& members) {
    Scene([&] {
      zone = MakeZone("Zone");
      zone->waitForPopupBeforeSpawn = false;
      set = MakeSet("Set00", zone->gameObject());
      float x = 8.0f;
      for (const char* name : members) {
        const GameObject* templ = ContentTemplate(name);
        // ASSERT_NE returns from this lambda only, not from the test: after a missing template the
        // rest of MakeZoneOf still runs, with fewer copies in `placed`.
        ASSERT_NE(templ, nullptr) << name;
        GameObject* copy = world.Instantiate(*templ, set->transform());
        copy->transform()->SetPosition(Vector3(x, 0.0f, 0.0f));
        // Kept in the order of the names given, so placed[0] is the copy of the first name. Tests
        // with two members depend on that to tell captor from hostage.
        placed.push_back(copy);
        x += 1.5f;
      }
    });
    GameObject* trigger = zone->gameObject()->GetComponentInChildren<game::CharlieTrigger>()->gameObject();
    world.BeginBuild();
    trigger->SetLayer(world.NameToLayer("CharlieTrigger"));
    auto* box = trigger->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(2.0f, 4.0f, 4.0f);
    world.EndBuild();
    // With the size above, the volume covers x from 2 to 4 and z from -2 to 2. The hero at the
    // origin is outside it until EnterZone moves him, and the set at x = 8 lies beyond it.
    trigger->transform()->SetPosition(Vector3(3.0f, 1.0f, 0.0f));
  }

  // The hero steps into the zone's volume and stays there (leaving it switches the set off).
  void EnterZone() {
    Frames(5);
    // He is put straight into the middle of the volume, slightly above the ground so that he does
    // not start inside it. The frames that follow give the physics time to notice the overlap.
    hero->transform()->SetPosition(Vector3(3.0f, 0.05f, 0.0f));
    Frames(3);
  }

  // Frames until the test holds, at most `seconds`; false when it never did.
  template <typename Test>
  bool FramesUntil(float seconds, Test&& test) {
    // The test is asked before each frame, so a condition that already holds costs no time. The
    // frame count is cut down to a whole number: with frames of 0.25 s, 1 s would mean 4 frames
    // and up to 5 checks.
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      if (test()) return true;
      Frame();
    }
    // Asks once more, since the last frame of the loop may be the one that made the test true.
    return test();
  }

  // All three conditions are needed: a hidden Charlie is inactive and on the "Disabled" layer, and
  // the animation's `spawned` flag must be set as well before a test treats him as up.
  [[nodiscard]] bool PoppedUp(const GameObject* charlie) const {
    return charlie->activeInHierarchy() && charlie->layer() == world.NameToLayer("Charlie") &&
           charlie->GetComponent<game::CharlieAnimation>()->spawned;
  }
  // The path starts below the Charlie's root, as in "Body/Head". Null means either that there is
  // no such node or that it has no Shootable, so callers assert the result before they shoot at
  // it.
  static game::Shootable* Part(GameObject* charlie, const char* path) {
    engine::Transform* part = charlie->transform()->Find(path);
    return part ? part->gameObject()->GetComponent<game::Shootable>() : nullptr;
  }
  // Every warning and error logged so far, one a line.
  [[nodiscard]] std::string Problems() const {
    // Each test ends by comparing this with an empty string, so a failure prints the logged lines
    // themselves rather than just a count.
    std::string out;
    for (const engine::LogLine& line : log.Lines())
      if (line.level != engine::LogLevel::Info) out += "\n  " + line.text;
    return out;
  }

  // None of these pointers own anything; the objects belong to the world. The hero, his health and
  // the counters are set by the constructor, while `zone`, `set` and `placed` stay empty until
  // MakeZoneOf has run.
  GameObject* hero = nullptr;
  Health* heroHealth = nullptr;
  game::ScoreCounter* score = nullptr;
  game::StatCounter* bodies = nullptr;
  game::StatCounter* hats = nullptr;
  game::CharlieZone* zone = nullptr;
  game::CharlieSet* set = nullptr;
  std::vector<GameObject*> placed;
};

TEST_F(CharlieContentTest, TheHerosTriggerBringsACharlieUpWhoseWarnedShotHurtsHimOnlyOutOfCover) {
  MakeZoneOf({"Enemies/Charlie"});
  GameObject* charlie = placed.front();
  EXPECT_FALSE(charlie->activeSelf()) << "hidden until his set starts";
  EXPECT_EQ(charlie->layer(), world.NameToLayer("Disabled"));
  auto* shooting = charlie->GetComponent<game::CharlieShooting>();
  // Set before the hero enters, so that the first shot is the danger shot with its warning.
  // Without it the waits below could meet a "DefaultBullet" instead.
  shooting->firstShotAlwaysDangerShot = true;

  EnterZone();
  EXPECT_EQ(ActiveSets(), (std::vector<std::string>{"Set00"}));
  ASSERT_TRUE(FramesUntil(2.0f, [&] { return PoppedUp(charlie); })) << "he pops up";
  ASSERT_TRUE(FramesUntil(2.0f, [] { return Out("Enemies/Warning") == 1; })) << "his warning shows";
  ASSERT_TRUE(FramesUntil(1.5f, [] { return Out("Enemies/DangerBullet") == 1; })) << "then his danger shot";
  // Asks for copies made, not copies out, because the flash may have gone back to the pool by now.
  EXPECT_EQ(Made("Enemies/MuzzleFlash"), 1);
  // Read while the bullet is still out, so the comparison below covers just this bullet's flight.
  const float before = heroHealth->health;
  // The bullet leaving play does not show that it hit anything; the health check after it does.
  ASSERT_TRUE(FramesUntil(2.0f, [] { return Out("Enemies/DangerBullet") == 0; }));
  EXPECT_EQ(heroHealth->health, before - 1.0f) << "out of cover the bullet hurts him";
  EXPECT_EQ(Out("Enemies/Warning"), 0) << "the warning went with the bullet";

  // In cover his layers ignore the bullets' and they fly past.
  game::Cover* cover = MakeCover("Cover");
  cover->coverAnimations = hero->GetComponent<game::PlayerAnimationSet>();
  auto* movement = hero->GetComponent<game::PlayerMovement>();
  // The cover is handed over before the state changes, so that he already has one when he goes
  // into cover.
  movement->OnCoverEnter(cover);
  movement->ChangeState(game::MovementState::Cover);
  // Undoes the first bullet's damage, so that any hit taken in cover shows as less than the
  // maximum.
  heroHealth->health = heroHealth->maxHealth;
  shooting->firstShotAlwaysDangerShot = true;
  const int shotsBefore = Made("Enemies/DangerBullet") + Made("DefaultBullet");
  int fired = 0;
  FramesUntil(8.0f, [&] {
    fired = Made("Enemies/DangerBullet") + Made("DefaultBullet") - shotsBefore;
    return Out("Enemies/DangerBullet") + Out("DefaultBullet") > 0;
  });
  // Gives a bullet that has just been fired the time to reach him or fly past before his health is
  // read.
  FramesFor(2.0f);
  EXPECT_GE(Out("Enemies/DangerBullet") + Out("DefaultBullet") + fired, 1) << "he fired again";
  EXPECT_EQ(heroHealth->health, heroHealth->maxHealth) << "in cover nothing hurts him";
  EXPECT_EQ(Problems(), "");
}

TEST_F(CharlieContentTest, ABodyShotKillsWithScoreAndACalloutAndClearsTheSetAndTheZone) {
  MakeZoneOf({"Enemies/Charlie"});
  GameObject* charlie = placed.front();
  EnterZone();
  ASSERT_TRUE(FramesUntil(2.0f, [&] { return PoppedUp(charlie); }));
  auto* health = charlie->GetComponent<Health>();
  game::Shootable* body = Part(charlie, "Body");
  ASSERT_NE(body, nullptr);
  game::OnShotParameters shot = PistolShot(body->transform()->position() + Vector3(0.0f, 1.0f, 0.0f));
  // The hit takes effect within this call: the Charlie is checked as dead before another frame
  // runs. The callout, the score and the end of the set are given the three frames after it.
  body->Shot(shot);
  EXPECT_FALSE(health->Alive());
  Frames(3);
  EXPECT_EQ(Made("Callouts/RapidKill"), 1) << "killed before he fired";
  EXPECT_GT(score->GetTotalScore(), 0);
  EXPECT_EQ(bodies->Count(), 1);
  EXPECT_EQ(charlie->transform()->Find("Body")->gameObject()->layer(), world.NameToLayer("CharlieDead"));
  EXPECT_FALSE(charlie->GetComponent<game::CharlieAnimation>()->enabled());
  // He was the set's single member, so his death leaves nobody to fight and the set and its zone
  // both end.
  EXPECT_EQ(ActiveSets(), std::vector<std::string>{}) << "his set is finished";
  EXPECT_FALSE(zone->enabled()) << "and so is the zone";
  FramesFor(2.0f);
  EXPECT_FALSE(charlie->activeSelf()) << "the body goes once it has fallen";
  EXPECT_EQ(Problems(), "");
}

TEST_F(CharlieContentTest, AHeadShotCountsAsAHeadShot) {
  MakeZoneOf({"Enemies/Charlie", "Enemies/Charlie"});
  EnterZone();
  for (GameObject* charlie : placed) ASSERT_TRUE(FramesUntil(2.0f, [&] { return PoppedUp(charlie); }));
  // The streak is static and can carry over from an earlier test in the same process, so the test
  // compares with the value found here instead of assuming 0.
  const int streakBefore = game::CharlieAwards::headShotStreakCount();
  for (GameObject* charlie : placed) {
    game::Shootable* head = Part(charlie, "Body/Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->victomType, game::VictomType::Head);
    game::OnShotParameters shot = PistolShot(head->transform()->position());
    head->Shot(shot);
    EXPECT_FALSE(charlie->GetComponent<Health>()->Alive());
    Frames(2);
  }
  EXPECT_EQ(game::CharlieAwards::headShotStreakCount(), streakBefore + 2);
  // Two head shots make one callout: the first raises the streak without showing anything.
  EXPECT_EQ(Made("Callouts/HeadShotStreak"), 1) << "the second head shot in a row";
  std::vector<std::string> streak;
  // Keeps the reports that begin with "headshot_streak". There are two of them, one for each head
  // shot, although the callout appeared once.
  for (const std::string& report : Reports())
    if (report.rfind("headshot_streak", 0) == 0) streak.push_back(report);
  EXPECT_EQ(streak.size(), 2u);
  EXPECT_EQ(Problems(), "");
}

// Through the hero's own gun: a tap on a popped-up Charlie's head and one on another's body.
TEST_F(CharlieContentTest, TapsOnTheHeadAndTheBodyKillThroughTheHerosPistol) {
  MakeZoneOf({"Enemies/Charlie", "Enemies/Charlie"});
  EnterZone();
  // The frames spent waiting for the first Charlie also run for the second, so the second wait may
  // end at once.
  for (GameObject* charlie : placed) ASSERT_TRUE(FramesUntil(2.0f, [&] { return PoppedUp(charlie); }));
  FramesFor(0.5f);  // up from his spawn clip
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  const auto tap = [&](const Vector3& at) { TapAt(*camera, at); };
  const int streakBefore = game::CharlieAwards::headShotStreakCount();
  tap(placed[0]->transform()->Find("Body/Head")->position());
  EXPECT_FALSE(placed[0]->GetComponent<Health>()->Alive());
  EXPECT_EQ(game::CharlieAwards::headShotStreakCount(), streakBefore + 1) << "counted as a head shot";
  // Here the ray has to strike a collider, so the tap aims 0.8 above the Body node's origin rather
  // than at the origin itself.
  tap(placed[1]->transform()->Find("Body")->position() + Vector3(0.0f, 0.8f, 0.0f));
  EXPECT_FALSE(placed[1]->GetComponent<Health>()->Alive());
  // An absolute 0 is right here whatever the streak was before: from n it went to n + 1 with the
  // head shot, and the body kill reset it.
  EXPECT_EQ(game::CharlieAwards::headShotStreakCount(), 0) << "a body kill breaks the streak";
  EXPECT_EQ(bodies->Count(), 2);
  EXPECT_EQ(ActiveSets(), std::vector<std::string>{});
  EXPECT_EQ(Problems(), "");
}

// The killing shot knocks the body back along the shot and up: his death freed it.
TEST_F(CharlieContentTest, AKillingTapKnocksTheBodyBack) {
  MakeZoneOf({"Enemies/Charlie"});
  GameObject* charlie = placed.front();
  EnterZone();
  ASSERT_TRUE(FramesUntil(2.0f, [&] { return PoppedUp(charlie); }));
  FramesFor(0.5f);
  auto* body = charlie->transform()->Find("Body")->gameObject()->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // Checked first so that the later check proves a change: a body that was never kinematic would
  // pass that one without his death having done anything.
  ASSERT_TRUE(body->isKinematic) << "alive, his animation moves him";
  TapAt(*engine::Camera::main(), charlie->transform()->Find("Body")->position() + Vector3(0.0f, 0.8f, 0.0f), 1);
  EXPECT_FALSE(charlie->GetComponent<Health>()->Alive());
  EXPECT_FALSE(body->isKinematic);
  // The camera stands at z = -14, on the near side of the Charlies, so a tapped shot travels
  // towards +z. That is why the push is looked for in z, and not in x as PistolShot's direction
  // would suggest.
  EXPECT_GT(body->velocity().z, 5.0f) << "pushed into the screen, along the shot";
  EXPECT_EQ(Problems(), "");
}

// The hero's grenade, thrown from cover at a standing Charlie, flies past the hero's own helmet,
// lands on him before its fuse runs out and kills him.
TEST_F(CharlieContentTest, TheHerosGrenadeKillsTheCharlieItIsThrownAt) {
  MakeZoneOf({"Enemies/Charlie"});
  GameObject* charlie = placed.front();
  EnterZone();
  game::Cover* cover = MakeCover("Cover");
  cover->coverAnimations = hero->GetComponent<game::PlayerAnimationSet>();
  auto* movement = hero->GetComponent<game::PlayerMovement>();
  movement->OnCoverEnter(cover);
  movement->ChangeState(game::MovementState::Cover);
  ASSERT_TRUE(FramesUntil(2.0f, [&] { return PoppedUp(charlie); }));
  FramesFor(0.5f);
  // What the grenade pickup does.
  hero->GetComponent<game::PlayerShooting>()->SetEnabled(false);
  // With his shooting switched off above, the tap below throws the grenade instead of firing the
  // pistol, so the kill can be put down to the grenade.
  auto* grenade = hero->GetComponent<game::PlayersGrenade>();
  grenade->SetEnabled(true);
  grenade->SpawnGrenade();
  ASSERT_TRUE(grenade->IsHoldingGrenade());
  TapAt(*engine::Camera::main(), charlie->transform()->Find("Body")->position() + Vector3(0.0f, 0.8f, 0.0f), 1);
  // Read right after the tap, while the grenade is still in flight; the wait below then allows up
  // to 5 s for it to land and kill.
  EXPECT_EQ(Out("Projectiles/HandGrenade"), 1) << "thrown";
  EXPECT_TRUE(FramesUntil(5.0f, [&] { return !charlie->GetComponent<Health>()->Alive(); })) << "the grenade killed him";
  EXPECT_EQ(Made("Projectiles/Explosion"), 1);
  EXPECT_EQ(Problems(), "");
}

TEST_F(CharlieContentTest, AShotHatFliesOffAndLeavesItsCharlieStanding) {
  MakeZoneOf({"Enemies/CharlieHat"});
  GameObject* charlie = placed.front();
  EnterZone();
  ASSERT_TRUE(FramesUntil(2.0f, [&] { return PoppedUp(charlie); }));
  // Looked up before the shot and kept: once the hat has come off it hangs under the Charlie's
  // root, and the path through the head no longer leads to it.
  engine::Transform* hatNode = charlie->transform()->Find("Body/Head/Hat");
  ASSERT_NE(hatNode, nullptr);
  auto* hat = hatNode->gameObject()->GetComponent<game::CharlieHatShot>();
  ASSERT_NE(hat, nullptr);
  EXPECT_TRUE(hatNode->gameObject()->activeSelf()) << "he wears it";
  // Taken before the shot, as the height that the flying hat has to exceed ten frames later.
  const float headY = hatNode->position().y;
  game::OnShotParameters shot = PistolShot(hatNode->position());
  hat->Shot(shot);
  EXPECT_TRUE(hat->Dropped());
  // Off the head but still below the Charlie, so the hat no longer follows the head's movement.
  EXPECT_EQ(hatNode->parent(), charlie->transform());
  EXPECT_TRUE(charlie->GetComponent<Health>()->Alive()) << "a hat shot does not hurt him";
  Frames(10);
  EXPECT_GT(hatNode->position().y, headY) << "it flies up";
  EXPECT_EQ(hats->Count(), 1);
  EXPECT_EQ(Made("Callouts/HatShot"), 1);
  EXPECT_EQ(Problems(), "");
}

TEST_F(CharlieContentTest, KillingTheCaptorsFreesTheHostage) {
  MakeZoneOf({"Enemies/Charlie", "Enemies/Hostage"});
  GameObject* captor = placed[0];
  GameObject* hostage = placed[1];
  EXPECT_TRUE(hostage->activeSelf()) << "the hostage stands in view from the start";
  EnterZone();
  ASSERT_TRUE(FramesUntil(2.0f, [&] { return PoppedUp(captor); }));
  EXPECT_EQ(set->charlieCount, 1) << "the hostage is not counted";
  // Kills the captor without any shot, which shows that his death is enough to free the hostage,
  // whoever caused it.
  captor->GetComponent<Health>()->ForceKill();
  Frames(2);
  EXPECT_TRUE(hostage->GetComponent<Health>()->IsInvincible()) << "freed";
  EXPECT_EQ(Made("Callouts/Rescued"), 1);
  // The zone ends although the hostage is still there, because the set waits for its counted
  // Charlies and he is not one of them.
  EXPECT_FALSE(zone->enabled());
  FramesFor(1.5f);
  EXPECT_FALSE(hostage->activeSelf()) << "and gone once the freeing clip has played";
  EXPECT_EQ(Problems(), "");
}

// The soak's enemy list: the Charlie's colliders are on it, the hero's and the hostage's are not.
TEST_F(CharlieContentTest, OnlyTheEnemiesAreTargets) {
  MakeZoneOf({"Enemies/Charlie", "Enemies/Hostage"});
  GameObject* captor = placed[0];
  GameObject* hostage = placed[1];
  EnterZone();
  ASSERT_TRUE(FramesUntil(2.0f, [&] { return PoppedUp(captor); }));
  const auto below = [](const GameObject* root, const game::Shootable* s) {
    return s->transform()->IsChildOf(root->transform());
  };
  int captorTargets = 0;
  for (const auto& ref : game::Shootable::Targets()) {
    const game::Shootable* target = ref.Get();
    // An entry can outlive its component, in which case Get gives null and there is nothing to
    // compare.
    if (!target) continue;
    EXPECT_FALSE(below(hero, target)) << "the hero's " << target->gameObject()->name();
    EXPECT_FALSE(below(hostage, target)) << "the hostage's " << target->gameObject()->name();
    captorTargets += below(captor, target) ? 1 : 0;
  }
  // Without this an empty list would pass, since the loop above would have checked nothing.
  EXPECT_GT(captorTargets, 0);
  std::vector<game::Shootable*> friendly = hero->GetComponentsInChildren<game::Shootable>(true);
  for (game::Shootable* s : hostage->GetComponentsInChildren<game::Shootable>(true)) friendly.push_back(s);
  ASSERT_FALSE(friendly.empty());
  // Shows that the friendly parts did run their set-up. Otherwise their absence from the list
  // could simply mean that they had never been enabled.
  for (const game::Shootable* s : friendly) EXPECT_TRUE(s->targetType.shootable) << s->gameObject()->name() << " was enabled";
  EXPECT_EQ(Problems(), "");
}

}  // namespace
