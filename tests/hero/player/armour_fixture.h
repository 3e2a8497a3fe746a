#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/render/skinned_mesh_renderer.h"
#include "hero/combat/health.h"
#include "hero/combat/shootable.h"
#include "hero/equipment/equipment_kevlar.h"
#include "hero/equipment/helmet.h"
#include "hero/hero_fixture.h"
#include "hero/player/player_armour_controller.h"
#include "hero/player/player_kevlar.h"

namespace hero_testing {

using game::EquipmentKevlar;
using game::Health;
using game::PlayerArmourController;
using game::PlayerKevlar;

// Each look is told apart by the hit effect it gives the hero's shootable.
struct Looks {
  engine::GameObject* naked = nullptr;
  engine::GameObject* dressed = nullptr;
  engine::GameObject* robo = nullptr;
};

// A hero with Health before his armour (as the content orders them), a head node for the helmet,
// the vest's skinned mesh and his own set of three looks.
struct ArmourFixture : HeroFixture {
  ArmourFixture() {
    helmetTemplate = HelmetTemplate("Helmet");
    looks = {Template("NakedHit"), Template("DressedHit"), Template("RoboHit")};
    MakeHero();
  }

  // The hero, tagged "Player"; a later one replaces the earlier as `hero`.
  void MakeHero() {
    hero = Make(
        "Hero",
        [](engine::GameObject& o) {
          auto* health = o.AddComponent<Health>();
          health->startingHealth = 5.0f;
          health->maxHealth = 10.0f;
          health->deathOption = game::DeathOptions::Respawn;
          o.AddComponent<game::Shootable>();
        },
        nullptr, "Player");
    engine::GameObject* head = Make("Head", hero);
    Make("HelmetNode", head);
    Make("Body", [](engine::GameObject& o) { o.AddComponent<engine::SkinnedMeshRenderer>(); }, hero);
    engine::GameObject* set = Make("Looks", [this](engine::GameObject& o) {
      auto* kevlar = o.AddComponent<EquipmentKevlar>();
      kevlar->naked = Look(o, looks.naked);
      kevlar->dressed = Look(o, looks.dressed);
      kevlar->roboKevlar = Look(o, looks.robo);
    }, hero);
    // Added live, after Health: the armour's creation hook finds everything in place.
    armour = hero->AddComponent<PlayerArmourController>();
    armour->startingHelmet = helmetTemplate;
    armour->equipedKevlar = set->GetComponent<EquipmentKevlar>();
    armour->kevlarMeshNodeName = "Body";
    armour->searchTransform = hero->transform();
    armour->shootable = hero->GetComponent<game::Shootable>();
    health = hero->GetComponent<Health>();
  }

  engine::GameObject* HelmetTemplate(const std::string& name) {
    engine::GameObject* t = Template(name);
    t->AddComponent<game::Helmet>()->attachNodeName = "HelmetNode";
    return t;
  }
  static PlayerKevlar* Look(engine::GameObject& o, engine::GameObject* impact) {
    auto* look = o.AddComponent<PlayerKevlar>();
    look->impactEffect = impact;
    return look;
  }
  [[nodiscard]] engine::GameObject* HitEffect() const { return armour->shootable->hitEffect.Get(); }
  [[nodiscard]] int HelmetsOnHead() const {
    return static_cast<int>(hero->transform()->Find("Head/HelmetNode")->childCount());
  }
  void Damage(float amount) {
    game::OnDamagedParameters hit;
    hit.damage = amount;
    health->DamageHealth(hit);
  }

  engine::GameObject* helmetTemplate = nullptr;
  Looks looks;
  engine::GameObject* hero = nullptr;
  PlayerArmourController* armour = nullptr;
  Health* health = nullptr;
};

}  // namespace hero_testing
