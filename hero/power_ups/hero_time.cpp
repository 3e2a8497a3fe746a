/*
 * Publishes the current power-up through one file-level reference, which Awake fills and a world
 * reset empties.
 */
#include "hero/power_ups/hero_time.h"

#include "engine/core/class_db.h"
#include "engine/core/ref.h"
#include "engine/core/static_state.h"
#include "framework/utilities/live.h"

namespace game {
namespace {

engine::Ref<HeroTime> g_instance;
engine::ResetOnWorld reset([] { g_instance = nullptr; });

}  // namespace

HeroTime* HeroTime::instance() { return Live(g_instance); }

// The latest Awake wins: a second power-up replaces the first as the instance.
void HeroTime::Awake() { g_instance = this; }

void RegisterHeroTimeClass() {
  using H = HeroTime;
  engine::ClassDB::Class<H, engine::Behaviour>("HeroTime")
      .Field("heroTimeActive", &H::heroTimeActive)
      .Method("ResetPowerUp", &H::ResetPowerUp);
}

}  // namespace game
