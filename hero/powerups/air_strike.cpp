/*
 * Spreads a salvo over the box around the active enemies. OnUseItem measures the box once and
 * derives the first x and the step; Update counts down to each DropBomb and, on a second clock,
 * shows the seconds left and ends the strike. Awake works out the duration and the fall drift, and
 * OnPostLoad finds the hero, so both belong before the first use.
 */
#include "hero/powerups/air_strike.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/text_mesh.h"
#include "engine/time/time.h"
#include "framework/pooling/object_pool_manager.h"
#include "framework/startup/initialisation_controller.h"
#include "framework/utilities/cached_unique_tag_object_map.h"
#include "framework/utilities/live.h"
#include "hero/powerups/consumable_item_hud_button.h"
#include "levels/enemies/charlie_set.h"
#include "progression/achievements/in_game_achievement_manager.h"

namespace game {
namespace {

const engine::Name kOnItemUseOver("OnItemUseOver");
// With no enemies the bombs fall this far ahead of the hero in x, and this much deeper in z.
constexpr float kAheadX = 10.0f;
constexpr float kDeeperZ = 20.0f;

}  // namespace

void AirStrike::Awake() {
  // The drift is the x speed times a fall time. With gravity -9.81 and the default values the time
  // is sqrt(29 / 4.905), about 2.43, so the offset is about -12.2. It is computed only here, so
  // later changes to height or velocity do not reach it.
  const float gravity = engine::Physics::gravity().y;
  // Without gravity there is no fall time to take the drift of; the bombs aim straight.
  dropPositionXOffset =
      gravity != 0.0f ? -initialVelocity.x * std::sqrt(std::fabs((dropHeight + initialVelocity.y) / (0.5f * gravity)))
                      : 0.0f;
  airStrikeDuration = GetAirStrikeDuration();
  InitialisationController::RegisterPostLoadMessageObject(this, &AirStrike::OnPostLoad);
}

void AirStrike::OnDestroy() { InitialisationController::UnregisterPostLoadMessageObject(this, &AirStrike::OnPostLoad); }

void AirStrike::OnPostLoad() {
  engine::GameObject* hero = CachedUniqueTagObjectMap::GetObject("Player");
  playerPosition = hero ? hero->transform() : nullptr;
}

float AirStrike::GetAirStrikeDuration() const {
  // Uses the longest possible delays, rounded up to whole seconds: the defaults give 0.1 + 0.13 *
  // 9 = 1.27, so 2.
  return std::ceil(initialDropDelay + (bombInterval + intervalVariation) * static_cast<float>(bombCount - 1));
}

engine::Vector3 AirStrike::HeroPosition() const {
  const engine::Transform* hero = Live(playerPosition);
  // With no hero at all, both the starting and the current position are the origin, and the bombs
  // get no shift.
  return hero ? hero->position() : engine::Vector3(0.0f);
}

void AirStrike::OnUseItem() {
  InGameAchievementManager::ReportAchievement("air_strike", 1);
  activeCharlies.clear();
  for (engine::GameObject* charlie : CharlieSet::GetActiveCharlies()) activeCharlies.emplace_back(charlie);
  initialPlayerPosition = HeroPosition();
  min = max = engine::Vector3(initialPlayerPosition.x + kAheadX, initialPlayerPosition.y, initialPlayerPosition.z + kDeeperZ);
  bool first = true;
  for (const engine::Ref<engine::GameObject>& ref : activeCharlies) {
    const engine::GameObject* charlie = ref.Get();
    if (!charlie) continue;
    const engine::Vector3 at = charlie->transform()->position();
    // The first enemy found replaces the fallback point instead of widening the box from it.
    if (first) {
      min = max = at;
      first = false;
      continue;
    }
    min.x = std::min(min.x, at.x);
    min.z = std::min(min.z, at.z);
    max.x = std::max(max.x, at.x);
    max.z = std::max(max.z, at.z);
  }
  min -= halfBuffer;
  max += halfBuffer;
  dropPositionX = min.x;
  // Ten bombs have nine gaps: enemies from x 40 to 48 give a box from 35 to 53 and a step of 2. A
  // single bomb has no gap to divide by and goes to the middle.
  if (bombCount > 1)
    dropStepX = (max.x - min.x) / static_cast<float>(bombCount - 1);
  else
    dropPositionX = (min.x + max.x) * 0.5f;
  if (engine::AudioSource* source = GetComponent<engine::AudioSource>()) source->Play();
  droppedCount = 0;
  airStrikeActive = true;
  dropTimer = initialDropDelay;
  timer = 0.0f;
}

void AirStrike::Update() {
  // After ResetPowerUp this return also skips the rest of the salvo and the OnItemUseOver message.
  if (!airStrikeActive) return;
  const float dt = engine::Time::deltaTime();
  if (droppedCount < bombCount) {
    dropTimer -= dt;
    if (dropTimer <= 0.0f) DropBomb();
  }
  timer += dt;
  if (airStrikeDuration > timer) {
    const ConsumableItemHUDButton* button = Live(hudButton);
    if (engine::TextMesh* display = button ? Live(button->timerDisplay) : nullptr)
      display->text = std::to_string(static_cast<std::int32_t>(std::ceil(airStrikeDuration - timer)));
  } else {
    // Cleared before the message, so a handler that starts another strike keeps its flag set.
    airStrikeActive = false;
    gameObject()->SendMessage(kOnItemUseOver, engine::SendMessageOptions::DontRequireReceiver);
  }
}

void AirStrike::DropBomb() {
  // If the first x is 35 and the hero has run 4 since the use, the bomb starts near 35 + 4 - 12.2
  // = 26.8 before scatter, and its drift carries it to about 39.
  const engine::Vector3 hero = HeroPosition();
  // Drawn in this order: the x scatter, the depth, the depth scatter.
  const float x = (hero.x - initialPlayerPosition.x) + dropPositionXOffset + dropPositionX +
                  engine::Random::Range(-halfMinScatter.x, halfMinScatter.x);
  const float y = hero.y + dropHeight;
  float z = engine::Random::Range(min.z, max.z);
  z += engine::Random::Range(-halfMinScatter.z, halfMinScatter.z);
  if (const engine::GameObject* templ = Live(bombTemplate)) {
    engine::GameObject* bomb =
        ObjectPoolManager::InstantiatePooled(templ, engine::Vector3(x, y, z), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    if (engine::Rigidbody* body = bomb ? bomb->GetComponent<engine::Rigidbody>() : nullptr)
      body->SetVelocity(initialVelocity);
  }
  // The step, count and delay advance even when no bomb could be made, so the timing of the salvo
  // does not depend on the template.
  dropPositionX += dropStepX;
  ++droppedCount;
  dropTimer = bombInterval + engine::Random::Range(-intervalVariation, intervalVariation);
}

void RegisterAirStrikeClass() {
  using A = AirStrike;
  engine::ClassDB::Class<A, engine::Behaviour>("AirStrike")
      .Field("bombCount", &A::bombCount)
      .Field("initialDropDelay", &A::initialDropDelay)
      .Field("bombInterval", &A::bombInterval)
      .Field("intervalVariation", &A::intervalVariation)
      .Field("halfMinScatter", &A::halfMinScatter)
      .Field("halfBuffer", &A::halfBuffer)
      .Field("bombTemplate", &A::bombTemplate)
      .Field("dropHeight", &A::dropHeight)
      .Field("initialVelocity", &A::initialVelocity)
      .Field("hudButton", &A::hudButton)
      .Method("OnUseItem", &A::OnUseItem)
      .Method("ResetPowerUp", &A::ResetPowerUp);
}

}  // namespace game
