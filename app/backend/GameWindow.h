#pragma once

// The windowed front end of one run: the SDL window with its OpenGL 3.3 core context, the renderer,
// the SDL input, sound and rumble, the screenshots and the frame pacing. The runner drives it around
// each World::Step:
//
//     BeginFrame   events: input, resizes (with live input the game screen becomes the letterbox),
//                  F11 / Alt+Enter fullscreen, F12 screenshot, focus (a lost focus pauses, when the
//                  settings say so), close;
//     (Step)
//     EndFrame     cursor lock, rumble steps, drawing, screenshots read back before the swap (F12's
//                  named by the frame count, in the screenshot folder), swap with vsync or a 60 Hz pace.
//
// While the window is open it installs its audio device, haptics package and device (Services) and its
// input source; closing it puts the ones before back. Opening it adds the placeholder meshes to the
// engine's meshes, so open it before the first scene loads.

#include <csignal>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/backend/GlRenderer.h"
#include "app/backend/Letterbox.h"
#include "app/backend/PlaceholderMeshes.h"
#include "app/backend/RumbleHaptics.h"
#include "app/backend/SdlAudioDevice.h"
#include "app/backend/WindowDevice.h"
#include "app/backend/WindowSettings.h"
#include "platform/core/Services.h"

struct SDL_Window;

namespace holdout {

class Input;
class SdlInput;
class World;

class GameWindow {
public:
    struct Options {
        std::string saveDir;
        std::string settingsFile;
        // Frames to capture: (frame count, PNG file).
        std::vector<std::pair<long long, std::string>> screenshots;
        // A run with a frame limit never pauses.
        bool frameLimited = false;
        // Feed the game from the window (off while an input script plays).
        bool liveInput = true;
        // Set by the runner's signal handlers; a paused window wakes for it.
        const volatile std::sig_atomic_t* stopRequested = nullptr;
    };

    // Opens the window; nullptr with `problem` set when there is no display or no OpenGL 3.3.
    static std::unique_ptr<GameWindow> Open(const Options& options, World& world, std::string& problem);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False once the window was closed.
    bool BeginFrame();
    void EndFrame();

    // Waits until the GPU has drawn everything asked of it (for timing frames).
    void FinishDrawing() const;

private:
    GameWindow(const Options& options, World& world);
    bool Create(std::string& problem);
    void Relayout();
    void ToggleFullscreen();
    bool Capture(const std::string& file, int scale);

    Options _options;
    World& _world;
    Input* _input = nullptr;
    WindowSettings _settings;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _vsync = false;
    bool _paced = true;
    bool _focused = true;
    bool _closed = false;
    bool _cursorLocked = false;
    Letterbox _letterbox;
    int _drawableWidth = 0;
    int _drawableHeight = 0;
    PlaceholderMeshes _placeholders;
    std::unique_ptr<GlRenderer> _renderer;
    std::unique_ptr<SdlAudioDevice> _audio;
    RumbleHaptics _haptics;
    std::unique_ptr<WindowDevice> _device;
    Services::Set _previousServices;
    bool _servicesInstalled = false;
    SdlInput* _sdlInput = nullptr;
    std::size_t _nextScreenshot = 0;
    // The screenshot key was pressed: the frame is saved once drawn.
    bool _screenshotKey = false;
    std::vector<unsigned char> _pixels;
    unsigned long long _nextFrameDue = 0;
};

}  // namespace holdout
