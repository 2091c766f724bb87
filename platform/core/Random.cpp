/*
 * Produces a repeatable stream of 32-bit numbers from two 64-bit words, state and increment, and
 * shapes it into floats and bounded ints. Every draw goes through NextUint and advances the state,
 * so the order and number of calls determine later results.
 */
#include "platform/core/Random.h"

#include <algorithm>

namespace holdout {

namespace {
constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
}

void Random::Seed(int seed) {
    const std::uint64_t s = static_cast<std::uint64_t>(static_cast<std::int64_t>(seed));
    _state = 0;
    // The increment must be odd for the generator to reach its full period; seed 3 gives 7.
    _increment = (s << 1u) | 1u;
    NextUint();
    _state += 0x853c49e6748fea9bULL ^ s;
    NextUint();
}

std::uint32_t Random::NextUint() {
    const std::uint64_t old = _state;
    _state = old * Multiplier + _increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift below 32 when the rotation is 0, where shifting by 32 would be
    // undefined.
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps, so that both 0 and 1 can come out.
    return static_cast<float>(NextUint() >> 8u) * (1.0f / 16777215.0f);
}

float Random::Range(float a, float b) {
    const float u = Value();
    // Rounding must not carry a draw past either end.
    if (u >= 1.0f) return b;
    const float v = a + (b - a) * u;
    return a <= b ? std::clamp(v, a, b) : std::clamp(v, b, a);
}

std::uint32_t Random::Below(std::uint32_t bound) {
    // Multiply-and-shift with rejection: exactly uniform, without division in the common case.
    std::uint64_t product = static_cast<std::uint64_t>(NextUint()) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        // This is 2^32 mod bound, 4 for a bound of 6. Redrawing when low is under it leaves each
        // result equally many products.
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUint()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32u);
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    if (a < b) {
        // Subtracting in 64 bits avoids overflow when the ends lie far apart, such as INT_MIN and
        // INT_MAX.
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
        return static_cast<int>(static_cast<std::int64_t>(a) + Below(span));
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(a) - b);
    return static_cast<int>(static_cast<std::int64_t>(a) - Below(span));
}

}  // namespace holdout
