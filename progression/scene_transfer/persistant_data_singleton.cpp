/*
 * Passes commands on as messages: a retain or persist call on the relay becomes a notification to
 * its own object, where components such as the hero data answer it. The relay in use is kept in
 * one file-level reference, set on Awake or found again by tag. Awake also hooks two load signals,
 * and both end in PersistData, so receivers must bear being told twice for one load.
 */
#include "progression/scene_transfer/persistant_data_singleton.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/pooling/live.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/cached_unique_tag_object_map.h"

namespace game {
namespace {

engine::Ref<PersistantDataSingleton> g_instance;
// Clears the held relay with the world, so that a new world doesn't start with a reference into
// the old one.
engine::ResetOnWorld reset([] { g_instance.Reset(); });

// Receivers are optional, so an object without a matching component is no error.
void SendToOwnObject(PersistantDataSingleton& relay, engine::Name message) {
  relay.gameObject()->SendMessage(message, engine::Value(), engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace

PersistantDataSingleton* PersistantDataSingleton::GetInstance() {
  // A held relay that is no longer live falls through to the tag lookup, and a hit there is held
  // for the next call.
  if (PersistantDataSingleton* held = Live(g_instance)) return held;
  engine::GameObject* holder = CachedUniqueTagObjectMap::GetObject("SceneTransferData");
  PersistantDataSingleton* relay = holder ? holder->GetComponent<PersistantDataSingleton>() : nullptr;
  if (relay) g_instance = engine::Ref<PersistantDataSingleton>(relay);
  return relay;
}

void PersistantDataSingleton::RetainData() { SendToOwnObject(*this, "OnRetainData"); }
void PersistantDataSingleton::RetainPowerupsOnlyData() { SendToOwnObject(*this, "OnRetainPowerupsOnlyData"); }
void PersistantDataSingleton::DoNotRetainData() { SendToOwnObject(*this, "OnDoNotRetainData"); }
void PersistantDataSingleton::PersistData() { SendToOwnObject(*this, "OnPersistData"); }

void PersistantDataSingleton::Awake() {
  g_instance = engine::Ref<PersistantDataSingleton>(this);
  gameObject()->SetTag("SceneTransferData");
  // Just an object without a parent is marked to outlive scene loads; a child goes the way of its
  // parent.
  if (!transform()->parent()) gameObject()->world().DontDestroyOnLoad(gameObject());
  InitialisationController::RegisterPostLoadMessageObject(this, &PersistantDataSingleton::PersistData);
  engine::World::sceneLoaded().Add(this, &PersistantDataSingleton::OnSceneWasLoaded);
}

// Both hooks name this object, so both have to go before it does.
void PersistantDataSingleton::OnDestroy() {
  InitialisationController::UnregisterPostLoadMessageObject(this, &PersistantDataSingleton::PersistData);
  engine::World::sceneLoaded().Remove(this, &PersistantDataSingleton::OnSceneWasLoaded);
}

void PersistantDataSingleton::OnSceneWasLoaded(engine::Scene /*scene*/, engine::LoadSceneMode /*mode*/) {
  if (PersistantDataSingleton* relay = Live(g_instance)) relay->PersistData();
}

void RegisterPersistantDataSingletonClass() {
  using P = PersistantDataSingleton;
  engine::ClassDB::Class<P, engine::Behaviour>("PersistantDataSingleton")
      .Method("RetainData", &P::RetainData)
      .Method("RetainPowerupsOnlyData", &P::RetainPowerupsOnlyData)
      .Method("DoNotRetainData", &P::DoNotRetainData)
      .Method("PersistData", &P::PersistData);
}

}  // namespace game
