/*
 * Maps each setting to one integer entry of the store. The getters and setters go through Read and
 * Write, which ask for PersistentStore::Current() on each call, so a change of store takes effect
 * at the next call. Only GetLevel checks the range of what it reads.
 */
#include "game/flow/PlayerPrefsManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/store/PersistentStore.h"

namespace holdout {

namespace {
constexpr std::string_view LevelKey = "Level";
constexpr std::string_view CollectiblesKey = "Collectibles";
constexpr std::string_view SoundKey = "Sound";
constexpr std::string_view VibeKey = "Vibe";

// The fallback stands in only for an absent value: a saved 0, such as sound switched off, comes
// back as 0 and not as the default 1.
int Read(std::string_view key, int fallback) {
    return PersistentStore::Current().Get(key).value_or(fallback);
}

void Write(std::string_view key, int value) {
    PersistentStore::Current().Set(key, value);
}
}  // namespace

void PlayerPrefsManager::SaveLevel(int level) {
    Write(LevelKey, level);
}

int PlayerPrefsManager::GetLevel() {
    const int level = Read(LevelKey, 1);
    // A saved 0 or -5 reads as 1, and 2147483647 reads as 2147483646, so callers can add 1 without
    // overflow.
    const int valid = std::clamp(level, 1, MaxLevel);
    if (valid != level) {
        PersistentStore::Current().ReportBadValue(
            LevelKey,
            fmt::format("is {}, outside the levels 1 to {}; it reads as {} until the game writes it again",
                        level, MaxLevel, valid));
    }
    return valid;
}

void PlayerPrefsManager::SetCollectibles(int collectibles) {
    Write(CollectiblesKey, collectibles);
}

int PlayerPrefsManager::GetCollectibles() {
    return Read(CollectiblesKey, 0);
}

void PlayerPrefsManager::SetSound(int sound) {
    Write(SoundKey, sound);
}

int PlayerPrefsManager::GetSound() {
    return Read(SoundKey, 1);
}

void PlayerPrefsManager::SetVibe(int vibe) {
    Write(VibeKey, vibe);
}

int PlayerPrefsManager::GetVibe() {
    return Read(VibeKey, 1);
}

// The key shares the store with the fixed names above, so an upgrade keyed "Level" would overwrite
// the saved level.
void PlayerPrefsManager::SetPowerupLevel(std::string_view key, int level) {
    Write(key, level);
}

int PlayerPrefsManager::GetPowerupLevel(std::string_view key) {
    return Read(key, 1);
}

void PlayerPrefsManager::EraseLevels() {
    PersistentStore::Current().Erase(LevelKey);
}

void PlayerPrefsManager::EraseCollectibles() {
    PersistentStore::Current().Erase(CollectiblesKey);
}

void PlayerPrefsManager::EraseAll() {
    EraseLevels();
    EraseCollectibles();
}

}  // namespace holdout
