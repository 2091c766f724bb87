#pragma once

// The six interface sounds and the sound switch ("Sound" in the store: any value but 0 is on). Every
// sound plays only while the switch is on; the switch governs these sounds and no others.

#include "game/flow/SingletonBaseClass.h"
#include "platform/core/Handle.h"

namespace holdout {

class AudioSource;
class Registry;

class SoundManager : public SingletonBaseClass<SoundManager> {
public:
    // Past this share of its clip, PlayRepeat may start the repeated sound again.
    static constexpr float RepeatAfterProgress = 0.7f;

    static void Register(Registry& registry);

    void OnFirstFrame() override;

    // For a sound asked for many times in a row: starts it when it has not started yet or more than 70 %
    // of its clip has been heard, and otherwise lets it play on.
    void PlayRepeat();
    // These play their sound from the start, restarting it if it is playing.
    void PlaySuccess();
    void PlayFail();
    void PlayCollect();
    void PlayFireCracker();
    // Plays the pop sound unless it is playing already.
    void PlayPop();
    // Flips the stored switch between 0 and 1 and shows its icon.
    void SwitchSound();
    // Whether the stored switch lets sounds play; the guns' sounds ask it too.
    static bool IsSoundOn();

    Handle<AudioSource> SoundRepeat;
    Handle<AudioSource> Success;
    Handle<AudioSource> Fail;
    Handle<AudioSource> Collect;
    Handle<AudioSource> FireCracker;
    Handle<AudioSource> Pop;
    Handle<SceneObject> SoundOnIcon;
    Handle<SceneObject> SoundOffIcon;

private:
    void ShowSwitch();
    void PlayFromStart(const Handle<AudioSource>& source);
};

}  // namespace holdout
