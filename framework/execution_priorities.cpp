#include "framework/execution_priorities.h"

#include "engine/core/execution_order.h"

namespace game {

void RegisterExecutionPriorities() {
  using engine::ExecutionOrder;
  // The start-up controller is created first among its scene's objects and runs first.
  ExecutionOrder::SetCreatedFirst("InitialisationController");
  ExecutionOrder::Set("InitialisationController", -1000);
  ExecutionOrder::Set("DeltaRealtime", -900);
  // Its transition countdown counts from the frame after a change.
  ExecutionOrder::Set("UIMenuManager", -800);
  // The touch pipeline: gathering, the advert claim, UI dispatch, pause claim, hero movement,
  // swipe jump and grenade, shooting.
  ExecutionOrder::Set("InputManager", -700);
  ExecutionOrder::Set("AdManager", -650);
  ExecutionOrder::Set("UIElementManager", -600);
  ExecutionOrder::Set("PauseGameControl", -500);
  ExecutionOrder::Set("PlayerMovement", -400);
  ExecutionOrder::Set("HeroActiveJump", -300);
  ExecutionOrder::Set("PlayersGrenade", -300);
  ExecutionOrder::Set("PlayerShooting", -200);
}

}  // namespace game
