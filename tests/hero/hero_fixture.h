#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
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
#include "engine/resources/resources.h"
#include "engine/scene/content_loader.h"
#include "framework/game_types.h"
#include "framework/input/input_manager.h"
#include "framework/pooling/dynamic_bin.h"
#include "framework/pooling/object_pool_manager.h"
#include "hero/combat/damage_types.h"
#include "hero/combat/health.h"
#include "hero/animation/player_animation.h"
#include "hero/combat/shootable.h"
#include "hero/counters/accuracy_counter.h"
#include "hero/counters/combo_counter.h"
#include "hero/counters/score_counter.h"
#include "hero/counters/stat_counter.h"
#include "hero/counters/stat_counter_float.h"
#include "hero/movement/player_movement.h"
#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "levels/game_modes/game_mode_manager.h"
#include "levels/game_modes/game_mode_settings.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace hero_testing {

// The named messages of the hero and combat Parts that a MessageRecorder hears.
inline constexpr std::array<const char*, 14> kHeardMessages = {
    "OnShot",    "OnDamaged",    "OnKill",        "OnDeath",       "OnForceKill",
    "OnRespawn", "OnRespawnLate", "SpawnedFromDeath", "OnAddCombo", "OnAddMultiplier",
    "OnFinishCombo", "OnKillCombo", "OnEquip", "OnDequip"};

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

// The messages the hero's own components exchange, heard by a HeroMessageRecorder.
inline constexpr std::array<const char*, 8> kHeroMessages = {
    "Invincible", "OnJump", "OnGrounded", "OnAim", "OnAimOver", "OnBlockingAnimationStart",
    "OnBlockingAnimationEnd", "OnRespawnAnimationOver"};

// Put on the hero to record his components' messages above into the same log, in order.
class HeroMessageRecorder : public engine::Behaviour {
 public:
  template <std::size_t I>
  void Hear() {
    Record(kHeroMessages[I], engine::Value());
  }
  template <std::size_t I>
  void HearValue(const engine::Value& argument) {
    Record(kHeroMessages[I], argument);
  }

