#pragma once

// Shared helpers of the UI tests: the screen size put back after each test and rectangle comparisons.
// Component lookups by object path come with Probe.h (ComponentAt).

#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/ui/Rect.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {

// Registers every class and gives each test the default screen, whatever the test before it set.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        RegisterAllClasses();
        Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight);
    }
    ~UiTest() override { Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight); }
};

inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace holdout::test
