/*
 * Applies each step of an attempt to the screens by switching only the objects that step concerns.
 * InitLevel and StartLevel do not hide the win and fail screens, so ResetUI has to run between an
 * outcome and the next level. The in-game screen stays on under an outcome until that reset.
 */
#include "game/flow/UIManager.h"

#include "game/economy/CollectiblesManager.h"
#include "game/flow/ZeroPadded.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RichText.h"

namespace holdout {

namespace {
void Show(const Handle<SceneObject>& object, bool shown) {
    if (SceneObject* target = object.Get()) target->SetActive(shown);
}
}  // namespace

void UIManager::Register(Registry& registry) {
    registry.Add<UIManager>("UIManager")
        .Field<&UIManager::ScreenGame>("ScreenGame")
        .Field<&UIManager::ScreenWin>("ScreenWin")
        .Field<&UIManager::ScreenFail>("ScreenFail")
        .Field<&UIManager::ScreenCTA>("ScreenCTA")
        .Field<&UIManager::UILevelText>("UILevelText")
        .Field<&UIManager::UICollectibles>("UICollectibles")
        .Field<&UIManager::SkipButton>("SkipButton")
        .Field<&UIManager::WinTryAgainButton>("WinTryAgainButton");
}

void UIManager::ShowLevelText(bool shown) const {
    // The handle points at the text component, so the switch goes to the object that carries it.
    if (RichText* label = UILevelText.Get()) label->Object().SetActive(shown);
}

void UIManager::ResetUI() {
    Show(ScreenGame, false);
    Show(ScreenWin, false);
    Show(ScreenFail, false);
    ShowLevelText(false);
    Show(ScreenCTA, true);
    Show(UICollectibles, false);
}

void UIManager::InitLevel(int level) {
    ShowLevelText(true);
    Show(ScreenGame, true);
    // Level 7 reads "Level 07" and level 123 reads "Level 123".
    if (RichText* label = UILevelText.Get()) label->SetText("Level " + ZeroPadded(level, 2));
    Show(UICollectibles, true);
    if (CollectiblesManager* collectibles = CollectiblesManager::Instance()) collectibles->Init();
}

void UIManager::StartLevel() {
    Show(ScreenCTA, false);
}

void UIManager::Win(bool displayTryAgainButton) {
    Show(ScreenWin, true);
    // Banking needs only a live CollectiblesManager; it happens even if no win screen is set.
    if (CollectiblesManager* collectibles = CollectiblesManager::Instance()) collectibles->SaveCollectibles();
    Show(WinTryAgainButton, displayTryAgainButton);
}

void UIManager::Fail(bool displaySkipButton) {
    Show(ScreenFail, true);
    // Written on every fail, also when false: ResetUI does not touch this button, so it would
    // otherwise keep the last attempt's setting. The try-again button in Win follows the same
    // rule.
    Show(SkipButton, displaySkipButton);
}

}  // namespace holdout
