#pragma once

// The player's settings and progress, kept in the store in use (PersistentStore::Current()). Every call is
// one read or one write of the store; nothing is cached.
//
//   "Level"         the level to play next      default 1
//   "Collectibles"  collectibles gathered       default 0
//   "Sound"         sound on (1) or off (0)     default 1
//   "Vibe"          vibration on or off         default 1
//   <upgrade key>   an upgrade's level          default 1 (the key is used exactly as given)
//
// Values are read back as they were saved, negative numbers included, except the level: a saved level
// outside 1 .. MaxLevel (only from a damaged or edited save) reads as the nearest of the two, is logged
// once, and stays in the store until the game saves a level again. A value that the store cannot read
// as a 32-bit integer reads as absent (the store reports it).

#include <limits>
#include <string_view>

namespace holdout {

class PlayerPrefsManager {
public:
    PlayerPrefsManager() = delete;

    // The highest level that can still be advanced by one.
    static constexpr int MaxLevel = std::numeric_limits<int>::max() - 1;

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
