/*
 * Keeps one shared flag for outside music and broadcasts it to the registered objects. Platform
 * reports, the test switch and the resync on pause, focus or scene load all end in
 * OniPodPlaybackStateChanged, which sets the flag before sending it. Update watches the switch by
 * comparing it with its last seen value.
 */
#include "framework/audio/i_pod_state_manager.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/core/world.h"

namespace game {
namespace {

// The flag and the list are static and outlive a world, so they are emptied here lest a new world
// start with old listeners.
engine::ResetOnWorld reset([] {
  iPodStateManager::iPodOverriding = false;
  iPodStateManager::listeners.clear();
  iPodStateManager::listeners.reserve(2);
});

const engine::Name kOniPodPlaybackStateChanged("OniPodPlaybackStateChanged");

}  // namespace

void iPodStateManager::AddListener(engine::GameObject* listener) {
  // Duplicates are not filtered: an object added twice is told twice.
  listeners.emplace_back(listener);
}

void iPodStateManager::OniPodPlaybackStateChanged(bool playing) {
  // The test switch wins over a stop report: with it set, a call with false still leaves the
  // override on.
  iPodOverriding = playing || testingiPodOverriding;
  SendiPodStateChangedEvent();
}

void iPodStateManager::SendiPodStateChangedEvent() {
  // A copy: a receiver may add listeners.
  const std::vector<engine::Ref<engine::GameObject>> targets = listeners;
  for (const engine::Ref<engine::GameObject>& ref : targets) {
    engine::GameObject* listener = ref.Get();
    if (!listener || listener->IsDestroyed()) continue;
    listener->SendMessage(kOniPodPlaybackStateChanged, engine::Value(iPodOverriding),
                          engine::SendMessageOptions::RequireReceiver);
  }
}

void iPodStateManager::Awake() { engine::World::sceneLoaded().Add(this, &iPodStateManager::OnSceneLoaded); }

void iPodStateManager::Start() {
  gameObject()->SetName("iPodStateManager");
  // Sends a first state even when nothing has changed.
  OniPodPlaybackStateChanged(lastTestingiPodOverriding);
}

void iPodStateManager::Update() {
  if (testingiPodOverriding == lastTestingiPodOverriding) return;
  lastTestingiPodOverriding = testingiPodOverriding;
  // With false passed in, the override becomes exactly the switch's new value.
  OniPodPlaybackStateChanged(false);
}

void iPodStateManager::OnDestroy() { engine::World::sceneLoaded().Remove(this, &iPodStateManager::OnSceneLoaded); }

void iPodStateManager::OnApplicationPause(bool /*paused*/) { ResyncWithTestSwitch(); }

void iPodStateManager::OnApplicationFocus(bool /*focused*/) { ResyncWithTestSwitch(); }

void iPodStateManager::OnSceneLoaded(engine::Scene /*scene*/, engine::LoadSceneMode /*mode*/) {
  ResyncWithTestSwitch();
}

void iPodStateManager::ResyncWithTestSwitch() {
  // After a platform report of playing with the switch off, the values are false and true, so the
  // override is cleared and the listeners are told.
  if (lastTestingiPodOverriding != iPodOverriding) OniPodPlaybackStateChanged(lastTestingiPodOverriding);
}

void RegisteriPodStateManagerClass() {
  engine::ClassDB::Class<iPodStateManager, engine::Behaviour>("iPodStateManager")
      .Field("testingiPodOverriding", &iPodStateManager::testingiPodOverriding)
      .Method("OniPodPlaybackStateChanged", &iPodStateManager::OniPodPlaybackStateChanged)
      .Method("OniPodPlaybackStatePlaying", &iPodStateManager::OniPodPlaybackStatePlaying)
      .Method("OniPodPlaybackStateStopped", &iPodStateManager::OniPodPlaybackStateStopped)
      .Method("SendiPodStateChangedEvent", &iPodStateManager::SendiPodStateChangedEvent);
}

}  // namespace game
