#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/type_desc.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "framework/game_types.h"
#include "framework/input/input_manager.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/pooling/object_pool_manager.h"
#include "hero/combat/damage_types.h"
#include "hero/combat/health.h"
#include "hero/combat/shootable.h"
#include "hero/counters/accuracy_counter.h"
#include "hero/counters/combo_counter.h"
#include "hero/counters/score_counter.h"
#include "hero/counters/stat_counter.h"
#include "hero/counters/stat_counter_float.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/game_modes/game_mode_settings.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace hero_testing {

// The named messages of the hero and combat Parts that a MessageRecorder hears.
inline constexpr std::array<const char*, 12> kHeardMessages = {
    "OnShot",    "OnDamaged",    "OnKill",        "OnDeath",       "OnForceKill",
    "OnRespawn", "OnRespawnLate", "SpawnedFromDeath", "OnAddCombo", "OnAddMultiplier",
    "OnFinishCombo", "OnKillCombo"};

// One message as a recorder heard it, with copies of the records it carried (senders reuse theirs).
struct Heard {
  std::string object;
  std::string message;
  engine::Value argument;
  game::OnDamagedParameters damage;
  game::OnShotParameters shot;
  double time = 0.0;
};

inline std::vector<Heard>& HeardLog() {
  static std::vector<Heard> log;
  return log;
}

// Put on any object to record the messages above that reach it, in order.
class MessageRecorder : public engine::Behaviour {
 public:
  template <std::size_t I>
  void Hear() {
    Record(kHeardMessages[I], engine::Value());
  }
  template <std::size_t I>
  void HearValue(const engine::Value& argument) {
    Record(kHeardMessages[I], argument);
  }

  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    auto builder = engine::ClassDB::Class<MessageRecorder, engine::Behaviour>("MessageRecorder");
    RegisterAll(builder, std::make_index_sequence<kHeardMessages.size()>{});
  }

 private:
  template <std::size_t... I>
  static void RegisterAll(engine::ClassBuilder<MessageRecorder>& builder, std::index_sequence<I...>) {
    (builder.Method(kHeardMessages[I], &MessageRecorder::Hear<I>), ...);
    (builder.Method(kHeardMessages[I], &MessageRecorder::HearValue<I>), ...);
  }

  void Record(const char* message, const engine::Value& argument) {
    Heard heard{gameObject()->name(), message, argument, {}, {}, gameObject()->world().clock().time};
    if (argument.kind() == engine::Value::Kind::Record) {
      const engine::RecordPointer record = argument.AsRecord();
      if (record.type == &engine::TypeOf<game::OnDamagedParameters>())
        heard.damage = *static_cast<const game::OnDamagedParameters*>(record.data);
      if (record.type == &engine::TypeOf<game::OnShotParameters>())
        heard.shot = *static_cast<const game::OnShotParameters*>(record.data);
    }
    HeardLog().push_back(std::move(heard));
  }
};

// A world for the hero's components: the pool and its bin, the HUD counters under their unique
// tags, a hero with the components that exist so far, the game-mode and achievement services,
// stepped frames, scripted touches, recorded messages and the captured log.
struct HeroFixture : testing::Test {
  static constexpr float kFrame = 1.0f / 60.0f;

  HeroFixture() {
    game::RegisterGameTypes();
    MessageRecorder::Register();
    HeardLog().clear();
    world.SetDefinedTags({"Untagged", "DynamicBin", "MainCamera", "Player", "ComboCounter", "AccuracyCounter",
                          "AmmoClipCounter", "AmmoReserveCounter", "ScoreCounter"});
    engine::Random::InitState(7);
    engine::GameObject* bin = world.CreateGameObject("DynamicBin");
    bin->SetTag("DynamicBin");
    bin->AddComponent<game::DynamicBin>();
    world.CreateGameObject("ObjectPoolManager")->AddComponent<game::ObjectPoolManager>();
    world.CreateGameObject("InputManager")->AddComponent<game::InputManager>();
  }

