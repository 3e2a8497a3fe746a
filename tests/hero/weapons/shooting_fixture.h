#pragma once

#include <functional>
#include <string>
#include <tuple>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "framework/startup/initialisation_controller.h"
#include "hero/animation/player_animation.h"
#include "hero/counters/accuracy_counter.h"
#include "hero/counters/stat_counter.h"
#include "hero/hero_fixture.h"
#include "hero/weapons/player_gun.h"
#include "hero/weapons/player_shooting.h"

namespace hero_testing {

// The hero's shooting in a small world: the start-up controller, the main camera at z = -10
// looking along +z, the accuracy and ammunition counters, and the hero at the origin with his
// health, his clips (idle, aim, reload 1 s, throw) and his right wrist at (0, 1, 0). Frames of
// 1/64 s and guns of 8 shots a second keep every time exact.
struct ShootingFixture : HeroFixture {
  static constexpr float kTick = 1.0f / 64.0f;
  static constexpr int kScenery = 8;
  static constexpr int kEnemy = 9;
  static constexpr int kNarrowEnemy = 10;
  static constexpr int kDanger = 11;

  ShootingFixture() {
    MakeAchievementManager();
    Make("Initialisation", [](engine::GameObject& o) { o.AddComponent<game::InitialisationController>(); });
    camera = MakeMainCamera();
    accuracy = MakeAccuracyCounter();
    std::tie(clipCounter, reserveCounter) = MakeAmmoCounters();
  }

  static engine::LayerMask Mask(std::initializer_list<int> layers) {
    engine::LayerMask mask;
    for (int layer : layers) mask.value |= 1 << layer;
    return mask;
  }

  // A gun template: an instant-ray automatic gun of 8 shots a second and 30 rounds, without
  // scatter, with its muzzle locator.
  engine::GameObject* GunTemplate(const std::string& name,
                                  const std::function<void(game::PlayerGun&)>& setup = [](game::PlayerGun&) {}) {
    engine::GameObject* gun = Template(name);
    auto* component = gun->AddComponent<game::PlayerGun>();
    component->rateOfFire = 8.0f;
    component->automatic = true;
    component->displayName = name;
    setup(*component);
    engine::GameObject* muzzle = Template("MuzzleFlash_Locator");
    muzzle->transform()->SetParent(gun->transform());
    return gun;
  }

  // The hero with `startingGun`; `setup` adjusts his shooting before his first frame, which has run
  // and its first interval have passed when this returns.
  game::PlayerShooting* MakeShooter(engine::GameObject* startingGun,
                                    const std::function<void(game::PlayerShooting&)>& setup = {}) {
    idle = MakeClip("Idle", 2.0f, engine::WrapMode::Loop);
    aim = MakeClip("Aim", 1.0f, engine::WrapMode::Loop);
    reload = MakeClip("Reload", 1.0f, engine::WrapMode::Once);
    throwClip = MakeClip("Throw", 1.0f, engine::WrapMode::Once);
    hero = Make(
        "Hero",
        [&](engine::GameObject& o) {
          auto* health = o.AddComponent<game::Health>();
          health->startingHealth = 3.0f;
          health->maxHealth = 3.0f;
          auto* node = o.AddComponent<engine::Animation>();
          node->playAutomatically = false;
          node->clips = {idle, aim, reload, throwClip};
          node->clip = idle;
          auto* set = o.AddComponent<game::PlayerAnimationSet>();
          set->idleAnimation = idle;
          set->aimAnimation = aim;
          set->reloadAnimation = reload;
          set->throwAnimation = throwClip;
          auto* animation = o.AddComponent<game::PlayerAnimation>();
          animation->animationNode = node;
          animation->defaultAnimations = set;
          animation->blockingAnimationTypes = {game::PlayerAnimationType::Throw, game::PlayerAnimationType::Reload};
          auto* shooting = o.AddComponent<game::PlayerShooting>();
          shooting->startingGun = startingGun;
          shooting->playerShootableLayers = Mask({kScenery, kEnemy, kNarrowEnemy});
          shooting->charlieLayers = Mask({kEnemy});
          shooting->noAutoAimCharlieLayers = Mask({kNarrowEnemy});
          shooting->dangerBulletLayers = Mask({kDanger});
          shooting->blockingAnimation = {throwClip};
          o.AddComponent<HeroMessageRecorder>();
          Make("Wrist_Right", &o)->transform()->SetLocalPosition(engine::Vector3(0.0f, 1.0f, 0.0f));
          if (setup) setup(*shooting);
        },
        nullptr, "Player");
    // A quarter of a second: the gun's first frame, and its first interval since time 0 gone.
    Frames(16, kTick);
    shooter = hero->GetComponent<game::PlayerShooting>();
    return shooter;
  }

  [[nodiscard]] game::PlayerGun* Gun() const { return shooter ? shooter->CurrentGun() : nullptr; }
  [[nodiscard]] int Clip() const { return clipCounter->Count(); }
  [[nodiscard]] int AccuracyShots() const { return accuracy->totalShots->Count(); }

  // Where `world` shows on the screen.
  [[nodiscard]] engine::Vector2 ScreenOf(engine::Vector3 world) const {
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return engine::Vector2(screen.x, screen.y);
  }
  // A finger on `world` for one frame: Began the first time, Stationary after.
  void Hold(engine::Vector3 world, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Touch(0, held_ ? engine::TouchPhase::Stationary : engine::TouchPhase::Began, ScreenOf(world));
      held_ = true;
      Frame(kTick);
    }
  }
  void Release(engine::Vector3 world) {
    Touch(0, engine::TouchPhase::Ended, ScreenOf(world));
    held_ = false;
    Frame(kTick);
  }

  engine::Camera* camera = nullptr;
  game::AccuracyCounter* accuracy = nullptr;
  game::StatCounter* clipCounter = nullptr;
  game::StatCounter* reserveCounter = nullptr;
  engine::GameObject* hero = nullptr;
  game::PlayerShooting* shooter = nullptr;
  engine::AnimationClip* idle = nullptr;
  engine::AnimationClip* aim = nullptr;
  engine::AnimationClip* reload = nullptr;
  engine::AnimationClip* throwClip = nullptr;

 private:
  bool held_ = false;
};

}  // namespace hero_testing
