/*
 * Counts the hits a target takes after its kill and shows a callout when they reach a listed
 * threshold. OnKill opens the count, OnDamaged adds to it and picks an entry, and lastHitMessage
 * keeps the same entry from being shown again by the next hit.
 */
#include "levels/awards/multi_hit_callout.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "framework/utilities/live.h"
#include "levels/awards/award_callouts.h"

namespace game {

void MultiHitCallout::Start() {
  if (!Live(spawnLocation)) spawnLocation = transform();
  hits = 0;
}

void MultiHitCallout::OnKill(bool /*killed*/) {
  startCounting = true;
  // Damage in the same frame as this call is left out; counting starts with the next frame.
  startCountingFrame = award_callouts::Frame() + 1;
}

void MultiHitCallout::OnDamaged(OnDamagedParameters& parameters) {
  if (!startCounting || !enabled() || award_callouts::Frame() < startCountingFrame) return;
  // Damage of 0 or less adds no hit, yet the search below still runs.
  if (parameters.damage > 0.0f) hits += 1;
  std::int32_t found = -1;
  // The first match wins, so larger thresholds belong first: with 5, 3, 1 the third hit picks 3,
  // while with 1, 3, 5 the entry for 1 would match every time and hide the rest.
  for (std::size_t i = 0; i < awardMessages.size(); ++i) {
    if (awardMessages[i].hitThreshold <= hits) {
      found = static_cast<std::int32_t>(i);
      break;
    }
  }
  if (found < 0) return;
  const MultiHitAwardMessage& entry = awardMessages[static_cast<std::size_t>(found)];
  if (lastHitMessage >= 0 && static_cast<std::size_t>(lastHitMessage) < awardMessages.size() &&
      awardMessages[static_cast<std::size_t>(lastHitMessage)].hitThreshold >= entry.hitThreshold)
    return;
  lastHitMessage = found;
  const engine::Transform* at = Live(spawnLocation);
  award_callouts::Spawn(Live(entry.awardMessage), (at ? at->position() : transform()->position()) + awardMessageOffset);
}

void RegisterMultiHitCalloutClass() {
  engine::ClassDB::Record<MultiHitAwardMessage>("MultiHitCallout.MultiHitAwardMessage")
      .Field("hitThreshold", &MultiHitAwardMessage::hitThreshold)
      .Field("awardMessage", &MultiHitAwardMessage::awardMessage);
  using M = MultiHitCallout;
  engine::ClassDB::Class<M, engine::Behaviour>("MultiHitCallout")
      .Field("spawnLocation", &M::spawnLocation)
      .Field("awardMessages", &M::awardMessages)
      .Field("awardMessageOffset", &M::awardMessageOffset)
      .Field("startCountingFrame", &M::startCountingFrame)
      .Field("startCounting", &M::startCounting)
      .Field("hits", &M::hits)
      .Field("lastHitMessage", &M::lastHitMessage)
      .Method("OnKill", &M::OnKill)
      .Method("OnDamaged", &M::OnDamaged);
}

}  // namespace game
