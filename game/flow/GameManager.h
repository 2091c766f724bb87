#pragma once

// The game state machine's manager. For now it only holds its place among the shared managers: the
// start-up code looks for it to decide whether the managers template has been copied yet.

#include "game/flow/SingletonBaseClass.h"

namespace holdout {

class Registry;

class GameManager : public SingletonBaseClass<GameManager> {
public:
    static void Register(Registry& registry);
};

}  // namespace holdout
