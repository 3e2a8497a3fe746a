/*
 * Adds up what a run achieved by watching the game from outside. Two event subscriptions count
 * finished missions and note that saved statistics came in, while AfterFrame looks at the score
 * counter, the body counter and the hero and turns changes since its last call into totals.
 * Objects are remembered by id, not by pointer, so one destroyed between frames is not touched
 * again.
 */
#include "run_tally.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "framework/persistence/save_game_manager.h"
#include "hero/combat/health.h"
#include "hero/counters/score_counter.h"
#include "hero/counters/stat_counter.h"
#include "hero/player/player_death.h"
#include "hero/statistics/statistics_manager.h"
#include "levels/level_end/chopper_reached.h"
#include "store/wallet/wallet.h"

namespace coverfire {
namespace {

template <typename T>
T* TaggedComponentOf(const engine::World& world, std::string_view tag) {
  const engine::GameObject* object = world.FindWithTag(tag);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

RunTally::RunTally(engine::World& world) : world_(world) {
  levelEndToken_ = game::ChopperReached::onEndMission().Add([this] { ++levelsCompleted_; });
  // The body count is the lifetime count: what the statistics file brings in is no kill of this run.
  savesAwakeToken_ = game::SaveGameManager::onAwakeEvent().Add(
      [this](const std::string&, const std::string&, bool) { statisticsLoaded_ = true; });
}

RunTally::~RunTally() {
  // The handlers capture this, so they have to go before the tally does.
  game::ChopperReached::onEndMission().Remove(levelEndToken_);
  game::SaveGameManager::onAwakeEvent().Remove(savesAwakeToken_);
}

std::int64_t RunTally::Rise(Followed& followed, const engine::Object* object, std::int64_t value, bool rebase) {
  if (!object) return 0;
  const bool same = followed.object == object->GetObjectId();
  // With 40 remembered, a value of 55 gives 15. A drop to 10 gives 0 and becomes the new start, so
  // 12 in the next frame gives 2.
  const std::int64_t rise = same && !rebase && value > followed.value ? value - followed.value : 0;
  followed = {object->GetObjectId(), value};
  return rise;
}

void RunTally::AfterFrame() {
  if (const game::ScoreCounter* score = TaggedComponentOf<game::ScoreCounter>(world_, "ScoreCounter"))
    score_ += Rise(scoreCounter_, score, score->GetTotalScore(), false);

  // A statistics manager registering reads the file too.
  const game::StatisticsManager* statistics = game::StatisticsManager::GetInstance();
  const engine::ObjectId statisticsId = statistics ? statistics->GetObjectId() : engine::ObjectId{};
  if (!(statisticsId == statisticsManager_)) statisticsLoaded_ = true;
  statisticsManager_ = statisticsId;
  if (const game::StatCounter* body = TaggedComponentOf<game::StatCounter>(world_, "BodyCounter"))
    kills_ += Rise(bodyCounter_, body, body->Count(), statisticsLoaded_);
  statisticsLoaded_ = false;

  const engine::GameObject* heroObject = world_.FindWithTag("Player");
  const game::Health* health =
      heroObject && heroObject->GetComponent<game::PlayerDeath>() ? heroObject->GetComponent<game::Health>() : nullptr;
  if (!health) return;
  const bool alive = health->Alive();
  // Only a change from alive to dead on the same object counts: a hero first seen dead adds
  // nothing, and one who stays dead is counted once.
  if (health->GetObjectId() == hero_ && heroAlive_ && !alive) ++deaths_;
  hero_ = health->GetObjectId();
  heroAlive_ = alive;
}

std::int64_t RunTally::coins() { return game::Wallet::GetCoins(); }

}  // namespace coverfire
