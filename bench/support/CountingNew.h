#pragma once

// A counting global allocator for benchmarks that hold a path to "no allocation": every operator new
// (plain, array, nothrow) adds one to AllocationCount(). Include this header in exactly one source file
// of a benchmark program, since it replaces the program's operator new and delete.
//
// The replacements are kept out of line: inlined into one function with their matching delete, the
// compiler takes the malloc and free behind them for a mismatched pair.

#include <atomic>
#include <cstdlib>
#include <new>

namespace holdout::bench {

inline std::atomic<long long>& AllocationCount() {
    static std::atomic<long long> count{0};
    return count;
}

[[gnu::noinline]] inline void* CountedAllocate(std::size_t size) {
    AllocationCount().fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace holdout::bench

[[gnu::noinline]] void* operator new(std::size_t size) {
    if (void* memory = holdout::bench::CountedAllocate(size)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    if (void* memory = holdout::bench::CountedAllocate(size)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return holdout::bench::CountedAllocate(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return holdout::bench::CountedAllocate(size);
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
