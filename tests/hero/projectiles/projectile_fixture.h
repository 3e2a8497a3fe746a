#pragma once

#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "hero/combat/shootable.h"
#include "hero/hero_fixture.h"
#include "hero/projectiles/shooter_link.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace hero_testing {

// Stands in for the hero's shooting component: the flags a projectile asks of its shooter, and a
// hit search and delivery that are plain ray casts and Shot calls. A hit counts as accurate when
// the target counts toward accuracy.
class FakeShooter : public engine::Behaviour {
 public:
  bool heroTime = false;
  bool bonusBullets = false;
  int deliveries = 0;

  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<FakeShooter, engine::Behaviour>("FakeShooter");
  }

  // Points the projectiles' shooter questions at fake shooters, for the life of the test.
  static void Install() {
    game::ShooterLink& link = game::ShooterLink::Get();
    Saved() = link;
    link.heroTimeActive = [](const engine::Behaviour& s) { return Of(s).heroTime; };
    link.bonusBulletsActive = [](const engine::Behaviour& s) { return Of(s).bonusBullets; };
    link.camera = nullptr;
    link.getRayHitsList = [](engine::Behaviour&, std::vector<engine::RaycastHit>& hits, float& best,
                             const engine::Ray& ray, float length, float, float, bool) {
      engine::Physics::RaycastAll(ray, hits, length);
      best = length;
    };
    link.shootInstantRay = [](engine::Behaviour& s, const game::InstantRayHit& hit) {
      ++const_cast<FakeShooter&>(Of(s)).deliveries;
      game::OnShotParameters shot;
      shot.damage = hit.damage;
      shot.point = hit.hit->point;
      shot.weaponType = hit.weaponType;
      hit.shootable->Shot(shot);
      return hit.shootable->countTowardsAccuracy;
    };
  }
  // Puts back what Install found.
  static void Uninstall() { game::ShooterLink::Get() = Saved(); }

 private:
  static game::ShooterLink& Saved() {
    static game::ShooterLink saved;
    return saved;
  }
  static const FakeShooter& Of(const engine::Behaviour& s) { return static_cast<const FakeShooter&>(s); }
};

// The hero fixture with what projectiles meet: a camera, a shooter on a hero body, box and sphere
// colliders, the achievement manager listening for "ace".
struct ProjectileFixture : HeroFixture {
  ProjectileFixture() {
    FakeShooter::Register();
    FakeShooter::Install();
    camera = Make("Camera", [](engine::GameObject& o) {
               o.SetTag("MainCamera");
               o.AddComponent<engine::Camera>();
               o.transform()->SetPosition({0.0f, 0.0f, -10.0f});
             })->GetComponent<engine::Camera>();
    hero = Make("Shooter", [](engine::GameObject& o) {
      auto* body = o.AddComponent<engine::Rigidbody>();
      body->useGravity = false;
      body->isKinematic = true;
      o.AddComponent<FakeShooter>();
    });
    shooter = hero->GetComponent<FakeShooter>();
    MakeAchievementManager();
  }
  ~ProjectileFixture() override { FakeShooter::Uninstall(); }

  // A static box of `size` at `at`.
  engine::GameObject* MakeWall(const std::string& name, engine::Vector3 at, engine::Vector3 size) {
    return Make(name, [&](engine::GameObject& o) {
      o.transform()->SetPosition(at);
      o.AddComponent<engine::BoxCollider>()->size = size;
    });
  }

  // A target with a Health of `health` points and a sphere Shootable on its root; `body` gives
  // it a floating rigid body, which its Shootable names.
  game::Shootable* MakeShootable(const std::string& name, engine::Vector3 at, float health = 10.0f,
                                 bool body = false) {
    engine::GameObject* o = Make(name, [&](engine::GameObject& g) {
      g.transform()->SetPosition(at);
      if (body) {
        auto* rb = g.AddComponent<engine::Rigidbody>();
        rb->useGravity = false;
      }
      g.AddComponent<engine::SphereCollider>()->radius = 0.5f;
      auto* h = g.AddComponent<game::Health>();
      h->startingHealth = health;
      h->maxHealth = health;
      h->deathOption = game::DeathOptions::Nothing;
      auto* s = g.AddComponent<game::Shootable>();
      if (body) s->rigidbodyNode = g.GetComponent<engine::Rigidbody>();
      g.AddComponent<MessageRecorder>();
    });
    return o->GetComponent<game::Shootable>();
  }

  // Queues an "ace" report; whether it is gone later tells whether "ace" was reset in between.
  void QueueAce() {
    achievements->achievementsEventIDMap["ace"];
    game::InGameAchievementManager::ReportAchievement("ace", 1.0f);
  }
  [[nodiscard]] bool AceQueued() const {
    for (const auto& report : achievements->achievementReports)
      if (report.id == "ace") return true;
    return false;
  }

  engine::Camera* camera = nullptr;
  engine::GameObject* hero = nullptr;
  FakeShooter* shooter = nullptr;
};

}  // namespace hero_testing
