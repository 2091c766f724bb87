#pragma once

// Switches the game's screens on and off at the moments GameManager and the level loader report, writes
// the level label, decides the two optional buttons and banks the currency when a level is won. It lives
// with the shared managers, so the screens it refers to must live there too. The screens' buttons call
// GameManager directly (bound in level data); this class reads no input.
//
// Level data (all object references but UILevelText, a RichText):
//   "ScreenGame", "ScreenWin", "ScreenFail", "ScreenCTA"   the in-game, win, fail and call-to-action screens
//   "UILevelText"         the level label; its object is switched with the screens
//   "UICollectibles"      the currency counter group
//   "SkipButton"          the fail screen's skip button
//   "WinTryAgainButton"   the win screen's try-again button
// A reference left out is skipped.

#include "game/flow/SingletonBaseClass.h"
#include "platform/core/Handle.h"

namespace holdout {

class Registry;
class RichText;
class SceneObject;

class UIManager : public SingletonBaseClass<UIManager> {
public:
    static void Register(Registry& registry);

    // Call-to-action screen shown; the in-game, win and fail screens, the label and the counter hidden.
    void ResetUI();
    // Shows the in-game screen, the label ("Level 07") and the counter, and reloads the counter.
    void InitLevel(int level);
    // Hides the call-to-action screen.
    void StartLevel();
    // Shows the win screen and banks the currency of the attempt.
    void Win(bool displayTryAgainButton);
    // Shows the fail screen; nothing is saved.
    void Fail(bool displaySkipButton);

    Handle<SceneObject> ScreenGame;
    Handle<SceneObject> ScreenWin;
    Handle<SceneObject> ScreenFail;
    Handle<SceneObject> ScreenCTA;
    Handle<RichText> UILevelText;
    Handle<SceneObject> UICollectibles;
    Handle<SceneObject> SkipButton;
    Handle<SceneObject> WinTryAgainButton;

private:
    void ShowLevelText(bool shown) const;
};

}  // namespace holdout
