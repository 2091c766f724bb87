/*
 * Brings up SDL, the window, its OpenGL context, the renderer and the services one after the
 * other, and takes them down in an order that respects who needs whom. Events gathered before a
 * step change the layout or set flags such as _closed, _focused and _screenshotKey, which the
 * pause loop, the return value and the drawing after the step then act on. Relayout keeps the
 * letterbox and drawable size that rendering and presenting share. Creation can stop halfway, so
 * the destructor tests what exists before releasing it.
 */
#include "app/backend/GameWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <fmt/format.h>
#include <cstring>
#include <filesystem>

#include "app/backend/GlDrivers.h"
#include "app/backend/PngFile.h"
#include "app/backend/SdlInput.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace holdout {

namespace {
constexpr unsigned long long FramesPerSecond = 60;
}

// Only stores its arguments; all the work that can fail is in Create, which can report a problem.
GameWindow::GameWindow(const Options& options, World& world) : _options(options), _world(world) {}

std::unique_ptr<GameWindow> GameWindow::Open(const Options& options, World& world, std::string& problem) {
    std::unique_ptr<GameWindow> window(new GameWindow(options, world));
    // On failure the unique_ptr destroys the half-built window, and the destructor releases
    // whatever Create had reached.
    if (!window->Create(problem)) return nullptr;
    return window;
}

bool GameWindow::Create(std::string& problem) {
    GlDrivers::KeepLoaded();
    // The runner's own handlers end the run through the game's quit notice.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        problem = std::string("no display: ") + SDL_GetError();
        SDL_Quit();
        return false;
    }
    // With no X or Wayland display SDL falls back to its offscreen driver, whose window nobody sees;
    // only a run that asks for it by name (tests, benchmarks) gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    // The hint also reflects the SDL_VIDEODRIVER environment variable, which is how a run can ask
    // for the offscreen driver by name.
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (offscreen && !(requested && SDL_strcasecmp(requested, "offscreen") == 0)) {
        problem = "no display (DISPLAY and WAYLAND_DISPLAY are unset or unreachable)";
        SDL_Quit();
        return false;
    }
    // Trouble with the settings file is only logged; the window opens with whatever Load returned.
    std::string settingsProblem;
    _settings = WindowSettings::Load(_options.settingsFile, settingsProblem);
    if (!settingsProblem.empty()) Log::Warning("settings: {}", settingsProblem);

    int width = _settings.windowWidth;
    int height = _settings.windowHeight;
    // Without a usable stored size the window takes 85% of the desktop's usable height, at least
    // 320, and the width follows from the aspect ratio. A height of 1024 gives 1024 * 85 / 100 =
    // 870; multiplying first keeps the integer division from losing the fraction.
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{0, 0, 1280, 1024};
        SDL_GetDisplayUsableBounds(0, &usable);
        height = std::max(320, usable.h * 85 / 100);
        width = height * Letterbox::AspectWidth / Letterbox::AspectHeight;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window =
        SDL_CreateWindow("Holdout", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!_window) {
        problem = std::string("cannot open a window: ") + SDL_GetError();
        SDL_Quit();
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        problem = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(_window);
        // Cleared so that the destructor neither saves settings from nor destroys a window that is
        // already gone.
        _window = nullptr;
        SDL_Quit();
        return false;
    }
    // SDL returns 0 when the driver accepts the swap interval. Otherwise _vsync stays false and
    // EndFrame does the waiting itself.
    _vsync = SDL_GL_SetSwapInterval(1) == 0;
    // Nobody watches the offscreen driver: its runs go as fast as they draw.
    _paced = !offscreen;
    _placeholders.Register();
    _renderer = std::make_unique<GlRenderer>(_placeholders);
    // Nothing is torn down here: the window and context are still set, so the destructor releases
    // them.
    if (!_renderer->Init(problem)) return false;
    Log::Info("window: {}x{} on {} ({}), {}", width, height, driver ? driver : "?",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), _vsync ? "vsync" : "paced at 60 Hz");

    // Sound is optional: a failure does not stop the window from opening, and the error text is
    // cleared so that a later SDL_GetError does not pick it up.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) SDL_ClearError();
    _audio = std::make_unique<SdlAudioDevice>(_settings.volume);
    _device = std::make_unique<WindowDevice>(
        _haptics, PngFile::ScreenshotDir(_options.saveDir),
        [this](const std::string& file, int scale) { return Capture(file, scale); });
    // Starts from the services in force and replaces three of them, so the save store and
    // analytics installed by the runner stay in place.
    _previousServices = Services::Current();
    Services::Set services = _previousServices;
    services.audio = _audio.get();
    services.haptics = &_haptics;
    services.device = _device.get();
    Services::Install(services);
    // Tells the destructor that there is a set to put back. Without it, a window that failed
    // earlier would install its still empty _previousServices over the runner's.
    _servicesInstalled = true;
    _input = _world.GetSystem<Input>();
    if (_options.liveInput && _input) {
        auto input = std::make_unique<SdlInput>();
        // The input system owns the source from here on; this plain pointer is kept for passing on
        // events and is valid only while that source stays installed.
        _sdlInput = input.get();
        _input->SetSource(std::move(input));
    }
    // Comes after the input source is set, because only with _sdlInput present does the layout
    // also set the game's screen size.
    Relayout();
    return true;
}

