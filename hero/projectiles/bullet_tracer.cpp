/*
 * Forwards tracer requests to a shared tracer that is found by name and cached. Awake schedules
 * the first lookup, and both SpawnTracer overloads go through Shared, which repeats the lookup
 * when the cached tracer is missing or gone. A request that finds no tracer is dropped.
 */
#include "hero/projectiles/bullet_tracer.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/particles/shared_particle_manager.h"
#include "framework/utilities/constants.h"
#include "framework/utilities/live.h"
#include "hero/projectiles/bullet_tracer_anchor.h"
#include "hero/projectiles/shared_bullet_tracer.h"

namespace game {
namespace {

const engine::Name kInitialise("Initialise");

}  // namespace

// Even with zero delay the lookup is a scheduled call, so it does not run inside Awake. A spawn
// that comes earlier does the lookup itself, and the scheduled call then returns at once.
void BulletTracer::Awake() { Invoke(kInitialise, 0.0f); }

void BulletTracer::Initialise() {
  if (Live(sharedTracer)) return;
  const engine::GameObject* effect = nullptr;
  if (!reportedMissing_) {
    effect = SharedParticleManager::GetSharedEffect(sharedTracerName);
  } else if (SharedParticleManager* manager = SharedParticleManager::GetInstance()) {
    // Looked up again quietly: the first miss was logged.
    if (!manager->instantiated) manager->InstantiateParticles(Constants::ResourceFolders::SharedParticles);
    const auto it = manager->childMap().find(sharedTracerName);
    if (it != manager->childMap().end()) effect = Live(it->second);
  }
  SharedBulletTracer* shared = effect ? effect->GetComponent<SharedBulletTracer>() : nullptr;
  if (!shared) {
    // Logs only an effect that lacks the component; a name with no effect was already reported by
    // the first lookup.
    if (!reportedMissing_ && effect)
      engine::Log::Error("BulletTracer.Initialise() no SharedBulletTracer on the shared effect: {}", sharedTracerName);
    // Stays set for this object's lifetime, so later lookups take the quiet path even after one
    // succeeds.
    reportedMissing_ = true;
    return;
  }
  sharedTracer = shared;
  intialised = true;
}

SharedBulletTracer* BulletTracer::Shared() {
  if (!intialised || !Live(sharedTracer)) {
    // The shared tracer can be destroyed while this object lives on, so a dead reference leads to
    // a new lookup within the same request.
    intialised = false;
    Initialise();
  }
  return Live(sharedTracer);
}

void BulletTracer::SpawnTracer(BulletTracerAnchor* startAnchor, engine::Vector3 end, float timeSinceShot) {
  if (SharedBulletTracer* shared = Shared()) shared->SpawnTracer(startAnchor, end, timeSinceShot);
}

void BulletTracer::SpawnTracer(engine::Vector3 start, engine::Vector3 end, float timeSinceShot) {
  if (SharedBulletTracer* shared = Shared()) shared->SpawnTracer(start, end, timeSinceShot);
}

// Initialise is registered because Awake invokes it by name.
void RegisterBulletTracerClasses() {
  engine::ClassDB::Class<BulletTracer, engine::Behaviour>("BulletTracer")
      .Field("sharedTracerName", &BulletTracer::sharedTracerName)
      .Method("Initialise", &BulletTracer::Initialise);
  engine::ClassDB::Class<BulletTracerAnchor, engine::Behaviour>("BulletTracerAnchor")
      .Field("achorActive", &BulletTracerAnchor::achorActive);
}

}  // namespace game
