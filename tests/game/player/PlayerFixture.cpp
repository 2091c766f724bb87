/*
 * Builds the world behind PlayerRig from JSON text held in memory: one scene, two assets and an
 * animator controller. The constructor brings the world to a started level, so a test receives a
 * rig already in play. The accessors look their object up by path on each call and hand out
 * references into that world, which lives as long as the rig.
 */
#include "tests/game/player/PlayerFixture.h"

#include <fmt/format.h>

#include <stdexcept>

#include "game/enemies/ShootableParent.h"
#include "game/flow/GameManager.h"
#include "game/player/CoverManager.h"
#include "game/player/Player.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"

namespace holdout::test {

namespace {

// Components refer to objects by path and to assets by file name, so "Switches", "View" and
// "Soldier" must match the files given in the constructor. H and Mount are both turned by 180
// about y; the turns cancel, and the mount faces the same way as the player at rest. Damage and
// death reach Player through the two events of ShootableParent.
constexpr const char* Scene = R"({"objects": [
    {"name": "Game", "components": [{"class": "GameManager"},
        {"class": "DebugManager", "SODebugVariables": "Switches"}]},
    {"name": "Player", "components": [
        {"class": "Player", "PlayerSettings": "View", "DebugVariables": "Switches", "HorizontalAxis": "Player/H",
         "VerticalAxis": "Player/H/V", "Vignette": "Hud/Vignette", "Cover": "Player", "Arrows": "Hud/Arrows"},
        {"class": "ShootableParent", "Lifespan": 30,
         "OnDamageEvent": [{"target": "Player", "class": "Player", "method": "TakeDamage"}],
         "OnDeadEvent": [{"target": "Player", "class": "Player", "method": "Dead"}]},
        {"class": "CoverManager", "CoverSpeed": 6, "CoverPosition": -0.5, "StandPosition": 0,
         "Soldier": "Player/Soldier", "SoldierScript": "Player/Soldier", "WeaponHolder": "Player/H/V/Mount/Holder",
         "View": "Player/H/V/Mount"}],
     "children": [{"name": "H", "rotation": [0, 180, 0], "children": [
        {"name": "V", "position": [0, 1.5, 0], "children": [
            {"name": "Mount", "rotation": [0, 180, 0], "children": [
                {"name": "Cam", "components": [{"class": "CameraShaker"}]},
                {"name": "Holder"}]}]}]},
        {"name": "Soldier", "position": [0.3, 0, 0],
         "components": [{"class": "Animator", "Controller": "Soldier"}, {"class": "ThirdPerson"}]}]},
    {"name": "Hud", "children": [
        {"name": "Vignette", "components": [{"class": "CanvasGroup"}, {"class": "VignetteDamage"}]},
        {"name": "Arrows", "components": [
            {"class": "DamagesArrows", "LeftArrow": "Hud/Arrows/Left", "RightArrow": "Hud/Arrows/Right"}],
         "children": [{"name": "Left", "components": [{"class": "Image"}]},
                      {"name": "Right", "components": [{"class": "Image"}]}]}]}
]})";

// It has no states or transitions that could use up a trigger, so a test can still read a trigger
// after it was set.
constexpr const char* SoldierController = R"({"parameters": [
    {"name": "reloadTrigger", "type": "trigger"}, {"name": "death", "type": "trigger"}]})";

}  // namespace

PlayerRig::PlayerRig(PlayerRigOptions options)
    : world({{"scenes/main.json", Scene},
             {"assets/Switches.json", SwitchesAsset(false, false, options.switchC)},
             {"assets/View.json", fmt::format(R"({{"class": "SOPlayer", "ViewLimitX": 40, "ViewLimitY": 20,
                 "DampingFactor": {}}})",
                                              options.damping)},
             {"animation/Soldier.json", SoldierController}}) {
    // The level starts only after one full frame, and tests that check values "from the first
    // frame" count on that frame having run.
    world.Start();
    world.Step();
    GameManager::Instance()->StartLevel();
}

// A wrong path throws with the path in its message, so the test fails there and not on a null
// object later.
SceneObject& PlayerRig::Find(const std::string& path) {
    SceneObject* object = world->FindObject(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
}

Player& PlayerRig::GetPlayer() {
    return *Find("Player").GetComponent<Player>();
}

ShootableParent& PlayerRig::Life() {
    return *Find("Player").GetComponent<ShootableParent>();
}

CoverManager& PlayerRig::Cover() {
    return *Find("Player").GetComponent<CoverManager>();
}

Animator& PlayerRig::SoldierAnimator() {
    return *Find("Player/Soldier").GetComponent<Animator>();
}

}  // namespace holdout::test
