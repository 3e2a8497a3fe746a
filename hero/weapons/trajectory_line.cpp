/*
 * Draws the arc of a held shell each frame and fades it once the shell is gone. Awake sizes the
 * point buffer and sets up the line, Start resets the timers, and every Update runs
 * DrawTrajectory, which either grows the arc or advances the fade. The shell record belongs to
 * someone else, so it is reached through ShellParameters, which checks the holder first.
 */
#include "hero/weapons/trajectory_line.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/time/time.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/live.h"
#include "hero/projectiles/ballistic_shell_parameters.h"
#include "hero/weapons/trajectory_calculator.h"

namespace game {
namespace {

engine::Color WithAlpha(engine::Color colour, float alpha) {
  colour.a = alpha;
  return colour;
}

}  // namespace

void TrajectoryLine::SetShellParameters(BallisticShellParameters* newShellParameters) {
  shellParameters_ = newShellParameters;
  // The owner is copied out now, because reading it from the record later would touch memory that
  // may have gone with its holder.
  shellOwner_ = newShellParameters ? newShellParameters->owner : engine::Ref<engine::Behaviour>();
}

BallisticShellParameters* TrajectoryLine::ShellParameters() const {
  // A record without an owner skips this check, so whoever set it must keep it alive.
  if (shellOwner_.IsSet() && !Live(shellOwner_)) return nullptr;
  return shellParameters_;
}

void TrajectoryLine::Awake() {
  // A negative length gives an empty buffer instead of wrapping to a huge unsigned size.
  points.assign(static_cast<std::size_t>(std::max(lengthOfLineRenderer, 0)), engine::Vector3(0.0f));
  lineRenderer = GetComponent<engine::LineRenderer>();
  if (engine::LineRenderer* line = Live(lineRenderer)) {
    line->SetColors(c1, c2);
    line->SetWidth(lineWidth, lineWidth);
    line->SetPositionCount(lengthOfLineRenderer);
    line->useWorldSpace = true;
  }
}

void TrajectoryLine::Start() {
  fading = false;
  fadeTime = 0.0f;
  animateOnTime = 0.0f;
  std::fill(points.begin(), points.end(), engine::Vector3(0.0f));
  if (engine::LineRenderer* line = Live(lineRenderer)) line->SetColors(c1, c2);
  DrawTrajectory();
}

void TrajectoryLine::DrawTrajectory() {
  engine::LineRenderer* line = Live(lineRenderer);
  const float dt = engine::Time::deltaTime();
  const BallisticShellParameters* shell = ShellParameters();
  if (shell && shell->ShellInstance()) {
    animateOnTime += dt;
    // Growth shortens the flight time that is sampled, not the number of points: 0.15 s into a 0.3
    // s animation, all points are spread over the first half of the flight.
    const float grown = animateLineOnDuration > 0.0f ? animateOnTime / animateLineOnDuration : 1.0f;
    TrajectoryCalculator::GetPointsOnTrajectory(shell->launchVelocity, std::clamp(grown, 0.0f, 1.0f) * shell->flightTime,
                                                points);
    if (line) {
      const engine::Vector3 origin = transform()->position();
      // The line's count and the buffer's size can differ, so the smaller one bounds the loop.
      const int count = std::min(line->positionCount(), static_cast<int>(points.size()));
      for (int i = 0; i < count; ++i) line->SetPosition(i, points[static_cast<std::size_t>(i)] + origin);
    }
    // After StartFade the arc still follows a held shell while it fades.
    if (!fading) return;
  } else {
    // The points are left alone from here on, so the last arc drawn is the one that fades.
    fading = true;
  }
  fadeTime += dt;
  if (fadeTime >= fadeLineOffDuration) ObjectPoolManager::DestroyPooled(gameObject());
  const float ratio = fadeLineOffDuration > 0.0f ? fadeTime / fadeLineOffDuration : 1.0f;
  // A quarter sine wave makes the fade quick at first and slow at the end: halfway through, a is
  // about 0.71 and 29 % of the original alpha remains.
  const float a = std::clamp(std::sin(ratio * std::numbers::pi_v<float> * 0.5f), 0.0f, 1.0f);
  if (line) line->SetColors(WithAlpha(c1, c1.a * (1.0f - a)), WithAlpha(c2, c2.a * (1.0f - a)));
}

void RegisterTrajectoryLineClass() {
  using T = TrajectoryLine;
  engine::ClassDB::Class<T, engine::Behaviour>("TrajectoryLine")
      .Field("c1", &T::c1)
      .Field("c2", &T::c2)
      .Field("lineWidth", &T::lineWidth)
      .Field("lengthOfLineRenderer", &T::lengthOfLineRenderer)
      .Field("animateLineOnDuration", &T::animateLineOnDuration)
      .Field("fadeLineOffDuration", &T::fadeLineOffDuration)
      .Method("StartFade", &T::StartFade)
      .Method("StopFade", &T::StopFade)
      .Method("DrawTrajectory", &T::DrawTrajectory);
}

}  // namespace game
