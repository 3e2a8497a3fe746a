#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/class_db.h"
#include "engine/core/world.h"

namespace animation_test {

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimationEvent;
using engine::AnimationState;
using engine::WrapMode;

// Fields a clip can drive and methods its events can call; every call is recorded.
class Probe : public engine::Behaviour {
 public:
  bool visible = true;
  float intensity = 0.0f;
  int count = 0;
  engine::Color tint = engine::Color::White();
  std::string label;
  std::vector<std::string> calls;
  // Reads the animation while an event runs (whether its state still plays, say).
  std::function<void(Probe&)> onCall;

  void Step() { Record("Step"); }
  void Shoot(int index) { Record("Shoot(" + std::to_string(index) + ")"); }
  void Scale(float factor) { Record("Scale(" + std::to_string(factor) + ")"); }
  void Say(std::string text) { Record("Say(" + text + ")"); }
  void Aim(engine::GameObject* target) { Record("Aim(" + (target ? target->name() : std::string("none")) + ")"); }

  [[nodiscard]] int CountOf(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

 private:
  void Record(std::string call) {
    calls.push_back(std::move(call));
    if (onCall) onCall(*this);
  }
};

// A behaviour with nothing but its enabled flag, as a renderer has.
class Lamp : public engine::Behaviour {};

inline void RegisterTestComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::ClassDB::Class<Probe, engine::Behaviour>("AnimationProbe")
      .Field("visible", &Probe::visible)
      .Field("intensity", &Probe::intensity)
      .Field("count", &Probe::count)
      .Field("tint", &Probe::tint)
      .Field("label", &Probe::label)
      .Method("Step", &Probe::Step)
      .Method("Shoot", &Probe::Shoot)
      .Method("Scale", &Probe::Scale)
      .Method("Say", &Probe::Say)
      .Method("Aim", &Probe::Aim);
  engine::ClassDB::Class<Lamp, engine::Behaviour>("AnimationLamp");
}

// A world with one animated object ("Hero") carrying a Probe and an Animation. Steps are powers
// of two so that times add up exactly.
struct AnimationFixture : testing::Test {
  AnimationFixture() {
    RegisterTestComponents();
    object = world.CreateGameObject("Hero");
    probe = object->AddComponent<Probe>();
    animation = object->AddComponent<Animation>();
  }

  AnimationClip* Adopt(std::unique_ptr<AnimationClip> clip) { return world.AdoptAsset(std::move(clip)); }

  AnimationClip* MakeClip(const std::string& name, float length, WrapMode wrap = WrapMode::Default) {
    auto clip = std::make_unique<AnimationClip>(name);
    clip->SetLength(length);
    clip->wrapMode = wrap;
    return Adopt(std::move(clip));
  }

  // Local x from `from` to `to` in a straight line over the clip's length.
  AnimationClip* RampX(const std::string& name, float from, float to, float length,
                       WrapMode wrap = WrapMode::Default) {
    AnimationClip* clip = MakeClip(name, length, wrap);
    clip->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0.0f, from, length, to));
    return clip;
  }

  // Local x held at `x` for the clip's length.
  AnimationClip* HoldX(const std::string& name, float x, float length, WrapMode wrap = WrapMode::Default) {
    AnimationClip* clip = MakeClip(name, length, wrap);
    clip->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Constant(0.0f, length, x));
    return clip;
  }

  AnimationState* Add(AnimationClip* clip) {
    animation->AddClip(clip, clip->name());
    return animation->GetState(clip->name());
  }

  void Steps(int n, float dt) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }

  [[nodiscard]] float X() const { return object->transform()->localPosition().x; }

  engine::World world;
  engine::GameObject* object = nullptr;
  Probe* probe = nullptr;
  Animation* animation = nullptr;
};

}  // namespace animation_test
