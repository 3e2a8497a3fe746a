/*
 * Mission events are seven argument-free events held at file scope, so every caller and every
 * MissionEvents component works on the same set. Listeners subscribe through the accessors, and
 * gameplay raises events through the static On... calls. The component's own operations forward to
 * those calls, which gives scenes and code one path.
 */
#include "progression/missions/mission_events.h"

#include "engine/core/class_db.h"

namespace game {
namespace {

engine::StaticEvent<> g_onMissionStart;
engine::StaticEvent<> g_onMissionEnd;
engine::StaticEvent<> g_onMissionComplete;
engine::StaticEvent<> g_onMissionAbort;
engine::StaticEvent<> g_onMissionRestart;
engine::StaticEvent<> g_onMissionContinue;
engine::StaticEvent<> g_onMissionFail;

}  // namespace

// The accessors hand out references to the events themselves, so a subscription made through one
// is seen by the next raise.
engine::StaticEvent<>& MissionEvents::onMissionStart() { return g_onMissionStart; }
engine::StaticEvent<>& MissionEvents::onMissionEnd() { return g_onMissionEnd; }
engine::StaticEvent<>& MissionEvents::onMissionComplete() { return g_onMissionComplete; }
engine::StaticEvent<>& MissionEvents::onMissionAbort() { return g_onMissionAbort; }
engine::StaticEvent<>& MissionEvents::onMissionRestart() { return g_onMissionRestart; }
engine::StaticEvent<>& MissionEvents::onMissionContinue() { return g_onMissionContinue; }
engine::StaticEvent<>& MissionEvents::onMissionFail() { return g_onMissionFail; }

void MissionEvents::OnMissionStart() { g_onMissionStart.Invoke(); }
void MissionEvents::OnMissionEnd() { g_onMissionEnd.Invoke(); }
// Start and continue raise just their own event, since neither of them closes a mission.
void MissionEvents::OnMissionContinue() { g_onMissionContinue.Invoke(); }

// The outcome goes first and the end second: a listener on both hears complete, then end. The
// other outcomes keep this order.
void MissionEvents::OnMissionComplete() {
  g_onMissionComplete.Invoke();
  g_onMissionEnd.Invoke();
}

void MissionEvents::OnMissionAbort() {
  g_onMissionAbort.Invoke();
  g_onMissionEnd.Invoke();
}

void MissionEvents::OnMissionRestart() {
  g_onMissionRestart.Invoke();
  g_onMissionEnd.Invoke();
}

void MissionEvents::OnMissionFailed() {
  g_onMissionFail.Invoke();
  g_onMissionEnd.Invoke();
}

void RegisterMissionEventsClass() {
  using M = MissionEvents;
  // The end event has no binding of its own; scenes reach it through an outcome.
  engine::ClassDB::Class<M, engine::Behaviour>("MissionEvents")
      .Method("MissionStart", &M::MissionStart)
      .Method("MissionComplete", &M::MissionComplete)
      .Method("MissionAbort", &M::MissionAbort)
      .Method("MissionRestart", &M::MissionRestart)
      .Method("MissionContinue", &M::MissionContinue)
      .Method("MissionFailed", &M::MissionFailed);
}

}  // namespace game