// The settings are read from the window while it still exists. The earlier services go back before
// the audio device they replace is destroyed, and the renderer goes before the context that its
// OpenGL objects live in.
GameWindow::~GameWindow() {
    if (_window) {
        const Uint32 flags = SDL_GetWindowFlags(_window);
        _settings.fullscreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        // A run that ends in fullscreen keeps the windowed size it loaded, so the desktop's size
        // is not stored as the window's.
        if (!_settings.fullscreen)
            SDL_GetWindowSize(_window, &_settings.windowWidth, &_settings.windowHeight);
        std::string problem;
        if (!_settings.Save(_options.settingsFile, problem)) Log::Warning("settings: {}", problem);
    }
    if (_servicesInstalled) Services::Install(_previousServices);
    _audio.reset();
    if (_sdlInput && _input) _input->SetSource(nullptr);
    _renderer.reset();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_Quit();
}

// The two sizes differ on a high-DPI display: a 1280x720 window at scale 2 has a 2560x1440
// drawable. The letterbox is given both, and the drawable size is kept for Present.
void GameWindow::Relayout() {
    int width = 0, height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
    _letterbox = Letterbox(width, height, _drawableWidth, _drawableHeight);
    // Live input works in the window's pixels. An input script's points are the headless screen's,
    // so while one plays the game screen keeps that size and the picture is scaled into the window.
    if (_sdlInput) {
        Screen::SetSize(_letterbox.Width(), _letterbox.Height());
        _sdlInput->SetLetterbox(_letterbox);
    }
}

void GameWindow::ToggleFullscreen() {
    // Asks the window itself instead of keeping a flag, so the toggle starts from the state
    // actually in force.
    const bool fullscreen = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    Relayout();
}

// Empties the event queue, then may block while the game is paused. Returning false makes the
// runner leave its loop before the next step.
bool GameWindow::BeginFrame() {
    SDL_Event event;
    auto handle = [this](const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                _closed = true;
                break;
            case SDL_WINDOWEVENT:
                // Sent for resizes by the user and by the program alike, so one case covers both.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Relayout();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _focused = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _focused = true;
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) _closed = true;
                break;
            case SDL_KEYDOWN:
                // Key repeats are left out so that holding the key toggles once. The return keeps
                // the shortcut from reaching the game, unlike events that leave the switch by
                // break.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN &&
                                                                       (e.key.keysym.mod & KMOD_ALT) != 0))) {
                    ToggleFullscreen();
                    return;
                }
                // Only noted here; EndFrame takes the picture once the coming frame is drawn.
                if (!e.key.repeat && e.key.keysym.sym == SDLK_F12) {
                    _screenshotKey = true;
                    return;
                }
                break;
            default:
                break;
        }
        if (_sdlInput) _sdlInput->HandleEvent(e);
    };
    while (SDL_PollEvent(&event)) handle(event);
    const bool pauses = _settings.pauseOnFocusLoss && !_options.frameLimited;
    auto stopping = [this] { return _options.stopRequested && *_options.stopRequested; };
    // No step runs while this loop waits, so game time stands still. The signal handler only sets
    // a flag and sends no SDL event, hence the 100 ms timeout, after which the flag is looked at
    // again. A stop request leaves the loop but still returns true: the runner does one more step
    // and then ends through its own loop condition.
    while (pauses && !_focused && !_closed && !stopping()) {
        if (SDL_WaitEventTimeout(&event, 100)) handle(event);
    }
    return !_closed;
}

