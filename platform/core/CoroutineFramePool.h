#pragma once

// Memory for the frames of timed sequences (coroutines), kept for reuse: a sequence started on the
// per-frame path (a gun's shot, every tenth of a second) then takes a frame that an earlier sequence of
// the same size class gave back, and allocates nothing. Frames are grouped in 64-byte classes up to
// 2 KiB; larger ones come from the heap as usual. Main thread only, like everything that starts
// sequences. Sanitizer builds give every frame back to the heap, so a frame used after its sequence
// ended is still reported.

#include <cstddef>

namespace holdout {

class CoroutineFramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size);
};

}  // namespace holdout
