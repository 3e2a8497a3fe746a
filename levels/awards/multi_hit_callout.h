#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/ref.h"
#include "hero/combat/damage_types.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// One step of a MultiHitCallout: the callout shown once the hits reach the threshold.
struct MultiHitAwardMessage {
  std::int32_t hitThreshold = 1;
  engine::Ref<engine::GameObject> awardMessage;
};

// Callouts for hits on a target that is already dead: from the frame after the kill each hit
// counts, and the first entry (in list order) whose threshold the hits reach is shown, unless an
// entry of at least that threshold was shown before.
class MultiHitCallout final : public engine::Behaviour {
 public:
  using MultiHitAwardMessage = game::MultiHitAwardMessage;

  engine::Ref<engine::Transform> spawnLocation;  // the target's own when empty
  std::vector<MultiHitAwardMessage> awardMessages;
  engine::Vector3 awardMessageOffset{0.0f, 2.0f, 0.0f};
  std::int32_t startCountingFrame = 0;
  bool startCounting = false;
  std::int32_t hits = 0;
  // Index into awardMessages of the entry shown last; -1 before any.
  std::int32_t lastHitMessage = -1;

  void OnKill(bool killed);
  void OnDamaged(OnDamagedParameters& parameters);

  void Start() override;
};

void RegisterMultiHitCalloutClass();

}  // namespace game
