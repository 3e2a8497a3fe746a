#pragma once

namespace game {
// The one table of execution priorities: the order of hooks that the game needs and that no
// component fixes. Lower runs first; everything not listed runs at 0, ties in creation order.
void RegisterExecutionPriorities();
}  // namespace game
