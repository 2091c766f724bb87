/*
 * Loads one SOPlayer asset per case from memory and checks whether the load passes or throws a
 * LoadError that names the file and the field.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/player/SOPlayer.h"
#include "platform/scene/Content.h"
#include "platform/scene/LoadError.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

TEST(SOPlayerTest, ViewSettingsOutsideTheirRangesAreALoadErrorNamingTheField) {
    struct Case {
        const char* fields;
        // Null marks settings that must load; otherwise it is the place the error must report.
        const char* place;
    };
    // The values sit on both sides of the bounds: a yaw limit of 179 loads and 180 does not, and a
    // damping factor loads at 2 and 20 but not at 1.5 or 21.
    const Case cases[] = {
        {R"("ViewLimitX": 180, "ViewLimitY": 10, "DampingFactor": 10)", "/ViewLimitX"},
        {R"("ViewLimitX": -5, "ViewLimitY": 10, "DampingFactor": 10)", "/ViewLimitX"},
        {R"("ViewLimitX": 40, "ViewLimitY": -1, "DampingFactor": 10)", "/ViewLimitY"},
        {R"("ViewLimitX": 40, "ViewLimitY": 10, "DampingFactor": 0)", "/DampingFactor"},
        {R"("ViewLimitX": 40, "ViewLimitY": 10, "DampingFactor": 1.5)", "/DampingFactor"},
        {R"("ViewLimitX": 40, "ViewLimitY": 10, "DampingFactor": 21)", "/DampingFactor"},
        {R"("ViewLimitX": 0, "ViewLimitY": 0, "DampingFactor": 2)", nullptr},
        {R"("ViewLimitX": 179, "ViewLimitY": 90, "DampingFactor": 20)", nullptr},
    };
    // The test has no fixture to register the classes for it.
    test::RegisterAllClasses();
    for (const Case& c : cases) {
        test::TestWorld tw({{"assets/View.json", std::string(R"({"class": "SOPlayer", )") + c.fields + "}"}});
        try {
            tw.GetContent().GetAsset("View");
            EXPECT_EQ(c.place, nullptr) << "loaded: " << c.fields;
        } catch (const LoadError& error) {
            // ASSERT leaves the test here, so a null place is never compared as a string below.
            ASSERT_NE(c.place, nullptr) << error.what();
            EXPECT_EQ(error.File(), "assets/View.json");
            EXPECT_EQ(error.Place(), c.place) << error.what();
        }
    }
}

}  // namespace
}  // namespace holdout
