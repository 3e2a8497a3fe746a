/*
 * Writes each group's queue number into the materials it lists, once, in Awake.
 */
#include "framework/build_config/render_queue_sorter.h"

#include "engine/core/class_db.h"
#include "engine/core/game_object.h"
#include "engine/core/static_state.h"
#include "engine/core/world.h"
#include "engine/render/material.h"

namespace game {
namespace {

// The flag is static and so outlives any one sorter; the reset makes a later sorter apply its
// groups again.
const engine::ResetOnWorld kReset([] { RenderQueueSorter::queuesSet = false; });

}  // namespace

void RenderQueueSorter::Awake() {
  if (!queuesSet) {
    // Groups run in list order, so a material listed in two of them keeps the later group's queue.
    for (const QueueGroup& group : queueGroups) {
      for (const auto& material : group.materials) {
        if (engine::Material* m = material.Get()) m->renderQueue = group.queue;
      }
    }
  }
  // Outside the flag test, so the component goes away even when the queues were left alone.
  gameObject()->world().Destroy(this);
}

void RegisterRenderQueueSorterClass() {
  engine::ClassDB::Record<RenderQueueSorter::QueueGroup>("RenderQueueSorter.QueueGroup")
      .Field("queue", &RenderQueueSorter::QueueGroup::queue)
      .Field("materials", &RenderQueueSorter::QueueGroup::materials);
  engine::ClassDB::Class<RenderQueueSorter, engine::Behaviour>("RenderQueueSorter")
      .Field("queueGroups", &RenderQueueSorter::queueGroups);
}

}  // namespace game
