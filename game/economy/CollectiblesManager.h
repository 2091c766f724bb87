#pragma once

// The currency counter. During a level it starts at the stored balance and grows as bonus icons arrive;
// it is written back to the store only when a level is won (SaveCollectibles), so an attempt that is
// lost, skipped or quit gives its gain up at the next level set-up. Shop purchases pay from the stored
// balance, not from the counter.
//
// Points still flying when the level is won count: banking first lands every bonus icon in flight, and
// once an attempt is banked every later arrival is banked at once. A level set-up lands what is still
// in flight before it reloads, so nothing of one attempt arrives in the next.

#include "game/flow/SingletonBaseClass.h"
#include "platform/core/Handle.h"

namespace holdout {

class Animator;
class Registry;
class RichText;

class CollectiblesManager : public SingletonBaseClass<CollectiblesManager> {
public:
    static void Register(Registry& registry);

    // Reloads the counter from the store; the level score starts again from 0.
    void Init();
    // Adds an arrived icon's amount to the counter and plays the counter's "Grow" animation.
    void AddCollectibles(int value);
    // Banks the counter in the store.
    void SaveCollectibles();
    // What the counter gained since the level was set up.
    int GetLevelScore() const { return _collectibleCount - _startCollectible; }
    // Pays value from the stored balance; false, changing nothing, when the balance is short. A purchase
    // reloads the counter, so the points gained so far in the level are gone.
    bool MakeTransaction(int value);

    Handle<RichText> UICollectibleText;
    Handle<Animator> TextAnimator;

private:
    static void LandBonuses();
    void ShowCount();

    int _collectibleCount = 0;
    int _startCollectible = 0;
    // Banked in this attempt: later arrivals are banked as they come.
    bool _banked = false;
    // The "Grow" trigger of TextAnimator's controller, looked up on first use.
    int _growId = -1;
    bool _growResolved = false;
};

}  // namespace holdout