  void Frame(float dt = kFrame) { world.Step(dt); }
  void Frames(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) world.Step(dt);
  }
  [[nodiscard]] double Now() const { return world.clock().time; }

  // Scripted touches: what the host reports before the next frame; the input manager turns them
  // into the frame's records.
  void Touch(int finger, engine::TouchPhase phase, engine::Vector2 at) {
    world.GetOrAddSystem<engine::InputSystem>().InjectTouch(finger, phase, at);
  }

  // A live object (built with its components when `build` is given), optionally under a parent
  // and with a tag.
  template <typename Build>
  engine::GameObject* Make(const std::string& name, Build&& build, engine::GameObject* parent = nullptr,
                           const std::string& tag = {}) {
    world.BeginBuild();
    engine::GameObject* object = world.CreateGameObject(name);
    if (parent) object->transform()->SetParent(parent->transform());
    if (!tag.empty()) object->SetTag(tag);
    build(*object);
    world.EndBuild();
    return object;
  }
  engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    return Make(name, [](engine::GameObject&) {}, parent);
  }
  // A template object: never live, copied by the pool.
  engine::GameObject* Template(const std::string& name) { return world.CreateAssetObject(name); }

  // The HUD's combo counter with its hit and multiplier counters.
  game::ComboCounter* MakeComboCounter() {
    engine::GameObject* hud = Make(
        "ComboCounter",
        [](engine::GameObject& o) {
          auto* hits = o.AddComponent<game::StatCounterFloat>();
          auto* multiplier = o.AddComponent<game::StatCounter>();
          auto* combo = o.AddComponent<game::ComboCounter>();
          combo->comboCounter = hits;
          combo->multiplyCounter = multiplier;
          o.AddComponent<MessageRecorder>();
        },
        nullptr, "ComboCounter");
    return hud->GetComponent<game::ComboCounter>();
  }

  // The HUD's mission score counter with its score, accuracy and shown-number counters.
  game::ScoreCounter* MakeScoreCounter() {
    engine::GameObject* hud = Make(
        "ScoreCounter",
        [](engine::GameObject& o) {
          auto* score = o.AddComponent<game::StatCounter>();
          auto* accuracy = o.AddComponent<game::StatCounter>();
          auto* shown = o.AddComponent<game::StatCounter>();
          auto* counter = o.AddComponent<game::ScoreCounter>();
          counter->scoreCounter = score;
          counter->accuracyCounter = accuracy;
          counter->hudDisplayScoreCounter = shown;
        },
        nullptr, "ScoreCounter");
    return hud->GetComponent<game::ScoreCounter>();
  }

  // The HUD's accuracy counter with its shot, hit and percentage counters.
  game::AccuracyCounter* MakeAccuracyCounter() {
    engine::GameObject* hud = Make(
        "AccuracyCounter",
        [](engine::GameObject& o) {
          auto* shots = o.AddComponent<game::StatCounter>();
          auto* hits = o.AddComponent<game::StatCounter>();
          auto* percent = o.AddComponent<game::StatCounter>();
          auto* accuracy = o.AddComponent<game::AccuracyCounter>();
          accuracy->totalShots = shots;
          accuracy->totalHits = hits;
          accuracy->accuracy = percent;
        },
        nullptr, "AccuracyCounter");
    return hud->GetComponent<game::AccuracyCounter>();
  }

  // The HUD's ammunition counters, shared by whatever gun the hero holds.
  std::pair<game::StatCounter*, game::StatCounter*> MakeAmmoCounters() {
    auto* clip = Make("AmmoClip", [](engine::GameObject& o) { o.AddComponent<game::StatCounter>(); }, nullptr,
                      "AmmoClipCounter");
    auto* reserve = Make("AmmoReserve", [](engine::GameObject& o) { o.AddComponent<game::StatCounter>(); },
                         nullptr, "AmmoReserveCounter");
    return {clip->GetComponent<game::StatCounter>(), reserve->GetComponent<game::StatCounter>()};
  }

  // The hero under the tag "Player": his Health, his Shootable and a recorder, so far.
  engine::GameObject* MakeHero(float startingHealth = 3.0f) {
    return Make(
        "Hero",
        [startingHealth](engine::GameObject& o) {
          auto* health = o.AddComponent<game::Health>();
          health->startingHealth = startingHealth;
          health->maxHealth = startingHealth;
          health->deathOption = game::DeathOptions::Respawn;
          o.AddComponent<game::Shootable>();
          o.AddComponent<MessageRecorder>();
        },
        nullptr, "Player");
  }

  // An enemy-like target: a Health on its root and a Shootable on each named child collider.
  engine::GameObject* MakeTarget(const std::string& name, float startingHealth,
                                 const std::vector<std::pair<std::string, game::VictomType>>& parts = {}) {
    engine::GameObject* root = Make(name, [startingHealth](engine::GameObject& o) {
      auto* health = o.AddComponent<game::Health>();
      health->startingHealth = startingHealth;
      health->maxHealth = startingHealth;
      o.AddComponent<MessageRecorder>();
    });
    for (const auto& [part, type] : parts) {
      Make(part, [type](engine::GameObject& o) { o.AddComponent<game::Shootable>()->victomType = type; }, root);
    }
    return root;
  }

  // The achievement manager of the run, whose queue of reports the tests read.
  game::InGameAchievementManager* MakeAchievementManager() {
    achievements = Make("Achievements", [](engine::GameObject& o) { o.AddComponent<game::InGameAchievementManager>(); })
                       ->GetComponent<game::InGameAchievementManager>();
    return achievements;
  }
  // The reports queued so far, as "id=value".
  [[nodiscard]] std::vector<std::string> Reports() const {
    std::vector<std::string> out;
    if (!achievements) return out;
    for (const auto& r : achievements->achievementReports) out.push_back(r.id + "=" + std::to_string(static_cast<int>(r.value)));
    return out;
  }

  // The game-mode manager in `mode`, whose settings score with `scoring`.
  game::GameModeManager* MakeGameModes(game::GameModes mode, game::GameModeSettings::ScoringType scoring) {
    engine::GameObject* holder = Make("GameModes", [mode, scoring](engine::GameObject& o) {
      auto* manager = o.AddComponent<game::GameModeManager>();
      manager->gameMode = mode;
      manager->modeSettings.resize(game::GameModeManager::GameModesCount);
      for (auto& settings : manager->modeSettings) settings.scoringType = scoring;
    });
    return holder->GetComponent<game::GameModeManager>();
  }

  // The messages heard so far named `message` (all when empty).
  [[nodiscard]] static std::vector<Heard> HeardOf(const std::string& message) {
    std::vector<Heard> out;
    for (const Heard& h : HeardLog())
      if (message.empty() || h.message == message) out.push_back(h);
    return out;
  }
  [[nodiscard]] static std::vector<std::string> MessageNames() {
    std::vector<std::string> out;
    for (const Heard& h : HeardLog()) out.push_back(h.object + ":" + h.message);
    return out;
  }

  engine::World world;
  engine::LogCapture log;
  game::InGameAchievementManager* achievements = nullptr;
};

}  // namespace hero_testing
