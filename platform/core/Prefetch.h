#pragma once

// Asks the processor to fetch memory that a pass will use a little later, so that a pass over many
// scattered things does not wait for each one's data in turn. A prefetch never faults and changes
// nothing, whatever the address.

#include <cstddef>
#include <cstdint>

namespace holdout {

namespace prefetch_detail {
// Every cache line of `size` bytes from `data`; `Write` 1 for memory about to be written (or freed).
template <int Write>
inline void Lines(const void* data, std::size_t size) {
    constexpr std::uintptr_t line = 64;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    for (std::uintptr_t at = begin & ~(line - 1); at < begin + size; at += line)
        __builtin_prefetch(reinterpret_cast<const void*>(at), Write);
}
}  // namespace prefetch_detail

// Every cache line of `size` bytes from `data`, to be read.
inline void PrefetchLines(const void* data, std::size_t size) {
    prefetch_detail::Lines<0>(data, size);
}

// Every cache line of `size` bytes from `data`, to be written.
inline void PrefetchLinesForWrite(const void* data, std::size_t size) {
    prefetch_detail::Lines<1>(data, size);
}

}  // namespace holdout
