#include "game/player/PlayerClasses.h"

namespace holdout {

void RegisterPlayerClasses(Registry& registry) {
    (void)registry;
}

}  // namespace holdout
