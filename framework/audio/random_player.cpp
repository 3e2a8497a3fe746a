/*
 * Compares game time with nextPlayTime on each update and hands a due play to the subclass.
 */
#include "framework/audio/random_player.h"

#include "engine/core/random.h"
#include "engine/time/time.h"

namespace game {

void RandomPlayer::OnKill() {
  if (stopOnKilled) SetEnabled(false);
}

void RandomPlayer::Update() {
  // Nothing here moves nextPlayTime on. PlayDue has to do it, or it is called again at the next
  // update.
  if (engine::Time::time() >= nextPlayTime) PlayDue();
}

float RandomPlayer::RandomWait() const { return engine::Random::Range(minWait, MaxWait); }

bool RandomPlayer::HeldOffScreen() const {
  const engine::Renderer* renderer = mainRenderer.Get();
  // With no renderer set, nothing is held back, whatever playOnlyWhenVisible says.
  return playOnlyWhenVisible && renderer && !renderer->isVisible();
}

}  // namespace game
