/*
 * Plays interface sounds through level-wired audio sources, asking the stored switch before each
 * one, so a change takes effect at the next request. Four sounds share PlayFromStart, while the
 * repeated sound and the pop have start rules of their own. SwitchSound stores the new value first
 * and then redraws both icons from it.
 */
#include "game/economy/SoundManager.h"

#include "game/flow/PlayerPrefsManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"

namespace holdout {

void SoundManager::Register(Registry& registry) {
    registry.Add<SoundManager>("SoundManager")
        .Field<&SoundManager::SoundRepeat>("SoundRepeat")
        .Field<&SoundManager::Success>("Success")
        .Field<&SoundManager::Fail>("Fail")
        .Field<&SoundManager::Collect>("Collect")
        .Field<&SoundManager::FireCracker>("FireCracker")
        .Field<&SoundManager::Pop>("Pop")
        .Field<&SoundManager::SoundOnIcon>("SoundOnIcon")
        .Field<&SoundManager::SoundOffIcon>("SoundOffIcon")
        .Listener<&SoundManager::PlayRepeat>("PlayRepeat")
        .Listener<&SoundManager::PlaySuccess>("PlaySuccess")
        .Listener<&SoundManager::PlayFail>("PlayFail")
        .Listener<&SoundManager::PlayCollect>("PlayCollect")
        .Listener<&SoundManager::PlayFireCracker>("PlayFireCracker")
        .Listener<&SoundManager::PlayPop>("PlayPop")
        .Listener<&SoundManager::SwitchSound>("SwitchSound");
}

void SoundManager::OnFirstFrame() {
    ShowSwitch();
}

void SoundManager::PlayRepeat() {
    if (!IsSoundOn()) return;
    AudioSource* source = SoundRepeat.Get();
    // The clip is needed for its length, which the next step divides by.
    if (!source || !source->GetClip()) return;
    const float progress = source->GetPlaybackTime() / source->GetClip()->Length();
    // In a 2 second clip, a request at 1.0 s gives 0.5 and is ignored, while one at 1.5 s gives
    // 0.75 and starts the sound again. A position of exactly 0 counts as not started.
    if (progress == 0.0f || progress > RepeatAfterProgress) source->Play();
}

void SoundManager::PlaySuccess() {
    PlayFromStart(Success);
}

void SoundManager::PlayFail() {
    PlayFromStart(Fail);
}

void SoundManager::PlayCollect() {
    PlayFromStart(Collect);
}

void SoundManager::PlayFireCracker() {
    PlayFromStart(FireCracker);
}

void SoundManager::PlayPop() {
    if (!IsSoundOn()) return;
    AudioSource* source = Pop.Get();
    // A request made during the pop is dropped, not queued.
    if (source && !source->IsPlaying()) source->Play();
}

void SoundManager::SwitchSound() {
    // Any stored value but 0 counts as on, so a stored 5 flips to 0, and the next flip gives 1.
    PlayerPrefsManager::SetSound(PlayerPrefsManager::GetSound() == 0 ? 1 : 0);
    ShowSwitch();
}

bool SoundManager::IsSoundOn() {
    return PlayerPrefsManager::GetSound() != 0;
}

void SoundManager::ShowSwitch() {
    // One reading drives both icons, so they are given opposite states.
    const bool on = IsSoundOn();
    if (SceneObject* icon = SoundOnIcon.Get()) icon->SetActive(on);
    if (SceneObject* icon = SoundOffIcon.Get()) icon->SetActive(!on);
}

void SoundManager::PlayFromStart(const Handle<AudioSource>& source) {
    if (!IsSoundOn()) return;
    if (AudioSource* playing = source.Get()) playing->Play();
}

}  // namespace holdout
