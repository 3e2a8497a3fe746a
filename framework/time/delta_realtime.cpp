/*
 * Keeps the frame's timing values in one static block that the getters read. Awake() resets part
 * of it and subscribes to scene loads, Update() refreshes it each frame and FixedUpdate() counts
 * steps. OnEnable() and OnSceneLoaded() raise wasLongFrame, which makes the next Update() report 0
 * in place of the time spent disabled or loading, unless Start() lowers it first.
 */
#include "framework/time/delta_realtime.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/class_db.h"
#include "engine/core/static_state.h"
#include "engine/core/world.h"
#include "engine/time/time.h"

namespace game {
namespace {

struct Readings {
  float deltaRealtime = 0.0f;
  float deltaRealtimeCapped = 0.0f;
  float realtimeSinceLevelLoad = 0.0f;
  float levelLoadedTime = 0.0f;
  float inverseDeltaTime = 1.0f;
  float inverseFixedDeltaTime = 1.0f;
  std::int32_t fixedFrameCount = 0;
};

Readings g_readings;
engine::ResetOnWorld reset([] { g_readings = Readings{}; });

// A delta of 0.02 gives 50; a delta of 0 gives the largest finite float, where the division would
// yield infinity.
float Inverse(float delta) {
  if (std::fabs(delta) > std::numeric_limits<float>::denorm_min()) return 1.0f / delta;
  return std::numeric_limits<float>::max();
}

}  // namespace

float DeltaRealtime::deltaRealtime() { return g_readings.deltaRealtime; }
float DeltaRealtime::deltaRealtimeCapped() { return g_readings.deltaRealtimeCapped; }
float DeltaRealtime::realtimeSinceLevelLoad() { return g_readings.realtimeSinceLevelLoad; }
float DeltaRealtime::levelLoadedTime() { return g_readings.levelLoadedTime; }
float DeltaRealtime::inverseDeltaTime() { return g_readings.inverseDeltaTime; }
float DeltaRealtime::inverseFixedDeltaTime() { return g_readings.inverseFixedDeltaTime; }
std::int32_t DeltaRealtime::fixedFrameCount() { return g_readings.fixedFrameCount; }
void DeltaRealtime::SetFixedFrameCount(std::int32_t count) { g_readings.fixedFrameCount = count; }

void DeltaRealtime::Awake() {
  lastTime = 0.0f;
  g_readings.deltaRealtime = 0.0f;
  g_readings.fixedFrameCount = 0;
  engine::World::sceneLoaded().Add(this, &DeltaRealtime::OnSceneLoaded);
}

void DeltaRealtime::OnEnable() {
  wasLongFrame = true;
  g_readings.deltaRealtime = 0.0f;
}

void DeltaRealtime::OnSceneLoaded(engine::Scene /*scene*/, engine::LoadSceneMode /*mode*/) {
  wasLongFrame = true;
  g_readings.deltaRealtime = 0.0f;
  g_readings.levelLoadedTime = engine::Time::realtimeSinceStartup();
}

// The engine enables a new component and reports its scene's load before its first frame; the
// first step therefore measures from lastTime 0, not a zero delta.
void DeltaRealtime::Start() { wasLongFrame = false; }

void DeltaRealtime::Update() {
  // The zero step still moves lastTime forward below; otherwise the long gap would merely show up
  // one frame later.
  if (wasLongFrame) {
    wasLongFrame = false;
    g_readings.deltaRealtime = 0.0f;
  } else {
    const float d = engine::Time::realtimeSinceStartup() - lastTime;
    g_readings.deltaRealtime = d;
    // After a frame of 0.5 the plain value is 0.5 and the capped one 0.0333, so motion driven by
    // the capped value does not jump after a hitch.
    g_readings.deltaRealtimeCapped = std::min(d, cappedRealtDeltaMax);
  }
  lastTime = engine::Time::realtimeSinceStartup();
  g_readings.realtimeSinceLevelLoad = engine::Time::realtimeSinceStartup() - g_readings.levelLoadedTime;
  g_readings.inverseDeltaTime = Inverse(engine::Time::deltaTime());
  g_readings.inverseFixedDeltaTime = Inverse(engine::Time::fixedDeltaTime());
}

void DeltaRealtime::FixedUpdate() { ++g_readings.fixedFrameCount; }

// Takes back the subscription made in Awake(); the static readings keep their last values.
void DeltaRealtime::OnDestroy() { engine::World::sceneLoaded().Remove(this, &DeltaRealtime::OnSceneLoaded); }

void RegisterDeltaRealtimeClass() { engine::ClassDB::Class<DeltaRealtime, engine::Behaviour>("DeltaRealtime"); }

}  // namespace game
