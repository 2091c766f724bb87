#pragma once

// The player's settings and progress, kept in the store in use (PersistentStore::Current()). Every call is
// one read or one write of the store: nothing is cached, checked or clamped, so what is saved is read
// back as it was, negative numbers included.
//
//   "Level"         the level to play next      default 1
//   "Collectibles"  collectibles gathered       default 0
//   "Sound"         sound on (1) or off (0)     default 1
//   "Vibe"          vibration on or off         default 1
//   <upgrade key>   an upgrade's level          default 1 (the key is used exactly as given)

#include <string_view>

namespace holdout {

class PlayerPrefsManager {
public:
    PlayerPrefsManager() = delete;

    static void SaveLevel(int level);
    static int GetLevel();

    static void SetCollectibles(int collectibles);
    static int GetCollectibles();

    static void SetSound(int sound);
    static int GetSound();

    static void SetVibe(int vibe);
    static int GetVibe();

    static void SetPowerupLevel(std::string_view key, int level);
    static int GetPowerupLevel(std::string_view key);

    // Forgets the level reached.
    static void EraseLevels();
    // Forgets the collectibles gathered.
    static void EraseCollectibles();
    // Forgets the progress (level, then collectibles); the switches and upgrade levels stay.
    static void EraseAll();
};

}  // namespace holdout
