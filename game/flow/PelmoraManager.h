#pragma once

// The game's only contact with the analytics SDK: one event when an attempt at a level starts and one
// when it ends. The level goes to the SDK as text, with at least three digits ("007", "1234"). No extra
// event properties are sent, and nothing the SDK returns is read.

namespace holdout {

class PelmoraManager {
public:
    PelmoraManager() = delete;

    static void GameStartEvent(int level);
    static void GameEndEvent(bool win, float score, int level);
};

}  // namespace holdout
