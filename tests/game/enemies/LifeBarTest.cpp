/*
 * Checks that the life bar follows the damage event of its target. A hit that leaves some life
 * raises the event, which calls UpdateLife, and that sets the image's fill to the share of life
 * left.
 */
#include <gtest/gtest.h>

#include "game/enemies/ShootableParent.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

// The bar is bound to the damage event only, as a bar that is not bound to a death event is.
constexpr const char* Scene = R"({"objects": [
    {"name": "Target", "components": [{"class": "ShootableParent", "Lifespan": 40,
        "OnDamageEvent": [{"target": "Bar", "class": "LifeBar", "method": "UpdateLife"}]}]},
    {"name": "Bar", "components": [{"class": "LifeBar", "Shootable": "Target", "Filler": "Bar/Fill"}],
     "children": [{"name": "Fill", "components": [{"class": "Image"}]}]}
]})";

TEST(LifeBarTest, TheBarShowsTheLifeLeftAfterEachNonLethalHit) {
    test::RegisterAllClasses();
    test::TestWorld tw({{"scenes/main.json", Scene}});
    tw.Start();
    tw.Step();
    ShootableParent& target = *tw->FindObject("Target")->GetComponent<ShootableParent>();
    const Image& fill = *tw->FindObject("Bar/Fill")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(fill.GetFillAmount(), 1.0f) << "no update of its own";
    // Of the full life of 40, 30 is left after this hit, a fill of 0.75. The next hit leaves 10,
    // which is 0.25, and the last one takes exactly those 10 and kills.
    target.TakeDamage(10);
    EXPECT_FLOAT_EQ(fill.GetFillAmount(), 0.75f);
    target.TakeDamage(20);
    EXPECT_FLOAT_EQ(fill.GetFillAmount(), 0.25f);
    target.TakeDamage(10);
    EXPECT_FLOAT_EQ(fill.GetFillAmount(), 0.25f) << "the kill raises no damage event";
}

}  // namespace
}  // namespace holdout
