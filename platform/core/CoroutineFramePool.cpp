/*
 * Keeps a stack of free blocks for each size class and goes to the heap when the stack is empty or
 * the frame is too large. Free works out the class again from the size, so it must be given the
 * same size as Allocate was.
 */
#include "platform/core/CoroutineFramePool.h"

#include <array>
#include <new>
#include <vector>

namespace holdout {

namespace {
constexpr std::size_t ClassSize = 64;
constexpr std::size_t ClassCount = 32;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif

// Frames given back, by size class: class i holds frames of (i + 1) x 64 bytes.
std::array<std::vector<void*>, ClassCount>& FreeFrames() {
    static std::array<std::vector<void*>, ClassCount> frames;
    return frames;
}

std::size_t ClassOf(std::size_t size) {
    // Rounds up: 64 bytes give class 0, 65 give class 1 and 2048 give class 31. A size of 0 wraps
    // to a huge class and so bypasses the pool.
    return (size + ClassSize - 1) / ClassSize - 1;
}
}  // namespace

void* CoroutineFramePool::Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (!Pooled || sizeClass >= ClassCount) return ::operator new(size);
    std::vector<void*>& frames = FreeFrames()[sizeClass];
    // Takes the full size of the class, since a later frame may need it: a request for 70 bytes
    // gets 128.
    if (frames.empty()) return ::operator new((sizeClass + 1) * ClassSize);
    void* frame = frames.back();
    frames.pop_back();
    return frame;
}

void CoroutineFramePool::Free(void* frame, std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (!Pooled || sizeClass >= ClassCount) {
        ::operator delete(frame);
        return;
    }
    FreeFrames()[sizeClass].push_back(frame);
}

}  // namespace holdout
