/*
 * Forwards the start and the end of an attempt to the current analytics SDK, formatting the level
 * alike in both events.
 */
#include "game/flow/PelmoraManager.h"

#include "game/flow/ZeroPadded.h"
#include "platform/analytics/AnalyticsSdk.h"

namespace holdout {

void PelmoraManager::GameStartEvent(int level) {
    AnalyticsSdk::Current().LevelStarted(ZeroPadded(level, 3), nullptr);
}

void PelmoraManager::GameEndEvent(bool win, float score, int level) {
    AnalyticsSdk::Current().LevelFinished(win, score, ZeroPadded(level, 3), nullptr);
}

}  // namespace holdout
