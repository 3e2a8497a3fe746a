/*
 * Plays out what happens when the hero touches a deadly hazard: one point of damage, an
 * achievement report, a death animation and, if he has health left, a respawn at his checkpoint.
 * Most tests hand the hero's collider straight to OnTriggerEnter, and the last one lets physics
 * produce the contact. During the sequence a static flag marks the hero as being killed and
 * collisions between him and the hazard are ignored; both must be undone after a survived hit or
 * later hazards would do nothing. The tests step enough frames for that and then read flag,
 * collision pair, messages and health.
 */
#include "hero/combat/kill_player_on_contact.h"

#include <algorithm>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "tests/hero/hero_fixture.h"

namespace {

using game::DamageType;
using game::KillPlayerOnContact;
using hero_testing::HeroFixture;

struct KillPlayerOnContactTest : HeroFixture {
  // The manager has to exist before a hazard is touched, since the tests read the reports from it.
  KillPlayerOnContactTest() { MakeAchievementManager(); }

  void MakeHeroWithCollider(float health) {
    hero = MakeMovingHero(health, [](engine::GameObject& o) { o.AddComponent<engine::CapsuleCollider>(); });
    heroCollider = hero->GetComponent<engine::CapsuleCollider>();
    // These three pointers belong to the hero made last, and Touch and Ignored use them, so a new
    // hero must be made before either is called again.
    movement = hero->GetComponent<game::PlayerMovement>();
  }

  KillPlayerOnContact* MakeHazard(const char* name, DamageType type) {
    engine::GameObject* hazard = Make(name, [type](engine::GameObject& o) {
      o.AddComponent<engine::BoxCollider>()->isTrigger = true;
      o.AddComponent<KillPlayerOnContact>()->damageType = type;
    });
    hazard->transform()->SetPosition({0.0f, -50.0f, 0.0f});  // far away: contacts come from the test
    return hazard->GetComponent<KillPlayerOnContact>();
  }

  void Touch(KillPlayerOnContact* hazard) { hazard->OnTriggerEnter(engine::Ref<engine::Collider>(heroCollider)); }
  [[nodiscard]] bool Ignored(const KillPlayerOnContact* hazard) const {
    // The answer comes from the physics engine's setting for this pair of colliders, so it shows
    // whether the hero really passes through and not just what the hazard believes.
    return engine::Physics::GetIgnoreCollision(heroCollider, hazard->ownCollider.Get());
  }
  [[nodiscard]] std::vector<std::string> Arguments(const char* message) const {
    std::vector<std::string> out;
    // There is one entry per message in the order heard, so an empty list means that the message
    // never came.
    for (const auto& h : HeardOf(message)) out.push_back(h.argument.AsBool() ? "true" : "false");
    return out;
  }

