/*
 * Plays the guns from the shipped data files, not from test data, through a whole magazine, the
 * reload and the first shot after it. ReadShipped fetches the files, ShippedGun puts them into a
 * small scene under a rig that records hits, and the test holds the trigger down from start to
 * end. The expected hits, magazine counts and reserve all follow from each gun's capacity, reserve
 * and damage.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/weapon/Gun_Controller.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "tests/support/WeaponFixture.h"

namespace holdout {
namespace {

std::string ReadShipped(const std::string& path) {
    std::ifstream file(std::string(HOLDOUT_SOURCE_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << file.rdbuf();
    // A file that cannot be opened gives no error by itself, only empty text, so this check covers
    // both a missing and an empty file.
    if (text.str().empty()) throw std::runtime_error("no shipped file " + path);
    return text.str();
}

// The shipped gun template with its controller, as the only child of a recording rig.
test::TestWorld::Files ShippedGun(const std::string& gun) {
    test::TestWorld::Files files;
    // Files keep their shipped paths as keys, so references between them resolve unchanged. A gun
    // that starts to use another asset needs it added to this list.
    for (const std::string& path :
         {"templates/" + gun + ".json", "animation/" + gun + ".json",
          std::string("templates/GunShellCasing.json"), std::string("assets/SoundGunshot.json"),
          std::string("assets/SoundReloadClick.json"), std::string("audio/gunshot.wav"),
          std::string("audio/reload-click.wav")})
        files[path] = ReadShipped(path);
    files["scenes/main.json"] = R"({"objects": [{"name": "Rig", "components": [{"class": "RecordingRig"}],
        "children": [{"template": ")" +
                                gun + R"("}]}]})";
    return files;
}

TEST(ShippedGunsTest, EachGunEmptiesItsMagazineThenReloadsAndFiresOn) {
    struct Case {
        const char* gun;
        int capacity;
        int reserve;
        float damage;
        bool shellByShell;
    };
    // These numbers repeat the shipped gun data, so a change to a gun's capacity, reserve or
    // damage has to be made here as well.
    const Case cases[] = {
        {"GunRifle", 30, 120, 10.0f, false},
        {"GunPistol", 12, 48, 25.0f, false},
        {"GunShotgun", 8, 32, 60.0f, true},
    };
    // Has to come before the first world is built, because the scene names the RecordingRig
    // component by its class.
    test::RegisterWeaponFixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        test::TestWorld world(ShippedGun(c.gun));
        world.Start();
        SceneObject& object = *world->FindObject(std::string("Rig/") + c.gun);
        Gun_Controller& gun = *object.GetComponent<Gun_Controller>();
        Animator& animator = *object.GetComponent<Animator>();
        // A reference, so the list grows as the world steps and need not be fetched again.
        auto& hits = world->FindObject("Rig")->GetComponent<test::RecordingRig>()->hits;
        world.Step(30);
        ASSERT_TRUE(animator.GetBool("Idle")) << "the draw clip asks for idle";

        gun.SetShootingOn();
        // Limits each wait to 1200 frames so that a gun that gets stuck ends in a failed
        // assertion, not an endless loop.
        int frames = 0;
        while (!animator.GetBool("EmptyReload") && frames++ < 1200) world.Step();
        ASSERT_TRUE(animator.GetBool("EmptyReload"));
        EXPECT_EQ(gun.GetClip(), 1);
        world.Step(3);  // the last shot lands 0.05 s after its clip event
        EXPECT_EQ(hits.size(), static_cast<std::size_t>(c.capacity - 1)) << "one shot per bullet";
        for (const auto& hit : hits) EXPECT_FLOAT_EQ(hit.damage, c.damage);
        const auto sound = [&](const char* name) {
            return world->FindObject(std::string("Rig/") + c.gun + "/Sounds/" + name)
                ->GetComponent<AudioSource>();
        };
        EXPECT_TRUE(sound("Fire")->IsPlaying()) << "the last shot is heard";

        std::vector<int> clips{gun.GetClip()};
        frames = 0;
        // The first magazine gave capacity - 1 hits, so reaching capacity means exactly one shot
        // after the reload.
        while (hits.size() < static_cast<std::size_t>(c.capacity) && frames++ < 1200) {
            world.Step();
            if (gun.GetClip() != clips.back()) clips.push_back(gun.GetClip());
        }
        ASSERT_EQ(hits.size(), static_cast<std::size_t>(c.capacity)) << "the held trigger fires on";
        EXPECT_EQ(gun.AmmoReserve, c.reserve - (c.capacity - 1)) << "the refill keeps clip + reserve";
        if (c.shellByShell) {
            std::vector<int> oneByOne;
            for (int clip = 1; clip <= c.capacity; ++clip) oneByOne.push_back(clip);
            // The shot after the reload takes one shell again: the shotgun counts 1 to 8 and then
            // 7. The other guns refill in one step, so the rifle shows 1, 30, 29.
            oneByOne.push_back(c.capacity - 1);
            EXPECT_EQ(clips, oneByOne);
        } else {
            EXPECT_EQ(clips, (std::vector<int>{1, c.capacity, c.capacity - 1}));
        }
    }
}

}  // namespace
}  // namespace holdout
