/*
 * Checks how places for zombies are given out. GetTarget returns the first place in index order
 * that nobody holds, or null when there is none. It does not reserve the place: the caller has to
 * set Occupied, as the tests do by hand.
 */
#include <gtest/gtest.h>

#include "game/enemies/ZombieTarget.h"
#include "game/enemies/ZombieTargets.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

namespace holdout {
namespace {

using test::ComponentAt;

// Four places, the first two of them attack places.
constexpr const char* Arena = R"({"objects": [
    {"name": "Targets", "components": [{"class": "ZombieTargets", "AttackingPositions": 2, "TargetsContainer": "Places"}]},
    {"name": "Places", "children": [
        {"name": "P0", "components": [{"class": "ZombieTarget"}]},
        {"name": "P1", "components": [{"class": "ZombieTarget"}]},
        {"name": "P2", "components": [{"class": "ZombieTarget"}]},
        {"name": "P3", "components": [{"class": "ZombieTarget"}]}
    ]}
]})";

// Gives the free place by name, with "none" for null, so that a failed check shows which place
// came back.
std::string FreePlace() {
    const ZombieTarget* target = ZombieTargets::Instance()->GetTarget();
    return target ? target->Object().GetName() : "none";
}

TEST(ZombieTargetsTest, HandsOutTheFirstFreePlaceInIndexOrder) {
    test::TestWorld tw({{"scenes/main.json", Arena}});
    tw.Start();
    tw.Step();
    // The places are numbered in the order of the container's children.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ComponentAt<ZombieTarget>(tw.GetWorld(), "Places/P" + std::to_string(i)).GetIndex(), i);

    EXPECT_EQ(FreePlace(), "P0");
    EXPECT_EQ(FreePlace(), "P0") << "asking does not take the place";

    SceneObject& first = tw->CreateObject("Zombie0");
    ComponentAt<ZombieTarget>(tw.GetWorld(), "Places/P0").Occupied = &first;
    EXPECT_EQ(FreePlace(), "P1");

    // P2 is taken before P1, so the search must skip two held places in a row. It also goes on to
    // P3, past the two attack places.
    ComponentAt<ZombieTarget>(tw.GetWorld(), "Places/P2").Occupied = &tw->CreateObject("Zombie2");
    ComponentAt<ZombieTarget>(tw.GetWorld(), "Places/P1").Occupied = &tw->CreateObject("Zombie1");
    EXPECT_EQ(FreePlace(), "P3") << "held places are passed over in any order";

    ComponentAt<ZombieTarget>(tw.GetWorld(), "Places/P3").Occupied = &tw->CreateObject("Zombie3");
    EXPECT_EQ(FreePlace(), "none") << "every place held";

    // The object is removed only when the frame ends, so its place stays held until the next step.
    // Nobody clears Occupied here; the place counts as free because its holder no longer exists.
    tw->Destroy(first);
    EXPECT_EQ(FreePlace(), "none") << "still there until the end of the frame";
    tw.Step();
    EXPECT_FALSE(ComponentAt<ZombieTarget>(tw.GetWorld(), "Places/P0").IsOccupied());
    EXPECT_EQ(FreePlace(), "P0") << "a destroyed holder frees its place";
}

// The container exists but has no children, and the answer is null even before the first frame.
TEST(ZombieTargetsTest, NoPlacesMeansNone) {
    test::TestWorld tw({{"scenes/main.json", R"({"objects": [
        {"name": "Targets", "components": [{"class": "ZombieTargets", "TargetsContainer": "Places"}]},
        {"name": "Places"}
    ]})"}});
    tw.Start();
    EXPECT_EQ(FreePlace(), "none");
}

}  // namespace
}  // namespace holdout
