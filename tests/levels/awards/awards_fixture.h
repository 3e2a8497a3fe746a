/*
 * Builds enemies that die from one hit and callout templates that log each copy as it appears, so
 * a test can check which callout showed, where and in which frame. Damage goes in through
 * FrameWith(), which hands an action to a script component and runs one frame. A callout's copy
 * then writes to a log shared by the whole process, which the fixture empties before each test.
 * Achievement reports are read separately, by their id.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "framework/utilities/live.h"
#include "hero/combat/health.h"
#include "hero/counters/score_on_start.h"
#include "levels/awards/charlie_awards.h"
#include "progression/achievements/in_game_achievement.h"
#include "progression/achievements/in_game_achievement_manager.h"
#include "tests/hero/hero_fixture.h"

namespace awards_testing {

// One callout as it appeared: its template's name, where and in which frame.
struct Shown {
  std::string name;
  engine::Vector3 position{0.0f};
  std::int32_t frame = 0;
};

// The static inside an inline function gives one log for the whole program. It outlives a test,
// hence the clear in the fixture's constructor.
inline std::vector<Shown>& ShownLog() {
  static std::vector<Shown> log;
  return log;
}

// On a callout template: notes each appearance of a copy.
class CalloutRecorder : public engine::Behaviour {
 public:
  std::string templateName;
  // The position is the one the copy has at the moment it is enabled; moving it later does not
  // change the log.
  void OnEnable() override {
    ShownLog().push_back({templateName, transform()->position(), static_cast<std::int32_t>(engine::Time::frameCount())});
  }
  // Each fixture calls this again, and the flag keeps the class from being registered twice in one
  // process. The name is registered as a field because it is set on the template but logged by its
  // copies.
  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<CalloutRecorder, engine::Behaviour>("CalloutRecorder")
        .Field("templateName", &CalloutRecorder::templateName);
  }
};

// Runs a test's actions inside a frame's per-frame step, after the enemies' own: made after them.
class FrameScript : public engine::Behaviour {
 public:
  std::function<void()> action;
  void Update() override {
    // The exchange empties the action before it runs, so it runs in one frame only and may itself
    // set another for a later frame.
    if (action) std::exchange(action, nullptr)();
  }
  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ClassDB::Class<FrameScript, engine::Behaviour>("FrameScript");
  }
};

struct AwardsFixture : hero_testing::HeroFixture {
  AwardsFixture() {
    CalloutRecorder::Register();
    FrameScript::Register();
    ShownLog().clear();
    MakeAchievementManager();
  }

  // A callout template ranked by its ScoreOnStart.
  engine::GameObject* Callout(const std::string& name, std::int32_t multiplier = 1, std::int32_t priority = 0) {
    // The multiplier and priority set here are what SetBestAward() ranks by; the defaults 1 and 0
    // make callouts equal.
    engine::GameObject* t = Template(name);
    auto* score = t->AddComponent<game::ScoreOnStart>();
    score->comboMultiplierAddition = multiplier;
    score->priority = priority;
    score->scoreWhen = game::ScoreOnStart::ScoreWhen::Custom;
    t->AddComponent<CalloutRecorder>()->templateName = name;
    return t;
  }

  // An enemy of one hit point at `at`, its body a child with a kinematic rigid body, its awards
  // tuned by `tune`.
  game::CharlieAwards* MakeCharlie(const std::string& name, engine::Vector3 at,
                                   const std::function<void(game::CharlieAwards&)>& tune = {}) {
    engine::GameObject* root = Make(name, [&](engine::GameObject& o) {
      o.transform()->SetPosition(at);
      auto* health = o.AddComponent<game::Health>();
      health->startingHealth = 1.0f;
      health->maxHealth = 1.0f;
      health->deathOption = game::DeathOptions::Nothing;
      engine::GameObject* body = world.CreateGameObject(name + "Body");
      body->transform()->SetParent(o.transform(), false);
      auto* rb = body->AddComponent<engine::Rigidbody>();
      rb->isKinematic = true;
      rb->useGravity = false;
      auto* awards = o.AddComponent<game::CharlieAwards>();
      // The tuning comes last, so it can override what is set above and add components through the
      // awards' game object.
      if (tune) tune(*awards);
    });
    return root->GetComponent<game::CharlieAwards>();
  }

  // The actions run during the next frame's per-frame step.
  void FrameWith(std::function<void()> action) {
    // The script is made on first use, which puts it after the enemies a test has made by then.
    // Make all enemies before the first FrameWith() to keep that order.
    if (!game::Live(script)) script = Make("Script", [](engine::GameObject& o) { o.AddComponent<FrameScript>(); })
                                          ->GetComponent<FrameScript>();
    script.Get()->action = std::move(action);
    Frame();
  }

  static void Damage(engine::GameObject* target, game::OnDamagedParameters record) {
    target->GetComponent<game::Health>()->DamageHealth(record);
  }
  // One point of damage takes an enemy from 1 to exactly 0. Spray -1 belongs to no chain and power
  // 1 earns no power callout, so a test changes only the fields it is about.
  static game::OnDamagedParameters Hit(float damage = 1.0f) {
    game::OnDamagedParameters record;
    record.damage = damage;
    record.sprayId = -1;
    record.shotPower = 1;
    return record;
  }

  [[nodiscard]] static std::vector<std::string> ShownNames() {
    std::vector<std::string> out;
    for (const Shown& s : ShownLog()) out.push_back(s.name);
    return out;
  }
  [[nodiscard]] std::vector<std::string> ReportsOf(const std::string& id) const {
    // Reports read as id, equals sign, value, as in "quick_draw_1=1". Matching the sign too keeps
    // "rapid_kill_1" from also finding an id such as "rapid_kill_10".
    std::vector<std::string> out;
    for (const std::string& r : Reports())
      if (r.rfind(id + "=", 0) == 0) out.push_back(r);
    return out;
  }
  [[nodiscard]] static std::int32_t FrameNow() { return static_cast<std::int32_t>(engine::Time::frameCount()); }

  engine::Ref<FrameScript> script;
};

}  // namespace awards_testing
