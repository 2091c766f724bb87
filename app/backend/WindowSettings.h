#pragma once

// The player's settings of the windowed game that are not game data, kept in
// $XDG_CONFIG_HOME/holdout/settings.json (else ~/.config/holdout/settings.json):
//
//     {"window_width": 540, "window_height": 960, "fullscreen": false, "volume": 1.0,
//      "pause_on_focus_loss": true}
//
// Every key may be left out (its default is used). A file that cannot be read as such is reported,
// kept beside the new one as settings.json.damaged, and replaced by the defaults.

#include <string>

namespace holdout {

struct WindowSettings {
    // 0: about 85% of the display's height, 9:16.
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
    // Master volume, 0 to 1.
    float volume = 1.0f;
    bool pauseOnFocusLoss = true;

    friend bool operator==(const WindowSettings&, const WindowSettings&) = default;

    // The settings file's path.
    static std::string DefaultFile();
    // Reads `file`; a missing file gives the defaults quietly. A damaged one gives the defaults,
    // sets `problem` to what was wrong (naming the file) and is moved aside.
    static WindowSettings Load(const std::string& file, std::string& problem);
    // Writes the settings (and the folders above the file); false with `problem` set on failure.
    bool Save(const std::string& file, std::string& problem) const;
};

}  // namespace holdout
