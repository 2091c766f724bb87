#include "game/economy/EconomyClasses.h"

namespace holdout {

void RegisterEconomyClasses(Registry& registry) {
    (void)registry;
}

}  // namespace holdout
