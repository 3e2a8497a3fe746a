#include "levels/level_end/chopper_reached.h"

#include "engine/core/class_db.h"
#include "engine/core/static_state.h"

namespace game {
namespace {

bool g_levelEnded = false;
engine::ResetOnWorld reset([] { g_levelEnded = false; });

}  // namespace

bool ChopperReached::levelEnded() { return g_levelEnded; }
void ChopperReached::SetLevelEnded(bool ended) { g_levelEnded = ended; }

void ChopperReached::Start() { g_levelEnded = false; }

void RegisterChopperReachedClass() { engine::ClassDB::Class<ChopperReached, engine::Behaviour>("ChopperReached"); }

}  // namespace game
