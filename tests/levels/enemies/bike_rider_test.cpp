/*
 * Checks that a bike falls over when its rider dies and that its engine sound follows an animated
 * transform. The fixture makes the rider first and then a kinematic bike that refers to him, along
 * with two followers, a steering behaviour to be switched off and an audio source. Damage goes to
 * the rider alone, and the tests read its effect on the bike's body, components and health.
 */
#include "levels/enemies/bike_rider.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "framework/scene_behaviours/follow_rotation_xyz.h"
#include "framework/scene_behaviours/follow_xyz.h"
#include "levels/enemies/bike_death.h"
#include "tests/hero/hero_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::BikeRider;

struct BikeRiderTest : hero_testing::HeroFixture {
  // A rider of one hit point and his bike, turned a quarter about the vertical, whose engine sound
  // follows an animated switch. `followers` false leaves the followers out.
  BikeRider* MakeBike(bool followers) {
    rider = Make("Rider", [](GameObject& o) {
      auto* health = o.AddComponent<game::Health>();
      health->deathOption = game::DeathOptions::Nothing;
    });
    GameObject* bike = Make("Bike", [&](GameObject& o) {
      // The quarter turn makes local and world axes differ, so an impulse given in the wrong axes
      // would fail the test.
      o.transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0.0f, 1.0f, 0.0f)));
      auto* body = o.AddComponent<engine::Rigidbody>();
      body->isKinematic = true;
      body->useGravity = false;
      o.AddComponent<game::Health>()->startingHealth = 4.0f;
      auto* position = o.AddComponent<game::FollowXYZ>();
      auto* rotation = o.AddComponent<game::FollowRotationXYZ>();
      steering = o.AddComponent<game::BikeDeath>();
      sound = o.AddComponent<engine::AudioSource>();
      switchNode = world.CreateGameObject("SoundSwitch");
      switchNode->transform()->SetParent(o.transform(), false);
      auto* b = o.AddComponent<BikeRider>();
      b->rider = rider;
      // Both follower components exist in either case; the flag decides only whether the bike is
      // given references to them.
      if (followers) {
        b->followPosition = position;
        b->followRotation = rotation;
      }
      b->rigidbodyNode = body;
      b->disableBehaviours = {engine::Ref<engine::Behaviour>(steering)};
      b->audioSource = sound;
      b->audioEnabledHack = switchNode->transform();
    });
    return bike->GetComponent<BikeRider>();
  }

  GameObject* rider = nullptr;
  game::BikeDeath* steering = nullptr;
  engine::AudioSource* sound = nullptr;
  GameObject* switchNode = nullptr;
};

TEST_F(BikeRiderTest, BikeTipsOverWhenItsRiderDiesThoughItsOwnHealthIsUntouched) {
  BikeRider* bike = MakeBike(true);
  Frame();
  game::OnDamagedParameters record;
  record.damage = 1.0f;
  rider->GetComponent<game::Health>()->DamageHealth(record);
  auto* body = bike->GetComponent<engine::Rigidbody>();
  // Checked before another frame runs: the bike reacts within the DamageHealth call.
  EXPECT_FALSE(body->isKinematic);
  EXPECT_FALSE(steering->enabled());
  auto* own = bike->GetComponent<game::Health>();
  // The bike's health is switched off, not drained, so its value stays at the 4 it started with.
  EXPECT_FALSE(own->enabled());
  EXPECT_EQ(own->health, 4.0f);
  // The changes are in the bike's own axes: its x is the world's -z.
  Frame();
  EXPECT_NEAR(body->velocity().y, 0.5f, 1e-4f);
  // A spin of +20 about the world's z is -20 about the bike's own x, since that axis points along
  // -z.
  EXPECT_NEAR(body->angularVelocity().z, 20.0f, 0.05f);
  EXPECT_NEAR(body->angularVelocity().x, 0.0f, 1e-3f);
}

TEST_F(BikeRiderTest, EngineSoundFollowsTheSwitchAndABikeWithoutFollowersSwitchesItselfOff) {
  BikeRider* bike = MakeBike(true);
  // The sound needs x strictly above 0.5: 0.7 turns it on, exactly 0.5 turns it off, 0.9 turns it
  // on again and 0 turns it off.
  for (const float x : {0.7f, 0.5f, 0.9f, 0.0f}) {
    switchNode->transform()->SetLocalPosition(Vector3(x, 0.0f, 0.0f));
    Frame();
    EXPECT_EQ(sound->enabled(), x > 0.5f) << x;
  }
  EXPECT_TRUE(bike->enabled());
  EXPECT_FALSE(MakeBike(false)->enabled());
}

}  // namespace