  engine::GameObject* hero = nullptr;
  engine::Collider* heroCollider = nullptr;
  game::PlayerMovement* movement = nullptr;
};

TEST_F(KillPlayerOnContactTest, EachDamageTypeReportsItsOwnEvent) {
  // Bullet and Explosion have an empty id, which means no report at all; the SurvivesABulletHazard
  // row below expects an empty list for that reason.
  const std::pair<DamageType, std::string> cases[] = {
      {DamageType::Spikes, "impale"},     {DamageType::Fall, "fall_death"}, {DamageType::Boulder, "boulder_kill"},
      {DamageType::Blade, "blade_death"}, {DamageType::MummyTouch, "mummy_touch"}, {DamageType::Bullet, ""},
      {DamageType::Explosion, ""}};
  for (const auto& [type, id] : cases) EXPECT_EQ(KillPlayerOnContact::AchievementFor(type), id);
}

TEST_F(KillPlayerOnContactTest, AHitTheHeroSurvivesIsAShamDeathAndACheckpointRespawn) {
  // OnKill is sent in either outcome and its argument tells them apart: false for a hero who lives
  // on and true for a real death. After a real one there is no respawn, the pair stays ignored and
  // the flag stays set, which is what armedAgain being false stands for.
  struct Case {
    const char* name;
    float health;
    DamageType type;
    std::vector<std::string> reports;
    std::vector<std::string> kills;
    std::vector<std::string> respawns;
    bool armedAgain;
  };
  const Case cases[] = {
      {"Survives", 2.0f, DamageType::Spikes, {"impale=1"}, {"false"}, {"false"}, true},
      {"Fatal", 1.0f, DamageType::Blade, {"blade_death=1"}, {"true"}, {}, false},
      {"SurvivesABulletHazard", 2.0f, DamageType::Bullet, {}, {"false"}, {"false"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero_testing::HeardLog().clear();
    achievements->achievementReports.clear();
    MakeHeroWithCollider(c.health);
    hero->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    Frame();
    // The hero stands at x = 3, so a position near -10 later on can only come from the respawn.
    movement->spawnLocation = {-10.0f, 0.0f, 0.0f};
    KillPlayerOnContact* hazard = MakeHazard("Spikes", c.type);
    Touch(hazard);
    EXPECT_TRUE(KillPlayerOnContact::playerBeingKilled());
    EXPECT_TRUE(Ignored(hazard)) << "the hero passes through the hazard";
    EXPECT_FALSE(hero->GetComponent<game::PlayerRollLanding>()->enabled());
    EXPECT_EQ(Reports(), c.reports);
    EXPECT_EQ(Arguments("OnKill"), c.kills);
    EXPECT_FALSE(hazard->parameters.invulnerable) << "no post-hit blink";
    Frames(90);  // the 1 s death clip and more
    EXPECT_EQ(Arguments("OnRespawn"), c.respawns);
    EXPECT_EQ(Arguments("OnRespawnLate"), c.respawns);
    EXPECT_EQ(!Ignored(hazard), c.armedAgain);
    EXPECT_EQ(!KillPlayerOnContact::playerBeingKilled(), c.armedAgain);
    if (c.armedAgain) {
      EXPECT_NEAR(hero->transform()->position().x, -10.0f, 0.5f) << "respawned at his checkpoint";
      EXPECT_TRUE(hero->GetComponent<game::PlayerRollLanding>()->enabled());
      // One point of the 2 was lost, and the respawn was sent with false, so it stays lost.
      EXPECT_FLOAT_EQ(hero->GetComponent<game::Health>()->health, 1.0f) << "nothing replenished";
    }
    world.DestroyImmediate(hazard->gameObject());
    // The Fatal row ends with the flag still set. The next row expects its own touch to count, so
    // the flag must no longer hold once this hero is gone and the new one is in place.
    world.DestroyImmediate(hero);
    Frame();
  }
}

TEST_F(KillPlayerOnContactTest, ASecondHazardDuringTheSequenceOnlyLetsTheHeroThrough) {
  MakeHeroWithCollider(3.0f);
  Frame();
  KillPlayerOnContact* first = MakeHazard("Boulder", DamageType::Boulder);
  KillPlayerOnContact* second = MakeHazard("Blade", DamageType::Blade);
  Touch(first);
  Touch(second);
  EXPECT_FLOAT_EQ(hero->GetComponent<game::Health>()->health, 2.0f) << "only the first damages him";
  EXPECT_EQ(Reports(), (std::vector<std::string>{"boulder_kill=1"}));
  // The second hazard does no damage but must still let him pass, or it would block the hero in
  // the middle of his death.
  EXPECT_TRUE(Ignored(second));
  Frames(90);
  // Both pairs collide again after the one respawn, although only the first hazard started the
  // sequence.
  EXPECT_FALSE(Ignored(first));
  EXPECT_FALSE(Ignored(second));
  EXPECT_EQ(HeardOf("OnRespawn").size(), 1u);
}

// The routines outlive the hazard: a pooled or killed hazard cannot leave the hero dead.
TEST_F(KillPlayerOnContactTest, AHazardDestroyedMidSequenceStillRespawnsTheHero) {
  MakeHeroWithCollider(2.0f);
  Frame();
  KillPlayerOnContact* mummy = MakeHazard("Mummy", DamageType::MummyTouch);
  Touch(mummy);
  Frames(10);
  // The hazard goes away while the flag is set and the hero is down, so the respawn cannot depend
  // on the hazard object.
  world.Destroy(mummy->gameObject());
  Frames(90);
  EXPECT_EQ(HeardOf("OnRespawn").size(), 1u);
  EXPECT_TRUE(movement->AliveAndAble());
  EXPECT_FALSE(KillPlayerOnContact::playerBeingKilled());
  KillPlayerOnContact* spikes = MakeHazard("Spikes", DamageType::Spikes);
  Touch(spikes);
  // Two points less one for the mummy leave 1, and the spikes take that. A flag left set would
  // have kept it at 1.
  EXPECT_FLOAT_EQ(hero->GetComponent<game::Health>()->health, 0.0f) << "the next hazard is armed";
}

// With real contacts: once the hero is able again the pair collides anew; a hero still inside
// the hazard at that moment is the same touch, not a second kill.
TEST_F(KillPlayerOnContactTest, AHazardLetThroughAgainWhileOverlappingDoesNotKillAgain) {
  MakeHeroWithCollider(3.0f);
  movement->speedCurve = engine::AnimationCurve::Constant(0.0f, 100.0f, 0.0f);  // he stays where he is
  Frame();
  engine::GameObject* pit = Make("Pit", [](engine::GameObject& o) {
    o.AddComponent<engine::BoxCollider>()->isTrigger = true;
    o.AddComponent<KillPlayerOnContact>()->damageType = DamageType::Fall;
  });
  // With his speed held at zero the hero cannot walk out of the box, so he is still inside when
  // the pair is allowed to collide again.
  pit->GetComponent<engine::BoxCollider>()->size = {4.0f, 4.0f, 4.0f};
  const auto falls = [this] {
    const std::vector<std::string> all = Reports();
    return std::count(all.begin(), all.end(), std::string("fall_death=1"));
  };
  Frames(90);
  EXPECT_EQ(falls(), 1);
  EXPECT_EQ(HeardOf("OnRespawn").size(), 1u);
  EXPECT_FALSE(KillPlayerOnContact::playerBeingKilled());
  // The pair has been colliding again since the respawn; these extra frames give an unwanted
  // second kill time to show. Health must then be 2, one point below the 3 he began with.
  Frames(30);
  EXPECT_FLOAT_EQ(hero->GetComponent<game::Health>()->health, 2.0f);
  EXPECT_EQ(falls(), 1);
}

}  // namespace
