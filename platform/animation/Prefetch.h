#pragma once

// Asks the processor to fetch memory that a pass will read a little later, so that the pass over many
// animators does not wait for each one's scattered data in turn. A prefetch never faults and changes
// nothing, whatever the address.

#include <cstddef>
#include <cstdint>

namespace holdout {

// Every cache line of `size` bytes from `data`.
inline void PrefetchLines(const void* data, std::size_t size) {
    constexpr std::uintptr_t line = 64;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    for (std::uintptr_t at = begin & ~(line - 1); at < begin + size; at += line)
        __builtin_prefetch(reinterpret_cast<const void*>(at));
}

}  // namespace holdout
