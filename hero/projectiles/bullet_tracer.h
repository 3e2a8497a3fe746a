#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace game {

class BulletTracerAnchor;
class SharedBulletTracer;

// A pooled stub on the tracer templates: it hands each tracer to the shared tracer line of its
// style, found by name among the shared effects.
class BulletTracer final : public engine::Behaviour {
 public:
  // Scene data.
  std::string sharedTracerName;

  engine::Ref<SharedBulletTracer> sharedTracer;
  bool intialised = false;

  // Looks the shared tracer up. A name that finds none is logged once and looked up again at the
  // next spawn, so a tracer style that comes later still serves.
  void Initialise();
  void SpawnTracer(BulletTracerAnchor* startAnchor, engine::Vector3 end, float timeSinceShot);
  void SpawnTracer(engine::Vector3 start, engine::Vector3 end, float timeSinceShot);

  void Awake() override;

 private:
  [[nodiscard]] SharedBulletTracer* Shared();
  bool reportedMissing_ = false;
};

void RegisterBulletTracerClasses();

}  // namespace game
