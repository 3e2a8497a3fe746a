#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_curve.h"
#include "engine/animation/animation_state.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/game_types.h"
#include "framework/time/delta_realtime.h"
#include "ui/hud/slide_on_off.h"

namespace hud_testing {

// Frames of 1/32 s: exact in binary and below the capped real-time delta, so game time and real
// time add up exactly.
constexpr float kFrame = 1.0f / 32.0f;
constexpr float kSlideOnLength = 0.5f;
constexpr float kSlideOffLength = 0.25f;
// Where the slide clips put the element: off screen at x 10, on screen at x 0.
constexpr float kHiddenX = 10.0f;
constexpr float kShownX = 0.0f;

// Advances the playing states of its object's animation by real time, as menus used during pause
// do, so that slide clips move at time scale 0.
class RealTimeClips : public engine::Behaviour {
 public:
  void Update() override {
    if (engine::Time::timeScale() > 0.0f) return;
    auto* anim = gameObject()->GetComponent<engine::Animation>();
    for (engine::AnimationState& state : *anim) {
      if (state.enabled()) state.SetTime(state.time() + game::DeltaRealtime::deltaRealtime());
    }
  }
};

// A world with the real-time clock and two clamp-forever slide clips that move the element in x.
struct SlideFixture : testing::Test {
  SlideFixture() {
    game::RegisterGameTypes();
    world.SetLayerName(9, "Disabled");
    onClip = MakeClip("Banner_SlideOn", kSlideOnLength, kHiddenX, kShownX);
    offClip = MakeClip("Banner_SlideOff", kSlideOffLength, kShownX, kHiddenX);
    onSound = engine::AudioClip::Create(world, "Whoosh", 0.2f);
    offSound = engine::AudioClip::Create(world, "Swoosh", 0.2f);
    engine::GameObject* clock = world.CreateGameObject("Managers");
    clock->AddComponent<game::DeltaRealtime>();
    world.DontDestroyOnLoad(clock);
    Frames(2);
  }

  engine::AnimationClip* MakeClip(const std::string& name, float length, float from, float to) {
    auto clip = std::make_unique<engine::AnimationClip>(name);
    clip->SetCurve("", "Transform", "localPosition.x", engine::AnimationCurve::Linear(0.0f, from, length, to));
    clip->wrapMode = engine::WrapMode::ClampForever;
    return world.AdoptAsset(std::move(clip));
  }

  // A presenter with both clips, both sounds and an audio source, made in one build so that its
  // scene data is in place before its creation hook; `configure` sets further scene data.
  game::SlideOnOff* MakePresenter(const std::function<void(game::SlideOnOff&)>& configure = {},
                                  const std::string& name = "Presenter") {
    world.BeginBuild();
    engine::GameObject* object = world.CreateGameObject(name);
    object->transform()->SetLocalPosition({kHiddenX, 0.0f, 0.0f});
    auto* anim = object->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->clips = {onClip, offClip};
    object->AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto* presenter = object->AddComponent<game::SlideOnOff>();
    presenter->slideOn = onClip;
    presenter->slideOff = offClip;
    presenter->slideOnSound = onSound;
    presenter->slideOffSound = offSound;
    if (configure) configure(*presenter);
    world.EndBuild();
    return presenter;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  static int FramesFor(float seconds) { return static_cast<int>(seconds / kFrame + 0.5f); }

  static engine::AnimationState* OnState(const game::SlideOnOff& p) {
    return p.animation->GetState(p.slideOnName);
  }
  static engine::AnimationState* OffState(const game::SlideOnOff& p) {
    return p.animation->GetState(p.slideOffName);
  }
  static bool SlidingOff(const game::SlideOnOff& p) { return OffState(p) && OffState(p)->enabled(); }
  static float X(const game::SlideOnOff& p) { return p.transform()->localPosition().x; }

  engine::World world;
  engine::AnimationClip* onClip = nullptr;
  engine::AnimationClip* offClip = nullptr;
  engine::AudioClip* onSound = nullptr;
  engine::AudioClip* offSound = nullptr;
};

}  // namespace hud_testing
