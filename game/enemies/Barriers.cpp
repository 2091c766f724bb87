/*
 * Polls the game state every frame and sets the barrier's active flag from it, so a state change
 * need not notify this component.
 */
#include "game/enemies/Barriers.h"

#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace holdout {

void Barriers::Register(Registry& registry) {
    registry.Add<Barriers>("Barriers").Field<&Barriers::BarrierObj>("BarrierObj");
}

void Barriers::OnFrame() {
    SceneObject* barrier = BarrierObj.Get();
    const GameManager* game = GameManager::Instance();
    // Without a game manager the barrier keeps the state it had.
    if (!barrier || !game) return;
    const GameState state = game->GetCurrentGameState();
    barrier->SetActive(state == GameState::Idle || state == GameState::Fail);
}

}  // namespace holdout
