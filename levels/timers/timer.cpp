#include "levels/timers/timer.h"

#include <algorithm>

#include "engine/core/class_db.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/invoker/invoker_component.h"
#include "framework/utilities/live.h"

namespace game {

void Timer::Awake() { engine::World::sceneLoaded().Add(this, &Timer::OnSceneLoaded); }

void Timer::OnDestroy() { engine::World::sceneLoaded().Remove(this, &Timer::OnSceneLoaded); }

void Timer::OnSceneLoaded(engine::Scene /*scene*/, engine::LoadSceneMode /*mode*/) {
  if (resetOnLevelLoad) StartTimer();
}

void Timer::Start() {
  if (startOnStart) StartTimer();
}

void Timer::StartTimer() {
  stopped = false;
  totalTime = startTime;
  elapseTime = TimeLimit;
  runningRepeatCount = RepeatCount;
}

void Timer::StopTimer() { stopped = true; }

void Timer::SetTimeLimit(float value) {
  TimeLimit = value;
  elapseTime = std::min(elapseTime, value);
}

void Timer::SetRepeatCount(std::int32_t value) {
  RepeatCount = value;
  runningRepeatCount = std::min(runningRepeatCount, value);
}

void Timer::DeductTime(float& timeLeft, float& deltaTime) {
  const float moved = std::min(timeLeft, deltaTime);
  timeLeft -= moved;
  deltaTime -= moved;
}

void Timer::Update() {
  if (stopped) return;
  const float dt = engine::Time::deltaTime();
  if (startDelay > 0.0f) {
    startDelay = std::max(0.0f, startDelay - dt);
    return;
  }
  totalTime += dt;
  if (useTimeLimit) CountDown(dt);
}

void Timer::CountDown(float dt) {
  // A countdown that starts at 0 or below is not counted.
  if (elapseTime <= 0.0f) return;
  elapseTime -= dt;
  // Landing exactly on 0 counts as running out: frame times that are binary fractions reach it.
  if (elapseTime > 0.0f) return;
  if (InvokerComponent* event = Live(onElapesed)) event->Fire();
  if (runningRepeatCount > 0) {
    --runningRepeatCount;
    // The overshoot carries into the next countdown.
    elapseTime += TimeLimit;
  } else {
    // The counted repeats are used up (or there were none): the clock stops with the last one.
    stopped = true;
  }
}

void RegisterTimerClass() {
  engine::ClassDB::Class<Timer, engine::Behaviour>("Timer")
      .Field("startOnStart", &Timer::startOnStart)
      .Field("useTimeLimit", &Timer::useTimeLimit)
      .Field("startTime", &Timer::startTime)
      .Field("resetOnLevelLoad", &Timer::resetOnLevelLoad)
      .Field("TimeLimit", &Timer::TimeLimit)
      .Field("RepeatCount", &Timer::RepeatCount)
      .Field("startDelay", &Timer::startDelay)
      .Field("onElapesed", &Timer::onElapesed)
      .Field("runningRepeatCount", &Timer::runningRepeatCount)
      .Field("stopped", &Timer::stopped)
      .Field("totalTime", &Timer::totalTime)
      .Field("elapseTime", &Timer::elapseTime)
      .Method("StartTimer", &Timer::StartTimer)
      .Method("StopTimer", &Timer::StopTimer)
      .Method("SetTimeLimit", &Timer::SetTimeLimit)
      .Method("SetRepeatCount", &Timer::SetRepeatCount)
      .Method("SetPause", &Timer::SetPause);
}

}  // namespace game
