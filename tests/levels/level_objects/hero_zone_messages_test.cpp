/*
 * Checks that a checkpoint or speed zone tells the object that touches it, and that object's
 * parent, about entering and leaving. A hero and its child, which has the collider, both carry a
 * recorder. Each case builds a zone, calls one of its trigger or collision handlers with that
 * collider and compares the recorders' shared log, in which a wrong argument is marked. A separate
 * test covers a checkpoint's default location and settings.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "framework/game_types.h"
#include "levels/level_objects/spawn.h"
#include "levels/level_objects/speed_modifier.h"

namespace {

using engine::GameObject;

// Records the zone messages that reach its object, with the argument's address.
class ZoneRecorder final : public engine::Behaviour {
 public:
  // Static, so both recorders write to one list that shows the order of delivery. It outlives a
  // test, which is why the fixture clears it.
  static inline std::vector<std::string> log;

  // The address behind the reference is recorded, so a message that passed a copy of the
  // parameters would be marked as a wrong argument.
  void OnSpawnEnter(game::Spawn::SpawnParameters& p) { Record("OnSpawnEnter", &p); }
  void OnSpawnExit(game::Spawn::SpawnParameters& p) { Record("OnSpawnExit", &p); }
  void OnSpeedModifierEnter(game::SpeedModifier* zone) { Record("OnSpeedModifierEnter", zone); }
  void OnSpeedModifierExit(game::SpeedModifier* zone) { Record("OnSpeedModifierExit", zone); }

  // Set by the test before the handler runs: the zone itself for a speed zone, its spawnParameters
  // for a checkpoint.
  static inline const void* expected = nullptr;

  static void Register() {
    // The fixture calls Register for each case, while the class and its message names are to be
    // registered once per process.
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<ZoneRecorder, engine::Behaviour>("ZoneRecorder")
        .Method("OnSpawnEnter", &ZoneRecorder::OnSpawnEnter)
        .Method("OnSpawnExit", &ZoneRecorder::OnSpawnExit)
        .Method("OnSpeedModifierEnter", &ZoneRecorder::OnSpeedModifierEnter)
        .Method("OnSpeedModifierExit", &ZoneRecorder::OnSpeedModifierExit);
  }

 private:
  void Record(const char* message, const void* argument) {
    log.push_back(gameObject()->name() + ":" + message + (argument == expected ? "" : "(wrong argument)"));
  }
};

enum class Occasion { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

struct ZoneCase {
  const char* name;
  bool speedZone;
  Occasion occasion;
  const char* message;
};

std::ostream& operator<<(std::ostream& out, const ZoneCase& c) { return out << c.name; }

const ZoneCase kZoneCases[] = {
    {"ACheckpointEntered", false, Occasion::TriggerEnter, "OnSpawnEnter"},
    {"ACheckpointLeft", false, Occasion::TriggerExit, "OnSpawnExit"},
    {"ACheckpointHit", false, Occasion::CollisionEnter, "OnSpawnEnter"},
    {"ACheckpointCollisionEnded", false, Occasion::CollisionExit, "OnSpawnExit"},
    {"ASpeedZoneEntered", true, Occasion::TriggerEnter, "OnSpeedModifierEnter"},
    {"ASpeedZoneLeft", true, Occasion::TriggerExit, "OnSpeedModifierExit"},
    {"ASpeedZoneHit", true, Occasion::CollisionEnter, "OnSpeedModifierEnter"},
    {"ASpeedZoneCollisionEnded", true, Occasion::CollisionExit, "OnSpeedModifierExit"},
};

struct HeroZoneMessagesTest : testing::TestWithParam<ZoneCase> {
  HeroZoneMessagesTest() {
    game::RegisterGameTypes();
    // The class is registered before the first recorder is added, so that its methods are known by
    // name when a message is sent.
    ZoneRecorder::Register();
    ZoneRecorder::log.clear();
    world.BeginBuild();
    GameObject* root = world.CreateGameObject("Hero");
    root->AddComponent<ZoneRecorder>();
    GameObject* feet = world.CreateGameObject("Feet");
    feet->transform()->SetParent(root->transform());
    feet->AddComponent<ZoneRecorder>();
    collider = feet->AddComponent<engine::BoxCollider>();
    world.EndBuild();
  }

  engine::World world;
  engine::Collider* collider = nullptr;
};

TEST_P(HeroZoneMessagesTest, WhateverTouchesAZoneAndItsParentsHearIt) {
  const ZoneCase& c = GetParam();
  world.BeginBuild();
  GameObject* zoneObject = world.CreateGameObject("Zone");
  engine::Behaviour* zone = nullptr;
  if (c.speedZone) {
    auto* speed = zoneObject->AddComponent<game::SpeedModifier>();
    // Taken from a SpeedModifier pointer, the type that the message carries, so that the two
    // untyped addresses can be compared.
    ZoneRecorder::expected = speed;
    zone = speed;
  } else {
    auto* spawn = zoneObject->AddComponent<game::Spawn>();
    ZoneRecorder::expected = &spawn->spawnParameters;
    zone = spawn;
  }
  world.EndBuild();
  engine::Collision collision;
  collision.collider = collider;
  switch (c.occasion) {
    // The handlers are called directly through the base type, so no physics step is needed to
    // bring about the contact.
    case Occasion::TriggerEnter: zone->OnTriggerEnter(collider); break;
    case Occasion::TriggerExit: zone->OnTriggerExit(collider); break;
    case Occasion::CollisionEnter: zone->OnCollisionEnter(collision); break;
    case Occasion::CollisionExit: zone->OnCollisionExit(collision); break;
  }
  // For a checkpoint entry the log must be exactly Feet:OnSpawnEnter, then Hero:OnSpawnEnter: the
  // touched object first, its parent next, each once.
  EXPECT_EQ(ZoneRecorder::log, (std::vector<std::string>{std::string("Feet:") + c.message,
                                                         std::string("Hero:") + c.message}));
}

INSTANTIATE_TEST_SUITE_P(Zones, HeroZoneMessagesTest, testing::ValuesIn(kZoneCases),
                         [](const testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

TEST(SpawnZoneTest, ACheckpointWithoutASpawnLocationUsesItsOwnPlaceAndTheHerosByDefault) {
  game::RegisterGameTypes();
  engine::World world;
  GameObject* mark = world.CreateGameObject("Mark");
  world.BeginBuild();
  auto* plain = world.CreateGameObject("Plain")->AddComponent<game::Spawn>();
  auto* placed = world.CreateGameObject("Placed")->AddComponent<game::Spawn>();
  // Set before EndBuild, so the zone has its location by the time the build closes and must not
  // replace it with its own transform.
  placed->spawnParameters.spawnLocation = mark->transform();
  world.EndBuild();
  EXPECT_EQ(plain->spawnParameters.spawnLocation.Get(), plain->transform());
  EXPECT_EQ(placed->spawnParameters.spawnLocation.Get(), mark->transform());
  EXPECT_TRUE(plain->spawnParameters.usePlayerPosition);
  EXPECT_EQ(plain->spawnParameters.checkpointType, game::Spawn::CheckpointType::None);
}

}  // namespace
