#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/object.h"
#include "engine/core/static_event.h"

namespace engine {
class World;
}

namespace coverfire {

// What the summary line tells of the game played in a run, read from the game's own classes as the
// frames go by: levels the hero finished by reaching the chopper, score and kills earned, the
// hero's real deaths (not a hazard's sham one, which leaves his health alone) and the coins held.
class RunTally {
 public:
  // Construct after the World, whose creation clears the events subscribed to here.
  explicit RunTally(engine::World& world);
  RunTally(const RunTally&) = delete;
  RunTally& operator=(const RunTally&) = delete;
  ~RunTally();

  // Call after every frame.
  void AfterFrame();

  [[nodiscard]] std::int64_t levelsCompleted() const { return levelsCompleted_; }
  [[nodiscard]] std::int64_t score() const { return score_; }
  [[nodiscard]] std::int64_t kills() const { return kills_; }
  [[nodiscard]] std::int64_t deaths() const { return deaths_; }
  [[nodiscard]] static std::int64_t coins();

 private:
  // A counter followed from frame to frame: its rises are added up, a fall (a reset) or a counter
  // newly seen only sets where the next rise starts from.
  struct Followed {
    engine::ObjectId object;
    std::int64_t value = 0;
  };
  static std::int64_t Rise(Followed& followed, const engine::Object* object, std::int64_t value, bool rebase);

  engine::World& world_;
  engine::StaticEvent<>::Token levelEndToken_ = 0;
  engine::StaticEvent<const std::string&, const std::string&, bool>::Token savesAwakeToken_ = 0;
  std::int64_t levelsCompleted_ = 0;
  std::int64_t score_ = 0;
  std::int64_t kills_ = 0;
  std::int64_t deaths_ = 0;
  Followed scoreCounter_;
  Followed bodyCounter_;
  engine::ObjectId statisticsManager_;
  bool statisticsLoaded_ = false;  // the body count may have been read from the statistics file
  engine::ObjectId hero_;
  bool heroAlive_ = false;
};

}  // namespace coverfire
