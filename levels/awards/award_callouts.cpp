/*
 * Decides which award callout a victim keeps and places the chosen one in the world. The held
 * callout and its position belong to the caller and are passed in by reference, so Offer can
 * update them together; nothing is stored here.
 */
#include "levels/awards/award_callouts.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/utilities/live.h"
#include "hero/counters/score_on_start.h"

namespace game::award_callouts {
namespace {

struct Rank {
  std::int32_t multiplier = 0;
  std::int32_t priority = 0;
};

Rank RankOf(const engine::GameObject* templ) {
  const ScoreOnStart* score = templ ? templ->GetComponent<ScoreOnStart>() : nullptr;
  // Covers both a null template and one without a score, giving 0 and 0.
  if (!score) return {};
  return {score->comboMultiplierAddition, score->priority};
}

}  // namespace

bool Offer(engine::Ref<engine::GameObject>& held, engine::Vector3& heldPosition, engine::GameObject* candidate,
           const engine::Vector3& position) {
  if (!IsLive(candidate)) return false;
  const engine::GameObject* current = Live(held);
  // A held callout that has since been destroyed counts as none, so the candidate takes its place.
  if (!current) {
    held = candidate;
    heldPosition = position;
    return true;
  }
  const Rank mine = RankOf(current);
  const Rank theirs = RankOf(candidate);
  if (theirs.multiplier < mine.multiplier) return false;
  // True means accepted, not necessarily shown. Against a held 1/5 (multiplier/priority), a
  // candidate of 2/3 returns true but changes nothing, while 2/6 replaces it.
  if (mine.priority >= theirs.priority) return true;
  held = candidate;
  heldPosition = position;
  return true;
}

engine::GameObject* Entry(const std::vector<engine::Ref<engine::GameObject>>& list, std::int32_t index) {
  // Without this, last would be -1 and clamp would get a lower bound above its upper one, which is
  // undefined.
  if (list.empty()) return nullptr;
  const auto last = static_cast<std::int32_t>(list.size()) - 1;
  // With three entries, index 7 gives the last and -1 the first. The result is null if that entry
  // is gone.
  return Live(list[static_cast<std::size_t>(std::clamp(index, 0, last))]);
}

void Spawn(const engine::GameObject* templ, const engine::Vector3& position) {
  if (!IsLive(templ)) return;
  ObjectPoolManager::InstantiatePooled(templ, position, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

engine::Transform* FirstBodyTransform(const engine::GameObject& object) {
  const engine::Rigidbody* body = object.GetComponentInChildren<engine::Rigidbody>(true);
  return body ? body->transform() : nullptr;
}

engine::Vector3 BodyPosition(const engine::Ref<engine::Transform>& node, const engine::Transform& own) {
  const engine::Transform* body = Live(node);
  // A node destroyed since it was stored also falls back to the victim's own transform.
  return body ? body->position() : own.position();
}

std::int32_t Frame() { return static_cast<std::int32_t>(engine::Time::frameCount()); }

}  // namespace game::award_callouts
