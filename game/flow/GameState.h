#pragma once

// The state of one attempt at a level, owned by GameManager. Ending exists as a value only: nothing
// enters it, and readers treat it like any other state that is not Play.

#include <string_view>

namespace holdout {

enum class GameState : int { Idle = 0, Play = 1, Ending = 2, Win = 3, Fail = 4 };

// The state's name as traces and messages show it.
constexpr std::string_view GameStateName(GameState state) {
    switch (state) {
        case GameState::Idle:
            return "Idle";
        case GameState::Play:
            return "Play";
        case GameState::Ending:
            return "Ending";
        case GameState::Win:
            return "Win";
        case GameState::Fail:
            return "Fail";
    }
    return "?";
}

}  // namespace holdout
