#pragma once

#include "engine/core/class_db.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace game {

// What the idle players (PlaySoundsRandomly, PlayAnimationsRandomly) share: a play whenever game
// time reaches nextPlayTime, at random waits, held back while their renderer is off screen, and
// stopped by the hero's or an enemy's death.
class RandomPlayer : public engine::Behaviour {
 public:
  // Scene data.
  float initialAdditionalWait = 0.0f;
  float minWait = 0.0f;
  float MaxWait = 0.0f;
  engine::Ref<engine::Renderer> mainRenderer;
  bool playOnlyWhenVisible = true;
  bool stopOnKilled = true;

  // State: the game time at which the next play is due.
  float nextPlayTime = 0.0f;

  // "OnKill": the argument is not used.
  void OnKill();

  void Update() override;

  template <typename Derived>
  static void BindShared(engine::ClassBuilder<Derived>& builder) {
    builder.Field("initialAdditionalWait", &RandomPlayer::initialAdditionalWait)
        .Field("minWait", &RandomPlayer::minWait)
        .Field("MaxWait", &RandomPlayer::MaxWait)
        .Field("mainRenderer", &RandomPlayer::mainRenderer)
        .Field("playOnlyWhenVisible", &RandomPlayer::playOnlyWhenVisible)
        .Field("stopOnKilled", &RandomPlayer::stopOnKilled)
        .Method("OnKill", &RandomPlayer::OnKill);
  }

 protected:
  [[nodiscard]] float RandomWait() const;
  // The play is held back (and stays due) while the main renderer is off screen.
  [[nodiscard]] bool HeldOffScreen() const;
  virtual void PlayDue() = 0;
};

}  // namespace game
