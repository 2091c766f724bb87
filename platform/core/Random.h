#pragma once

// The world's one shared random generator (PCG32), seeded with an int.
//
// Draw rules:
//   Range(float a, float b)  a value in [a, b], both ends included (also when a > b: then in [b, a]).
//   Range(int a, int b)      a value in [a, b): b is excluded, and a = b gives a. A reversed range keeps
//                            the same rule, "a included, b excluded": Range(5, 2) gives 5, 4 or 3.

#include <cstdint>

namespace holdout {

class Random {
public:
    explicit Random(int seed = 0) { Seed(seed); }

    void Seed(int seed);
    std::uint32_t NextUint();
    // In [0, 1], both ends included.
    float Value();
    float Range(float a, float b);
    int Range(int a, int b);

private:
    // Uniform in [0, bound), bound > 0.
    std::uint32_t Below(std::uint32_t bound);

    std::uint64_t _state = 0;
    std::uint64_t _increment = 0;
};

}  // namespace holdout
