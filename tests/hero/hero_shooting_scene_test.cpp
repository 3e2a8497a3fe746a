/*
 * Plays the hero's shooting from tap to result: a tap on a world point goes through the main
 * camera, frames are stepped, and the enemies' health, the gun's clip, the accuracy counter or the
 * audio sources are read afterwards. The fixture's constructor builds the scene and warms it up,
 * so a test starts with a hero ready to fire. GoogleTest makes a new fixture for each test, so
 * ammunition spent in one doesn't carry into the next. The rocket test swaps the starting pistol
 * for a launcher it puts together itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/resources/resources.h"
#include "engine/physics/sphere_collider.h"
#include "framework/startup/initialisation_controller.h"
#include "hero/combat/health.h"
#include "hero/counters/accuracy_counter.h"
#include "hero/weapons/player_gun.h"
#include "hero/weapons/player_shooting.h"
#include "tests/hero/hero_fixture.h"

namespace {

using engine::Vector3;

// The hero as the content has him, waiting for the start, with the main camera behind him and three enemies in
// front: scripted taps shoot them with his pistol, empty the clip at the backdrop for his reload,
// or send a rocket.
struct HeroShootingScene : hero_testing::HeroFixture {
  HeroShootingScene() {
    // The camera first, as a level has it: the hero's grenade throw takes it when he is made.
    camera = MakeMainCamera(Vector3(0.0f, 1.5f, -10.0f));
    hero = MakeHeroFromTemplate();
    // This constructor lays no floor, so gravity would pull the hero's body down while the frames
    // run.
    engine::Physics::SetGravity(Vector3(0.0f));
    Make("Initialisation", [](engine::GameObject& o) { o.AddComponent<game::InitialisationController>(); });
    accuracy = MakeAccuracyCounter();
    MakeAmmoCounters();
    const int charlie = world.NameToLayer("Charlie");
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* enemy = MakeTarget("Enemy" + std::to_string(i), 1.0f);
      // The part that can be hit is a child with its own layer and collider, while the tests read
      // Health from the enemy above it.
      Make("Body", [&](engine::GameObject& o) {
        o.SetLayer(charlie);
        o.AddComponent<engine::SphereCollider>()->radius = 0.5f;
        o.AddComponent<game::Shootable>()->countTowardsAccuracy = true;
      }, enemy);
      // The three stand side by side at x = -3, 0 and 3, level with the camera and 22 units in
      // front of it.
      enemy->transform()->SetPosition(Vector3(-3.0f + 3.0f * static_cast<float>(i), 1.5f, 12.0f));
      enemies.push_back(enemy);
    }
    MakeBox("Backdrop", Vector3(0.0f, 0.0f, 40.0f), world.NameToLayer("Background"), true,
            Vector3(100.0f, 100.0f, 1.0f));
    // The tests ask for the current gun straight away, so the hero's first frames must be over by
    // then.
    Frames(30);
    shooting = hero->GetComponent<game::PlayerShooting>();
  }

  // Passing 0 for after lets a test look at the moment of the shot, before its sound has ended.
  void Tap(const Vector3& at, int after = 20) { TapAt(*camera, at, after); }

  engine::GameObject* hero = nullptr;
  engine::Camera* camera = nullptr;
  game::AccuracyCounter* accuracy = nullptr;
  game::PlayerShooting* shooting = nullptr;
  std::vector<engine::GameObject*> enemies;
};

TEST_F(HeroShootingScene, TapsKillTheEnemiesThenAnEmptyClipReloads) {
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(shooting, nullptr);
  game::PlayerGun* pistol = shooting->CurrentGun();
  ASSERT_NE(pistol, nullptr) << "the starting gun from the content";
  EXPECT_EQ(pistol->displayName, "PISTOL");
  EXPECT_EQ(pistol->ClipAmmoLeft(), 12);

  for (engine::GameObject* enemy : enemies) Tap(enemy->transform()->position());
  for (engine::GameObject* enemy : enemies) EXPECT_FALSE(enemy->GetComponent<game::Health>()->Alive()) << enemy->name();
  // Twelve rounds less one for each of three taps.
  EXPECT_EQ(pistol->ClipAmmoLeft(), 9);
  EXPECT_EQ(accuracy->totalHits->Count(), 3);

  // The nine rounds left go over the enemies: on the way from the camera at y = 1.5 to y = 6, the
  // aim line is at about y = 3.5 where it passes z = 12.
  for (int i = 0; i < 9; ++i) Tap(Vector3(0.0f, 6.0f, 40.0f));
  Frames(90);  // the hero's reload clip plays out
  EXPECT_EQ(shooting->CurrentGun(), pistol) << "the reserve is endless: the same gun reloads";
  EXPECT_EQ(pistol->ClipAmmoLeft(), 12) << "released empty, the clip was reloaded";
  EXPECT_FALSE(shooting->reloading);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Each shot of the shipped pistol sounds on the next of its own sources, so that shots overlap.
TEST_F(HeroShootingScene, EveryPistolShotPlaysTheShotSoundOnTheNextSource) {
  ASSERT_NE(shooting, nullptr);
  game::PlayerGun* pistol = shooting->CurrentGun();
  ASSERT_NE(pistol, nullptr);
  ASSERT_EQ(pistol->fireSources.size(), 2u);
  const engine::AudioClip* shot = engine::Resources::Load<engine::AudioClip>("Audio/Shot");
  ASSERT_NE(shot, nullptr);
  std::vector<engine::AudioSource*> sources;
  for (const auto& ref : pistol->fireSources) {
    ASSERT_NE(ref.Get(), nullptr);
    EXPECT_TRUE(ref->transform()->IsChildOf(pistol->transform())) << "the hero's own copy of the gun";
    sources.push_back(ref.Get());
  }
  // Counts sounds ever started, so it can still be read after a sound has ended, unlike shotSound,
  // which lists what is playing now.
  const auto started = [&] {
    std::vector<std::uint64_t> out;
    for (const engine::AudioSource* s : sources) out.push_back(s->oneShotsStarted());
    return out;
  };
  const auto shotSound = [&] {
    std::vector<const engine::AudioClip*> playing;
    for (const engine::AudioSource* s : sources)
      for (const auto& one : s->oneShots()) playing.push_back(one.clip.Get());
    return playing;
  };
  Tap(enemies[0]->transform()->position(), 0);
  EXPECT_EQ(shotSound(), std::vector<const engine::AudioClip*>{shot});
  Frames(20);
  const std::vector<std::uint64_t> first = started();
  // Either source may go first. From {1, 0} the next shot must give {1, 1}; using the same source
  // twice would give {2, 0}.
  EXPECT_EQ(first[0] + first[1], 1u) << "one sound for the shot";
  Tap(enemies[1]->transform()->position());
  EXPECT_EQ(started(), (std::vector<std::uint64_t>{1, 1})) << "the next shot on the other source";
}

TEST_F(HeroShootingScene, ARocketLauncherTapKillsItsEnemyWhenTheRocketArrives) {
  ASSERT_NE(shooting, nullptr);
  const auto* rocket = engine::Resources::Load<engine::GameObject>("Projectiles/Rocket");
  ASSERT_NE(rocket, nullptr);
  engine::GameObject* launcher = Template("RocketLauncher");
  auto* gun = launcher->AddComponent<game::PlayerGun>();
  gun->weaponType = game::WeaponType::Bazooka;
  gun->projectileType = game::ProjectileType::Ballistic;
  gun->projectile = rocket;
  gun->roundsPerClip = 4;
  // The muzzle a metre ahead: the rocket leaves clear of the hero's own collider.
  engine::GameObject* muzzle = Template("MuzzleFlash_Locator");
  muzzle->transform()->SetParent(launcher->transform());
  muzzle->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 1.0f));
  shooting->InitialiseGun(launcher);
  Frames(30);

  engine::GameObject* enemy = enemies[1];
  Tap(enemy->transform()->position());
  EXPECT_EQ(shooting->CurrentGun()->ClipAmmoLeft(), 3);
  // The rocket needs time to fly: its round is gone from the clip after the tap, but the enemy's
  // health is read only after 60 more frames.
  Frames(60);
  EXPECT_FALSE(enemy->GetComponent<game::Health>()->Alive());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
