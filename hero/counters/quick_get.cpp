/*
 * The static slot outlives a world, so a registered callback nulls the reference between worlds.
 */
#include "hero/counters/quick_get.h"

#include "engine/core/static_state.h"
#include "hero/counters/stat_counter.h"

namespace game {

engine::Ref<StatCounter> QuickGet::bodyCounter;

namespace {
engine::ResetOnWorld reset([] { QuickGet::bodyCounter = nullptr; });
}  // namespace

}  // namespace game
