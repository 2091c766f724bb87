#pragma once

// Shared helpers of the UI tests: the screen size put back after each test, rectangle comparisons and
// component lookups by object path.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/Screen.h"
#include "platform/core/World.h"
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

// The component of class T on the object at a path; throws when there is none.
template <typename T>
T& ComponentAtPath(World& world, std::string_view path) {
    T* component = ObjectAt(world, path).GetComponent<T>();
    if (!component) throw std::runtime_error("no such component at " + std::string(path));
    return *component;
}

inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace holdout::test
