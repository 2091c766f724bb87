#pragma once

// The input of the windowed game, fed with SDL events between frames and read by the Input system at
// the start of each frame.
//
//   finger (pointer button 0)   the left mouse button, or the first finger on a touch screen, or a game
//                               controller's right trigger held; a right stick moves it as a drag
//   pointer button 1            the right mouse button
//   position                    in game screen pixels (see Letterbox); a press in a black bar is ignored
//   motion ("Mouse X"/"Mouse Y") the mouse's relative motion, so it keeps coming with the cursor locked
//   keys                        the keys the game reads (Key), by their place on the keyboard
//
// Each button and key changes at most once per frame: a press and release between two frames are seen
// one frame after the other, never lost. Queued changes wait in a fixed ring; nothing allocates.

#include <SDL_events.h>

#include <array>
#include <glm/vec2.hpp>

#include "app/backend/Letterbox.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputState.h"

struct _SDL_GameController;

namespace holdout {

class SdlInput final : public InputSource {
public:
    // Screen pixels per frame of the right stick fully over.
    static constexpr float StickPixelsPerFrame = 14.0f;

    SdlInput() = default;
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void SetLetterbox(const Letterbox& letterbox) { _letterbox = letterbox; }
    void HandleEvent(const SDL_Event& event);
    void Poll(World& world, InputState& state) override;

    // The game controller in use, or nullptr.
    _SDL_GameController* Controller() const { return _controller; }

private:
    // One queued change of a pointer button or key.
    struct Change {
        enum class Kind : unsigned char { Pointer, Key } kind = Kind::Pointer;
        int index = 0;
        bool held = false;
        glm::vec2 position{0.0f};
    };
    static constexpr int QueueSize = 64;

    void Push(const Change& change);
    void PointerButton(int button, bool held, glm::vec2 windowPoint);
    void ControllerAdded(int deviceIndex);
    void ControllerRemoved(int instanceId);

    Letterbox _letterbox;
    std::array<Change, QueueSize> _queue{};
    int _head = 0;
    int _count = 0;
    // What the queue will have made of the state once drained: a release is only queued for a button
    // whose press was, and a press in a bar not at all.
    std::array<bool, InputState::PointerButtonCount> _pointerWillHold{};
    glm::vec2 _position{0.0f};
    glm::vec2 _motion{0.0f};
    SDL_FingerID _finger = 0;
    bool _fingerDown = false;
    _SDL_GameController* _controller = nullptr;
    int _controllerId = -1;
    glm::vec2 _stick{0.0f};
    bool _triggerHeld = false;
};

}  // namespace holdout
