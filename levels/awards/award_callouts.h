#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math_types.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// What the kill-award components share: how a candidate callout competes with the one a victim
// holds this frame, and how a chosen callout is shown.
namespace award_callouts {

// Offers `candidate` at `position` against the held callout. No candidate: false. Nothing held:
// the candidate is held, true. Otherwise their ScoreOnStarts are compared: a smaller multiplier
// loses (false); a priority that is not strictly higher is accepted but the held one stays
// (true); else the candidate replaces it (true). A template without a ScoreOnStart ranks as
// multiplier 0 and priority 0.
bool Offer(engine::Ref<engine::GameObject>& held, engine::Vector3& heldPosition, engine::GameObject* candidate,
           const engine::Vector3& position);

// The entry for `index`, clamped into the list (the last one past the end); null for an empty list.
[[nodiscard]] engine::GameObject* Entry(const std::vector<engine::Ref<engine::GameObject>>& list, std::int32_t index);

// The template from the pool at `position`, unrotated; nothing for no template.
void Spawn(const engine::GameObject* templ, const engine::Vector3& position);

// The transform of the first rigid body on the object or below it (inactive ones included), or
// null.
[[nodiscard]] engine::Transform* FirstBodyTransform(const engine::GameObject& object);

// Where a victim's awards are placed: its body node, or its own transform when it has none.
[[nodiscard]] engine::Vector3 BodyPosition(const engine::Ref<engine::Transform>& node, const engine::Transform& own);

// The current frame number, as the kill frames keep it.
[[nodiscard]] std::int32_t Frame();

}  // namespace award_callouts
}  // namespace game
