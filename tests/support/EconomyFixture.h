#pragma once

// Shared set-up of the economy tests: every class registered, a fresh memory store installed for the
// test (the store in use comes back afterwards), and small readers for what the tests look at.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/World.h"
#include "platform/store/MemoryStore.h"

namespace holdout::test {

class EconomyTest : public ::testing::Test {
protected:
    EconomyTest();
    ~EconomyTest() override;

    MemoryStore store;
};

// The text of the rich-text label on the object at a path.
std::string LabelAt(World& world, std::string_view path);

// A mono 8-bit WAV file of the given length at 8000 samples a second, silent.
std::string SilentWav(double seconds);

}  // namespace holdout::test