  static void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    auto builder = engine::ClassDB::Class<HeroMessageRecorder, engine::Behaviour>("HeroMessageRecorder");
    RegisterAll(builder, std::make_index_sequence<kHeroMessages.size()>{});
  }

 private:
  template <std::size_t... I>
  static void RegisterAll(engine::ClassBuilder<HeroMessageRecorder>& builder, std::index_sequence<I...>) {
    (builder.Method(kHeroMessages[I], &HeroMessageRecorder::Hear<I>), ...);
    (builder.Method(kHeroMessages[I], &HeroMessageRecorder::HearValue<I>), ...);
  }

  void Record(const char* message, const engine::Value& argument) {
    HeardLog().push_back(Heard{gameObject()->name(), message, argument, {}, {}, gameObject()->world().clock().time});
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
    HeroMessageRecorder::Register();
    HeardLog().clear();
    world.SetDefinedTags({"Untagged", "DynamicBin", "MainCamera", "Player", "ComboCounter", "AccuracyCounter",
                          "AmmoClipCounter", "AmmoReserveCounter", "ScoreCounter", "HeroMainCollider",
                          "CameraFollowPlayer", "CameraMovement"});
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
  // A one-frame tap of finger 0 where `camera` sees `at`, then `after` frames with nothing down
  // (past a pistol's interval by default).
  void TapAt(const engine::Camera& camera, const engine::Vector3& at, int after = 20) {
    const engine::Vector3 screen = camera.WorldToScreenPoint(at);
    Touch(0, engine::TouchPhase::Began, engine::Vector2(screen.x, screen.y));
    Frame();
    Touch(0, engine::TouchPhase::Ended, engine::Vector2(screen.x, screen.y));
    Frames(after);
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

  // A clip asset of the given length and wrap mode.
  engine::AnimationClip* MakeClip(const char* name, float length, engine::WrapMode wrap) {
    engine::AnimationClip* clip = world.AdoptAsset(std::make_unique<engine::AnimationClip>(name));
    clip->SetLength(length);
    clip->wrapMode = wrap;
    return clip;
  }

  // The moving hero: a floating body (no gravity), his Health of `startingHealth` points, clips
  // for idle, jump, death (1 s) and respawn (0.5 s), and his movement running at 5 units a
  // second (none into cover). `extra` adds further components before the recorder.
  template <typename Extra>
  engine::GameObject* MakeMovingHero(float startingHealth, Extra&& extra) {
    engine::AnimationClip* idle = MakeClip("Idle", 2.0f, engine::WrapMode::Loop);
    engine::AnimationClip* jump = MakeClip("Jump", 0.5f, engine::WrapMode::Once);
    engine::AnimationClip* death = MakeClip("Death", 1.0f, engine::WrapMode::ClampForever);
    engine::AnimationClip* respawn = MakeClip("Respawn", 0.5f, engine::WrapMode::Once);
    engine::AnimationClip* roll = MakeClip("Roll", 0.5f, engine::WrapMode::Once);
    return Make(
        "Hero",
        [&](engine::GameObject& o) {
          auto* body = o.AddComponent<engine::Rigidbody>();
          body->useGravity = false;
          auto* health = o.AddComponent<game::Health>();
          health->startingHealth = startingHealth;
          health->maxHealth = startingHealth;
          health->deathOption = game::DeathOptions::Nothing;
          auto* node = o.AddComponent<engine::Animation>();
          node->playAutomatically = false;
          node->clips = {idle, jump, death, respawn, roll};
          node->clip = idle;
          auto* set = o.AddComponent<game::PlayerAnimationSet>();
          set->idleAnimation = idle;
          set->jumpAnimation = jump;
          set->deathAnimation = death;
          set->respawnAnimation = respawn;
          set->rollAnimation = roll;
          auto* movement = o.AddComponent<game::PlayerMovement>();
          movement->speedCurve = engine::AnimationCurve::Constant(0.0f, 100.0f, 5.0f);
          movement->stopCurve = engine::AnimationCurve::Constant(0.0f, 100.0f, 0.0f);
          movement->jumpVelocity = 4.0f;
          o.AddComponent<game::PlayerRollLanding>();
          auto* animation = o.AddComponent<game::PlayerAnimation>();
          animation->animationNode = node;
          animation->defaultAnimations = set;
          movement->playerAnimation = animation;
          movement->runAnimations = set;
          extra(o);
          o.AddComponent<MessageRecorder>();
          o.AddComponent<HeroMessageRecorder>();
        },
        nullptr, "Player");
  }
  engine::GameObject* MakeMovingHero(float startingHealth = 2.0f) {
    return MakeMovingHero(startingHealth, [](engine::GameObject&) {});
  }

  // The hero as the game's content has him: the embedded content loaded (tags, layers, the layer
  // matrix, templates) and the hero template copied into the world. Null when it is missing.
  engine::GameObject* MakeHeroFromTemplate() {
    if (!engine::ContentLoader::Load(world, COVERFIRE_SOURCE_CONTENT)) return nullptr;
    const auto* hero = engine::Resources::Load<engine::GameObject>("Hero/Hero");
    return hero ? world.Instantiate(*hero) : nullptr;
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

  // The main camera at `at`, looking along +z, under the tag "MainCamera".
  engine::Camera* MakeMainCamera(engine::Vector3 at = engine::Vector3(0.0f, 1.0f, -10.0f)) {
    engine::GameObject* object = Make(
        "MainCamera", [](engine::GameObject& o) { o.AddComponent<engine::Camera>(); }, nullptr, "MainCamera");
    object->transform()->SetPosition(at);
    return object->GetComponent<engine::Camera>();
  }

  // A box collider of `size` at `at` on `layer`, with a Shootable when `shootable` is set.
  engine::GameObject* MakeBox(const std::string& name, engine::Vector3 at, int layer, bool shootable,
                              engine::Vector3 size = engine::Vector3(1.0f), engine::GameObject* parent = nullptr) {
    engine::GameObject* box = Make(
        name,
        [&](engine::GameObject& o) {
          o.SetLayer(layer);
          o.AddComponent<engine::BoxCollider>()->size = size;
          if (shootable) o.AddComponent<game::Shootable>();
          o.AddComponent<MessageRecorder>();
        },
        parent);
    box->transform()->SetPosition(at);
    return box;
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