// Serves the listed screenshots, the screenshot key and the device's callback. The pixel buffer is
// a member so that its memory can be reused, and a failed write is logged and reported as false
// without ending the run.
bool GameWindow::Capture(const std::string& file, int scale) {
    int width = 0, height = 0;
    _renderer->ReadPixels(_pixels, width, height);
    std::string problem;
    if (!PngFile::Write(file, _pixels, width, height, scale, problem)) {
        Log::Warning("screenshot: {}", problem);
        return false;
    }
    Log::Info("screenshot: {}", file);
    return true;
}

void GameWindow::FinishDrawing() const {
    glFinish();
}

void GameWindow::EndFrame() {
    // SDL is called only when the wanted state differs from the one in force. _cursorLocked
    // becomes true only if the lock was both wanted and granted; a refusal is passed on to the
    // input.
    if (_input && _input->IsCursorLocked() != _cursorLocked) {
        const bool wanted = _input->IsCursorLocked();
        _cursorLocked = SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE) == 0 && wanted;
        if (wanted && !_cursorLocked) _input->RefuseCursorLock();
    }
    // Fetched anew each frame, so the rumble follows the input's current controller; it is null
    // when the window does not feed the game.
    _haptics.SetController(_sdlInput ? _sdlInput->Controller() : nullptr);
    _haptics.Update(SDL_GetTicks64());

    _renderer->Render(_world, _letterbox.Width(), _letterbox.Height());
    const auto frame = static_cast<long long>(_world.GetTime().frameCount);
    // Relies on the list being in frame order. With entries for frames 10, 10 and 20, frame 10
    // saves both of its files and stops at 20. Entries for frames already past are skipped, so
    // they can't hold up later ones.
    while (_nextScreenshot < _options.screenshots.size() &&
           _options.screenshots[_nextScreenshot].first <= frame) {
        if (_options.screenshots[_nextScreenshot].first == frame)
            Capture(_options.screenshots[_nextScreenshot].second, 1);
        ++_nextScreenshot;
    }
    if (_screenshotKey) {
        _screenshotKey = false;
        Capture(
            (std::filesystem::path(PngFile::ScreenshotDir(_options.saveDir)) / fmt::format("{}.png", frame))
                .string(),
            1);
    }
    // Follows the captures, which read back the picture at the game's size before it is fitted
    // into the window.
    _renderer->Present(_letterbox, _drawableWidth, _drawableHeight);
    SDL_GL_SwapWindow(_window);
    if (_paced && !_vsync) {
        // Kept in the performance counter's ticks, so that whole-millisecond sleeps still average
        // 60 frames a second.
        const unsigned long long frequency = SDL_GetPerformanceFrequency();
        const unsigned long long now = SDL_GetPerformanceCounter();
        // The delay is rounded down to whole milliseconds: 10.7 ms left sleeps for 10.
        if (_nextFrameDue > now) SDL_Delay(static_cast<Uint32>((_nextFrameDue - now) * 1000 / frequency));
        // Counting from the due time keeps the sleep's rounding from adding up. A late frame
        // counts from now instead, so a long stall is not followed by a burst of unpaced frames;
        // the first frame, due at 0, does not wait.
        _nextFrameDue = std::max(now, _nextFrameDue) + frequency / FramesPerSecond;
    }
}

}  // namespace holdout
