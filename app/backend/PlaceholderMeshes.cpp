#include "app/backend/PlaceholderMeshes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"

namespace holdout {

namespace {
const glm::vec3 Wood(0.62f, 0.44f, 0.24f);
const glm::vec3 DarkWood(0.42f, 0.28f, 0.14f);
const glm::vec3 Board(0.92f, 0.88f, 0.78f);
const glm::vec3 Red(0.82f, 0.12f, 0.1f);
const glm::vec3 Concrete(0.6f, 0.6f, 0.58f);
const glm::vec3 Gunmetal(0.16f, 0.17f, 0.19f);
const glm::vec3 Steel(0.35f, 0.36f, 0.38f);
const glm::vec3 Olive(0.3f, 0.36f, 0.18f);
const glm::vec3 Brass(0.85f, 0.68f, 0.25f);
const glm::vec3 Flash(1.0f, 0.75f, 0.3f);
const glm::vec3 Rust(0.45f, 0.27f, 0.16f);
const glm::vec3 Tyre(0.1f, 0.1f, 0.11f);
const glm::vec3 Glass(0.25f, 0.32f, 0.38f);
const glm::vec3 Brick(0.58f, 0.33f, 0.26f);
const glm::vec3 Plaster(0.78f, 0.74f, 0.66f);
const glm::vec3 Window(0.2f, 0.24f, 0.3f);
const glm::vec3 Hay(0.82f, 0.7f, 0.36f);
const glm::vec3 Yellow(0.9f, 0.7f, 0.12f);
// The tint multiplies a part's own colour, so a white part shows the material's colour unchanged.
const glm::vec3 White(1.0f);

// Works on its own copy of the part, so calls can wrap P directly. The bone is an index into the
// bone list handed to Add with the look; -1 is no index in it.
PlaceholderMeshes::Part Tinted(PlaceholderMeshes::Part part, PlaceholderMeshes::Tint tint, int bone = -1) {
    part.tint = tint;
    part.bone = bone;
    return part;
}

PlaceholderMeshes::Part Untinted(PlaceholderMeshes::Part part, int bone = -1) {
    return Tinted(part, PlaceholderMeshes::Tint::Own, bone);
}

// The bones of the zombie's rig, below its animated model; parts hang from them (y down the limbs).
enum Bone { Hips, Spine, Neck, ArmL, ArmR, LegL, LegR };
// Must stay in the order of Bone, whose values index this list: ArmL is 3, and entry 3 is
// "Rig/Spine/ArmL".
const std::vector<std::string> ZombieBones = {
    "Rig", "Rig/Spine", "Rig/Spine/Neck", "Rig/Spine/ArmL", "Rig/Spine/ArmR", "Rig/LegL", "Rig/LegR"};
}  // namespace

// Writes out one vertex per index, so a part can be drawn as a plain run of triangles without an
// index buffer. With 36 vertices already stored, a primitive of 6 indices gives the range {36, 6}.
PlaceholderMeshes::Range PlaceholderMeshes::Build(const Mesh& primitive) {
    const int first = static_cast<int>(_vertices.size());
    for (const std::uint32_t index : primitive.Indices()) _vertices.push_back(primitive.Vertices()[index]);
    return {first, static_cast<int>(_vertices.size()) - first};
}

// Needs _shapes to be filled, as the part takes its vertex range from there. The part keeps a
// range and a matrix, not vertices, so many parts can share one primitive.
PlaceholderMeshes::Part PlaceholderMeshes::P(Shape shape, glm::vec3 center, glm::vec3 size, glm::vec3 color,
                                             glm::vec3 eulerDegrees, bool glow) const {
    // Applied right to left: scale, turn, then move. The size is therefore measured along the
    // primitive's own axes, before the turn. The rifle's barrel is a cylinder 0.3 high in y;
    // turned 90 degrees about x its length lies along z, and centred at 0.47 it runs from 0.32 to
    // 0.62.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), center) *
                            glm::mat4_cast(Transform::QuatFromEuler(eulerDegrees)) *
                            glm::scale(glm::mat4(1.0f), size);
    return Part{_shapes[static_cast<std::size_t>(shape)], local, color, glow};
}

// Names are not checked for duplicates; Find returns the first match, so a second look of the same
// name would stay hidden from it.
void PlaceholderMeshes::Add(std::string_view name, std::vector<Part> parts, std::vector<std::string> bones) {
    _looks.emplace_back(name, Look{std::move(parts), std::move(bones)});
}

// The primitives come first because every P call below reads _shapes. Since they span 1, a part's
// size is directly its extent: radius 0.5 makes a cylinder of size 0.8 exactly 0.8 across.
PlaceholderMeshes::PlaceholderMeshes() {
    // In the order of Shape; every one spans 1 along each axis.
    _shapes = {Build(Mesh::Box(glm::vec3(1.0f))),  Build(Mesh::Cylinder(0.5f, 1.0f, 20)),
               Build(Mesh::Cone(0.5f, 1.0f, 20)),  Build(Mesh::Sphere(0.5f, 20, 12)),
               Build(Mesh::Quad(glm::vec2(1.0f))), Build(Mesh::Disc(0.5f, 12))};
    // The bare unit disc, to be fetched by name; Register leaves it out of the meshes.
    Add("disc", {P(Shape::Disc, {}, glm::vec3(1), glm::vec3(1.0f))});

    // The slab's top is at y = 0.5. The path spans 0.5 to 0.51, a centimetre proud, so that the
    // two surfaces do not fight for the same depth.
    Add("ground", {P(Shape::Box, {}, {40, 1, 40}, {0.38f, 0.45f, 0.3f}),
                   P(Shape::Box, {0, 0.505f, 10}, {1.2f, 0.01f, 16}, {0.5f, 0.5f, 0.44f})});
    AddZombieLooks();
    AddArenaLooks();
    // A board with a red ring and bull's-eye on the side that faces the player (-z), on two legs.
    Add("target_board", {P(Shape::Box, {}, {1, 2, 0.2f}, Board),
                         P(Shape::Cylinder, {0, 0.3f, -0.1f}, {0.8f, 0.02f, 0.8f}, Red, {90, 0, 0}),
                         P(Shape::Cylinder, {0, 0.3f, -0.11f}, {0.55f, 0.02f, 0.55f}, Board, {90, 0, 0}),
                         P(Shape::Cylinder, {0, 0.3f, -0.12f}, {0.25f, 0.02f, 0.25f}, Red, {90, 0, 0}),
                         P(Shape::Box, {-0.35f, -1.25f, 0}, {0.08f, 0.5f, 0.08f}, DarkWood),
                         P(Shape::Box, {0.35f, -1.25f, 0}, {0.08f, 0.5f, 0.08f}, DarkWood)});
    // The coping reaches y = 2.01, just over the wall's top at 2, and juts out 0.11 on the -z side
    // but only 0.01 at the back.
    Add("concrete_wall", {P(Shape::Box, {}, {14, 4, 0.5f}, Concrete),
                          P(Shape::Box, {0, 1.95f, -0.05f}, {14.1f, 0.12f, 0.62f}, {0.5f, 0.5f, 0.48f})});
    // The origin is in the middle: the shaft runs from -1.5 to 1.5 and the base fills the lowest
    // 0.2 of it.
    Add("pillar", {P(Shape::Box, {}, {0.4f, 3, 0.4f}, {0.7f, 0.68f, 0.64f}),
                   P(Shape::Box, {0, -1.4f, 0}, {0.5f, 0.2f, 0.5f}, {0.5f, 0.5f, 0.48f})});
    // The body is 0.96 wide so that the boards at top and bottom can stand out to the full size of
    // 1. The diagonal braces reach (0.5 + 0.06) * 0.707 = 0.396 up and down, which just fits
    // between the boards, whose inner edges are at 0.4. Only the -z and -x sides have a brace.
    Add("crate", {P(Shape::Box, {}, glm::vec3(0.96f), Wood),
                  P(Shape::Box, {0, 0.45f, 0}, {1.0f, 0.1f, 1.0f}, DarkWood),
                  P(Shape::Box, {0, -0.45f, 0}, {1.0f, 0.1f, 1.0f}, DarkWood),
                  P(Shape::Box, {0, 0, -0.49f}, {0.12f, 1.0f, 0.04f}, DarkWood, {0, 0, 45}),
                  P(Shape::Box, {-0.49f, 0, 0}, {0.04f, 1.0f, 0.12f}, DarkWood, {45, 0, 0})});
    Add("plank", {P(Shape::Box, {}, {0.9f, 0.08f, 0.2f}, Wood)});
    Add("splinter", {P(Shape::Box, {}, {0.12f, 0.05f, 0.3f}, Wood, {0, 30, 10})});
    Add("grenade", {P(Shape::Sphere, {}, glm::vec3(0.12f), Olive),
                    P(Shape::Cylinder, {0, 0.07f, 0}, {0.04f, 0.04f, 0.04f}, Steel),
                    P(Shape::Box, {0.02f, 0.065f, 0}, {0.015f, 0.02f, 0.07f}, Steel)});
    // The body ends at z = 0.2, where the cone, 0.14 long and centred at 0.27, begins.
    Add("rocket", {P(Shape::Cylinder, {}, {0.1f, 0.4f, 0.1f}, {0.4f, 0.45f, 0.3f}, {90, 0, 0}),
                   P(Shape::Cone, {0, 0, 0.27f}, {0.1f, 0.14f, 0.1f}, Red, {90, 0, 0})});
    Add("shell_casing", {P(Shape::Cylinder, {}, {0.012f, 0.03f, 0.012f}, Brass, {90, 0, 0})});
    // The guns look along +z, their muzzles at about z = 0.62 (rifle), 0.3 (pistol), 0.7 (shotgun).
    Add("rifle", {P(Shape::Box, {0, 0, 0.15f}, {0.06f, 0.1f, 0.42f}, Gunmetal),
                  P(Shape::Cylinder, {0, 0.03f, 0.47f}, {0.025f, 0.3f, 0.025f}, Steel, {90, 0, 0}),
                  P(Shape::Box, {0, -0.1f, 0.2f}, {0.04f, 0.14f, 0.06f}, Gunmetal, {-15, 0, 0}),
                  P(Shape::Box, {0, -0.08f, 0.02f}, {0.04f, 0.1f, 0.04f}, DarkWood, {20, 0, 0}),
                  P(Shape::Box, {0, -0.01f, -0.16f}, {0.05f, 0.09f, 0.2f}, DarkWood),
                  P(Shape::Box, {0, 0.07f, 0.12f}, {0.02f, 0.04f, 0.12f}, Steel)});
    Add("pistol", {P(Shape::Box, {0, 0.02f, 0.1f}, {0.045f, 0.06f, 0.22f}, Gunmetal),
                   P(Shape::Box, {0, -0.06f, 0.02f}, {0.04f, 0.13f, 0.06f}, DarkWood, {-15, 0, 0}),
                   P(Shape::Cylinder, {0, 0.03f, 0.24f}, {0.02f, 0.08f, 0.02f}, Steel, {90, 0, 0})});
    Add("shotgun", {P(Shape::Box, {0, 0, 0.12f}, {0.06f, 0.09f, 0.36f}, Gunmetal),
                    P(Shape::Cylinder, {0, 0.035f, 0.5f}, {0.04f, 0.42f, 0.04f}, Steel, {90, 0, 0}),
                    P(Shape::Cylinder, {0, -0.01f, 0.42f}, {0.035f, 0.3f, 0.035f}, DarkWood, {90, 0, 0}),
                    P(Shape::Box, {0, -0.03f, -0.17f}, {0.05f, 0.1f, 0.24f}, DarkWood)});
    // Two equal squares in one plane, one turned by 45 degrees, make an eight-pointed star. As
    // glowing parts they are drawn additively, so the star is brightest where they overlap.
    Add("muzzle_flash_front", {P(Shape::Quad, {0, 0, 0.02f}, {0.09f, 0.09f, 1}, Flash, {0, 0, 45}, true),
                               P(Shape::Quad, {0, 0, 0.02f}, {0.09f, 0.09f, 1}, Flash, {}, true)});
    Add("muzzle_flash_side", {P(Shape::Quad, {0, 0, 0.06f}, {0.05f, 0.14f, 1}, Flash, {90, 0, 90}, true),
                              P(Shape::Quad, {0, 0, 0.06f}, {0.05f, 0.14f, 1}, Flash, {0, 90, 0}, true)});
}

// Makes bodies, heads and legs as separate looks that all carry the same bone list, so the
// variants can be put together on one rig. Part centres are relative to the bone the part hangs
// from, not to the zombie's feet. Tinted parts are mostly white and take the colour of the first
// or second material; untinted ones, such as eyes and shoes, keep their own.
void PlaceholderMeshes::AddZombieLooks() {
    using enum Tint;
    const glm::vec3 eye(0.75f, 0.05f, 0.02f);
    // Bodies: the first material is skin, the second cloth.
    auto arms = [&](std::vector<Part>& parts, float sleeve) {
        // An arm is 0.62 long, hanging down from y = 0 at its bone, and `sleeve` says how much of
        // it is cloth. With 0.5 the sleeve is centred at -0.25 and the bare forearm is 0.12 long,
        // centred at -0.56, ending at -0.62. Both pieces sit 0.02 outwards from the bone, which
        // `side` mirrors.
        for (const auto& [bone, side] : {std::pair{ArmL, -1.0f}, std::pair{ArmR, 1.0f}}) {
            parts.push_back(
                Tinted(P(Shape::Box, {side * 0.02f, -sleeve * 0.5f, 0}, {0.14f, sleeve, 0.14f}, White),
                       Second, bone));
            parts.push_back(Tinted(P(Shape::Box, {side * 0.02f, -sleeve - (0.62f - sleeve) * 0.5f, 0},
                                     {0.11f, 0.62f - sleeve, 0.11f}, White),
                                   First, bone));
        }
    };
    // The torso's top is at 0.44 and the neck starts at 0.42, so the overlap leaves no gap between
    // them.
    std::vector<Part> shirt = {
        Tinted(P(Shape::Box, {0, 0.15f, 0}, {0.46f, 0.58f, 0.26f}, White), Second, Spine),
        Tinted(P(Shape::Box, {0, 0.47f, 0}, {0.12f, 0.1f, 0.12f}, White), First, Spine)};
    arms(shirt, 0.5f);
    Add("zombie_body_0", shirt, ZombieBones);
    // The shirt stops at y = 0; the belly below is skin, a little narrower, and reaches up to 0.04
    // inside the cloth. The wound stands 6 mm out of the shirt's front at z = 0.13 and is Own, so
    // it stays red whatever the materials are.
    std::vector<Part> torn = {
        Tinted(P(Shape::Box, {0, 0.22f, 0}, {0.46f, 0.44f, 0.26f}, White), Second, Spine),
        Tinted(P(Shape::Box, {0, -0.04f, 0}, {0.42f, 0.16f, 0.23f}, White), First, Spine),
        Tinted(P(Shape::Box, {0.08f, 0.1f, 0.131f}, {0.12f, 0.14f, 0.01f}, {0.55f, 0.1f, 0.08f}), Own, Spine),
        Tinted(P(Shape::Box, {0, 0.47f, 0}, {0.12f, 0.1f, 0.12f}, White), First, Spine)};
    arms(torn, 0.22f);
    Add("zombie_body_1", torn, ZombieBones);
    // Each cloth panel covers x from 0.05 to 0.19 on its side, leaving a strip of skin 0.1 wide
    // down the middle. The panels are 0.27 deep against the torso's 0.25, so they lie 1 cm outside
    // it.
    std::vector<Part> vest = {
        Tinted(P(Shape::Box, {0, 0.15f, 0}, {0.44f, 0.58f, 0.25f}, White), First, Spine),
        Tinted(P(Shape::Box, {-0.12f, 0.17f, 0}, {0.14f, 0.56f, 0.27f}, White), Second, Spine),
        Tinted(P(Shape::Box, {0.12f, 0.17f, 0}, {0.14f, 0.56f, 0.27f}, White), Second, Spine),
        Tinted(P(Shape::Box, {0, 0.47f, 0}, {0.12f, 0.1f, 0.12f}, White), First, Spine)};
    arms(vest, 0.0f);
    Add("zombie_body_2", vest, ZombieBones);

    // Heads, one material: skin. They look along +z, as the zombie walks.
    auto eyes = [&](std::vector<Part>& parts, float height, float front) {
        // `front` is the middle of an eye 0.02 deep, so it should be close to the face's surface:
        // at 0.13 on the square head, half of the eye shows.
        for (const float side : {-0.06f, 0.06f})
            parts.push_back(
                Untinted(P(Shape::Box, {side, height, front}, {0.05f, 0.035f, 0.02f}, eye), Neck));
    };
    std::vector<Part> square = {
        Tinted(P(Shape::Box, {0, 0.17f, 0}, {0.25f, 0.28f, 0.26f}, White), First, Neck),
        Untinted(P(Shape::Box, {0, 0.07f, 0.125f}, {0.14f, 0.03f, 0.02f}, {0.2f, 0.05f, 0.05f}), Neck)};
    eyes(square, 0.2f, 0.13f);
    Add("zombie_head_0", square, ZombieBones);
    // The sphere curves back at the eyes: its surface there is at about z = 0.122, although its
    // foremost point is at 0.14. Eyes centred at 0.135 therefore still stand out.
    std::vector<Part> round = {
        Tinted(P(Shape::Sphere, {0, 0.17f, 0}, {0.27f, 0.3f, 0.28f}, White), First, Neck),
        Tinted(P(Shape::Box, {0.0f, 0.31f, -0.02f}, {0.1f, 0.04f, 0.12f}, {0.3f, 0.2f, 0.15f}), Own, Neck)};
    eyes(round, 0.2f, 0.135f);
    Add("zombie_head_1", round, ZombieBones);
    // The jaw's own grey of 0.85 is multiplied by the skin tint, which makes it 15% darker than
    // the rest of the head.
    std::vector<Part> jaw = {
        Tinted(P(Shape::Box, {0, 0.2f, 0}, {0.24f, 0.22f, 0.25f}, White), First, Neck),
        Tinted(P(Shape::Box, {0, 0.05f, 0.03f}, {0.2f, 0.08f, 0.2f}, {0.85f, 0.85f, 0.85f}, {-15, 0, 0}),
               First, Neck)};
    eyes(jaw, 0.23f, 0.126f);
    Add("zombie_head_2", jaw, ZombieBones);

    // Legs: the first material is cloth, the second skin; the hips ride on the rig's root.
    auto legs = [&](float trouser) {
        // A leg is 0.93 long from its bone down, `trouser` of it in cloth. With 0.45 the cloth is
        // centred at -0.225 and the bare shin is 0.48 long, centred at -0.69.
        std::vector<Part> parts = {
            Tinted(P(Shape::Box, {0, 0.02f, 0}, {0.42f, 0.22f, 0.25f}, White), First, Hips)};
        for (const Bone bone : {LegL, LegR}) {
            parts.push_back(
                Tinted(P(Shape::Box, {0, -trouser * 0.5f, 0}, {0.17f, trouser, 0.18f}, White), First, bone));
            parts.push_back(Tinted(P(Shape::Box, {0, -trouser - (0.93f - trouser) * 0.5f, 0},
                                     {0.12f, 0.93f - trouser, 0.12f}, White),
                                   Second, bone));
            // The shoe spans -1.0 to -0.92, so it overlaps the leg's end at -0.93 and puts the
            // sole 1.0 below the leg bone. It is shifted towards +z, the way the zombie walks.
            parts.push_back(Untinted(
                P(Shape::Box, {0, -0.96f, 0.05f}, {0.14f, 0.08f, 0.26f}, {0.18f, 0.15f, 0.12f}), bone));
        }
        return parts;
    };
    Add("zombie_legs_0", legs(0.93f), ZombieBones);
    Add("zombie_legs_1", legs(0.45f), ZombieBones);
}

// Adds the scenery, which has no bones. Details such as doors, windows and lettering are on the -z
// side, the one that faces the player. Thin details stand a little out of the surface behind them
// to avoid flicker. Where the origin lies differs from group to group, so a change to a part's y
// must keep to its group's convention.
void PlaceholderMeshes::AddArenaLooks() {
    // The white body takes the material's colour and the grey hoops a darker shade of it, while
    // the label stays yellow. The label is a square turned on its corner, centred on the drum's
    // surface at radius 0.38.
    Add("barrel", {P(Shape::Cylinder, {0, 0.6f, 0}, {0.76f, 1.2f, 0.76f}, White),
                   P(Shape::Cylinder, {0, 0.3f, 0}, {0.79f, 0.06f, 0.79f}, {0.7f, 0.7f, 0.7f}),
                   P(Shape::Cylinder, {0, 0.9f, 0}, {0.79f, 0.06f, 0.79f}, {0.7f, 0.7f, 0.7f}),
                   Untinted(P(Shape::Box, {0, 0.6f, -0.38f}, {0.3f, 0.3f, 0.02f}, Yellow, {0, 0, 45}))});
    // Low wooden trestles with a striped rail across the way in front of the player.
    std::vector<Part> barricade;
    // Three pairs of legs, at the ends and the middle of the way; tilted by 20 degrees, a leg
    // reaches from about y = -0.02 to 0.68.
    for (const float x : {-2.4f, 0.0f, 2.4f}) {
        barricade.push_back(P(Shape::Box, {x - 0.3f, 0.33f, 0}, {0.08f, 0.72f, 0.08f}, DarkWood, {0, 0, 20}));
        barricade.push_back(
            P(Shape::Box, {x + 0.3f, 0.33f, 0}, {0.08f, 0.72f, 0.08f}, DarkWood, {0, 0, -20}));
    }
    barricade.push_back(P(Shape::Box, {0, 0.55f, 0}, {6.0f, 0.16f, 0.05f}, Red));
    // Stripe centres fall at -2.4, -1.2, 0, 1.2 and 2.4. Each stripe is 5 mm higher and deeper
    // than the rail, so it shows on all sides of it.
    for (int stripe = -4; stripe <= 4; stripe += 2) {
        barricade.push_back(
            P(Shape::Box, {static_cast<float>(stripe) * 0.6f, 0.55f, 0}, {0.3f, 0.165f, 0.055f}, White));
    }
    barricade.push_back(P(Shape::Box, {0, 0.22f, 0}, {6.0f, 0.1f, 0.05f}, Wood));
    Add("barricade", barricade);

    // A car body on its wheels, its origin on the ground under its middle, nose along +z.
    auto vehicle = [&](glm::vec3 size, glm::vec3 paint, float cabinShare, float cabinAt) {
        // The body starts 0.3 above the ground, so size.y is not the full height. For the car
        // wreck, with size.y = 1.2, the body spans 0.3 to 0.9, the cabin goes on from there to
        // 1.428, and the roof plate closes it at about 1.48. `cabinShare` is the cabin's part of
        // the length and `cabinAt` its middle along z.
        std::vector<Part> parts = {
            P(Shape::Box, {0, 0.3f + size.y * 0.25f, 0}, {size.x, size.y * 0.5f, size.z}, paint),
            P(Shape::Box, {0, 0.3f + size.y * 0.72f, cabinAt},
              {size.x * 0.92f, size.y * 0.44f, size.z * cabinShare}, Glass),
            P(Shape::Box, {0, 0.3f + size.y * 0.96f, cabinAt}, {size.x * 0.94f, 0.05f, size.z * cabinShare},
              paint)};
        for (const float x : {-0.5f, 0.5f}) {
            // A wheel's centre is at its radius, 0.32, so it touches the ground. Turned 90 degrees
            // about z, its axle lies along x; centred on the body's side, it sticks out by half
            // its width, 0.11.
            for (const float z : {-0.33f, 0.33f}) {
                parts.push_back(P(Shape::Cylinder, {x * size.x, 0.32f, z * size.z}, {0.64f, 0.22f, 0.64f},
                                  Tyre, {0, 0, 90}));
            }
        }
        return parts;
    };
    Add("car_wreck", vehicle({1.8f, 1.2f, 4.2f}, Rust, 0.5f, -0.2f));
    Add("van_wreck", vehicle({2.0f, 2.0f, 4.8f}, {0.8f, 0.8f, 0.78f}, 0.85f, -0.2f));
    Add("bus_wreck", vehicle({2.5f, 2.6f, 10.0f}, {0.2f, 0.18f, 0.16f}, 0.9f, 0.0f));
    // The cabin is 0.3 * 7 = 2.1 long around z = 2.3, from 1.25 to 3.35, which puts it right
    // behind the nose at 3.5.
    Add("lorry", vehicle({2.4f, 2.8f, 7.0f}, {0.2f, 0.35f, 0.55f}, 0.3f, 2.3f));
    std::vector<Part> police = vehicle({1.8f, 1.25f, 4.4f}, {0.92f, 0.92f, 0.95f}, 0.5f, -0.2f);
    // A band all around the car, 1 cm outside the body on each side.
    police.push_back(P(Shape::Box, {0, 0.6f, 0}, {1.82f, 0.2f, 4.42f}, {0.1f, 0.2f, 0.6f}));
    Add("police_car", police);
    // Both lamps glow and keep their blue and red; only the plate below them follows the
    // material's tint.
    Add("warning_light",
        {Untinted(P(Shape::Box, {-0.2f, 0, 0}, {0.3f, 0.16f, 0.2f}, {0.2f, 0.3f, 1.0f}, {}, true)),
         Untinted(P(Shape::Box, {0.2f, 0, 0}, {0.3f, 0.16f, 0.2f}, {1.0f, 0.1f, 0.1f}, {}, true)),
         P(Shape::Box, {0, -0.09f, 0}, {0.8f, 0.04f, 0.24f}, Gunmetal)});
    // The rear wheels have radius 0.75 and the front ones 0.45, each centred at that height, so
    // both pairs stand on y = 0. Keep the two values together when resizing a wheel; the trailer
    // and the forklift follow the same rule.
    Add("tractor", {P(Shape::Box, {0, 1.0f, 0.6f}, {1.2f, 0.9f, 2.0f}, {0.7f, 0.15f, 0.1f}),
                    P(Shape::Box, {0, 1.9f, -0.6f}, {1.3f, 1.2f, 1.2f}, Glass),
                    P(Shape::Box, {0, 2.52f, -0.6f}, {1.4f, 0.06f, 1.3f}, {0.7f, 0.15f, 0.1f}),
                    P(Shape::Cylinder, {-0.85f, 0.75f, -0.7f}, {1.5f, 0.45f, 1.5f}, Tyre, {0, 0, 90}),
                    P(Shape::Cylinder, {0.85f, 0.75f, -0.7f}, {1.5f, 0.45f, 1.5f}, Tyre, {0, 0, 90}),
                    P(Shape::Cylinder, {-0.7f, 0.45f, 1.3f}, {0.9f, 0.3f, 0.9f}, Tyre, {0, 0, 90}),
                    P(Shape::Cylinder, {0.7f, 0.45f, 1.3f}, {0.9f, 0.3f, 0.9f}, Tyre, {0, 0, 90}),
                    P(Shape::Cylinder, {0.3f, 2.0f, 1.2f}, {0.1f, 1.0f, 0.1f}, Gunmetal)});
    // The drawbar points along +z and begins at 1.9, inside the bed, which ends at 2.
    Add("trailer", {P(Shape::Box, {0, 0.9f, 0}, {2.0f, 0.15f, 4.0f}, Wood),
                    P(Shape::Box, {-0.97f, 1.3f, 0}, {0.06f, 0.7f, 4.0f}, DarkWood),
                    P(Shape::Box, {0.97f, 1.3f, 0}, {0.06f, 0.7f, 4.0f}, DarkWood),
                    P(Shape::Box, {0, 1.4f, 0.6f}, {1.2f, 0.8f, 1.2f}, Hay),
                    P(Shape::Cylinder, {-1.0f, 0.4f, 0}, {0.8f, 0.25f, 0.8f}, Tyre, {0, 0, 90}),
                    P(Shape::Cylinder, {1.0f, 0.4f, 0}, {0.8f, 0.25f, 0.8f}, Tyre, {0, 0, 90}),
                    P(Shape::Box, {0, 0.8f, 2.5f}, {0.1f, 0.1f, 1.2f}, Gunmetal)});
    // The forks run from the mast at z = 0.7 forward to 1.7, close above the ground.
    Add("forklift", {P(Shape::Box, {0, 0.7f, -0.3f}, {1.2f, 0.9f, 1.8f}, Yellow),
                     P(Shape::Box, {0, 1.7f, -0.5f}, {1.1f, 1.1f, 1.0f}, Glass),
                     P(Shape::Box, {0, 2.28f, -0.5f}, {1.2f, 0.06f, 1.1f}, Yellow),
                     P(Shape::Box, {-0.35f, 1.4f, 0.7f}, {0.08f, 2.6f, 0.08f}, Gunmetal),
                     P(Shape::Box, {0.35f, 1.4f, 0.7f}, {0.08f, 2.6f, 0.08f}, Gunmetal),
                     P(Shape::Box, {-0.25f, 0.1f, 1.2f}, {0.1f, 0.05f, 1.0f}, Steel),
                     P(Shape::Box, {0.25f, 0.1f, 1.2f}, {0.1f, 0.05f, 1.0f}, Steel),
                     P(Shape::Cylinder, {-0.6f, 0.3f, 0.3f}, {0.6f, 0.2f, 0.6f}, Tyre, {0, 0, 90}),
                     P(Shape::Cylinder, {0.6f, 0.3f, 0.3f}, {0.6f, 0.2f, 0.6f}, Tyre, {0, 0, 90}),
                     P(Shape::Cylinder, {-0.6f, 0.25f, -0.9f}, {0.5f, 0.2f, 0.5f}, Tyre, {0, 0, 90}),
                     P(Shape::Cylinder, {0.6f, 0.25f, -0.9f}, {0.5f, 0.2f, 0.5f}, Tyre, {0, 0, 90})});
    std::vector<Part> pallets;
    // Levels repeat every 0.9, with y at 0.35, 1.25 and 2.15; each has a pallet below y and its
    // load around it.
    for (int level = 0; level < 3; ++level) {
        const float y = 0.35f + static_cast<float>(level) * 0.9f;
        pallets.push_back(P(Shape::Box, {0, y - 0.3f, 0}, {1.2f, 0.15f, 1.0f}, Wood));
        pallets.push_back(P(Shape::Box, {0, y + 0.07f, 0}, {1.1f, 0.6f, 0.9f}, {0.75f, 0.65f, 0.45f}));
    }
    Add("pallet_stack", pallets);

    // Long props: their length runs along x, their origin in their middle.
    std::vector<Part> houses;
    // House middles are at -10.5, -3.5, 3.5 and 10.5. Each house is 7 wide, so the row is closed
    // and spans -14 to 14 around its origin.
    for (int i = 0; i < 4; ++i) {
        const float x = -10.5f + static_cast<float>(i) * 7.0f;
        const glm::vec3 wall = i % 2 == 0 ? Brick : Plaster;
        houses.push_back(P(Shape::Box, {x, 0, 0}, {7.0f, 8.0f, 4.0f}, wall));
        houses.push_back(P(Shape::Box, {x, 4.1f, 0}, {7.1f, 0.3f, 4.2f}, {0.3f, 0.28f, 0.27f}));
        for (const float y : {-1.4f, 1.8f}) {
            for (const float dx : {-2.0f, 0.0f, 2.0f}) {
                // The door takes the place of the lower middle window. It spans -4.0 to -1.6, so
                // its foot is level with the bottom of the wall.
                if (y < 0.0f && dx == 0.0f) {
                    houses.push_back(P(Shape::Box, {x, -2.8f, -2.01f}, {1.2f, 2.4f, 0.05f}, DarkWood));
                    continue;
                }
                houses.push_back(P(Shape::Box, {x + dx, y, -2.01f}, {1.1f, 1.4f, 0.05f}, Window));
            }
        }
    }
    Add("house_row", houses);
    std::vector<Part> containers;
    const glm::vec3 paints[] = {
        {0.65f, 0.2f, 0.15f}, {0.15f, 0.35f, 0.55f}, {0.2f, 0.45f, 0.3f}, {0.75f, 0.55f, 0.15f}};
    for (int i = 0; i < 4; ++i) {
        // A step of 6.1 for boxes 6 long leaves a gap of 0.1 between neighbours.
        const float x = -9.0f + static_cast<float>(i) * 6.1f;
        containers.push_back(P(Shape::Box, {x, 0, 0}, {6.0f, 2.6f, 2.4f}, paints[i]));
        // The upper box is shifted by 1.5, so it rests on the lower boxes i and i + 1. Taking
        // paint i + 2 gives it another colour than both; the modulo wraps it, so i = 3 uses paint
        // 1.
        containers.push_back(P(Shape::Box, {x + 1.5f, 2.6f, 0}, {6.0f, 2.6f, 2.4f}, paints[(i + 2) % 4]));
        // Five ribs 1.2 apart, in a darker shade of the box's own paint, on the lower row only.
        for (int rib = -2; rib <= 2; ++rib) {
            containers.push_back(P(Shape::Box, {x + static_cast<float>(rib) * 1.2f, 0, -1.21f},
                                   {0.08f, 2.5f, 0.04f}, paints[i] * 0.7f));
        }
    }
    Add("container_stack", containers);
    // The door and its crossed boards lie in layers, with front faces at -0.235 and -0.255 against
    // the wall's -0.2, so each one covers what is behind it.
    Add("barn_wall", {P(Shape::Box, {}, {20.0f, 4.0f, 0.4f}, {0.6f, 0.16f, 0.12f}),
                      P(Shape::Box, {0, 2.4f, 0}, {20.4f, 0.8f, 0.6f}, {0.35f, 0.3f, 0.28f}),
                      P(Shape::Box, {0, -0.6f, -0.21f}, {4.0f, 2.8f, 0.05f}, DarkWood),
                      P(Shape::Box, {0, -0.6f, -0.23f}, {4.0f, 0.2f, 0.05f}, Board, {0, 0, 35}),
                      P(Shape::Box, {0, -0.6f, -0.23f}, {4.0f, 0.2f, 0.05f}, Board, {0, 0, -35})});
    std::vector<Part> fence;
    // Thirteen posts 2 apart, from -12 to 12; the rails are 24 long and so end in the middle of
    // the outer posts.
    for (int post = -6; post <= 6; ++post)
        fence.push_back(
            P(Shape::Box, {static_cast<float>(post) * 2.0f, 0, 0}, {0.12f, 1.2f, 0.12f}, DarkWood));
    fence.push_back(P(Shape::Box, {0, 0.3f, 0}, {24.0f, 0.12f, 0.05f}, Wood));
    fence.push_back(P(Shape::Box, {0, -0.2f, 0}, {24.0f, 0.12f, 0.05f}, Wood));
    Add("fence", fence);

    // Small things standing on their middle.
    Add("hay_bale", {P(Shape::Cylinder, {}, {1.0f, 1.2f, 1.0f}, Hay, {0, 0, 90}),
                     P(Shape::Cylinder, {}, {1.02f, 0.06f, 1.02f}, Wood, {0, 0, 90})});
    Add("bin", {P(Shape::Cylinder, {0, -0.05f, 0}, {0.6f, 0.9f, 0.6f}, {0.2f, 0.3f, 0.22f}),
                P(Shape::Cylinder, {0, 0.43f, 0}, {0.66f, 0.08f, 0.66f}, {0.15f, 0.22f, 0.17f})});
    // The white band has radius 0.15, wider than the cone at that height, which is about 0.1, so
    // it shows all around.
    Add("traffic_cone", {P(Shape::Cone, {0, 0.03f, 0}, {0.4f, 0.54f, 0.4f}, {0.95f, 0.4f, 0.1f}),
                         P(Shape::Cylinder, {0, 0.05f, 0}, {0.3f, 0.08f, 0.3f}, White),
                         P(Shape::Box, {0, -0.28f, 0}, {0.5f, 0.04f, 0.5f}, {0.95f, 0.4f, 0.1f})});
    Add("oil_drum", {P(Shape::Cylinder, {}, {0.6f, 1.0f, 0.6f}, {0.15f, 0.3f, 0.5f}),
                     P(Shape::Cylinder, {0, 0.2f, 0}, {0.62f, 0.05f, 0.62f}, Steel),
                     P(Shape::Cylinder, {0, -0.2f, 0}, {0.62f, 0.05f, 0.62f}, Steel)});
    std::vector<Part> tyres;
    // Tyres 0.25 thick at steps of 0.27 leave a groove of 2 cm between them; the stack stays
    // centred on its origin.
    for (int i = 0; i < 3; ++i)
        tyres.push_back(
            P(Shape::Cylinder, {0, -0.27f + static_cast<float>(i) * 0.27f, 0}, {0.8f, 0.25f, 0.8f}, Tyre));
    Add("tyre_stack", tyres);
    // The stick lies almost flat, and the glowing ball sits at its +x end.
    Add("flare",
        {P(Shape::Cylinder, {0, 0, 0}, {0.06f, 0.2f, 0.06f}, Red, {0, 0, 80}),
         Untinted(P(Shape::Sphere, {0.1f, 0.02f, 0}, glm::vec3(0.12f), {1.0f, 0.25f, 0.1f}, {}, true))});
    // Unlike the small things above, the sign has its origin at the foot of its posts, which run
    // from 0 to 1.8.
    Add("sign_board", {P(Shape::Box, {-0.9f, 0.9f, 0}, {0.12f, 1.8f, 0.12f}, DarkWood),
                       P(Shape::Box, {0.9f, 0.9f, 0}, {0.12f, 1.8f, 0.12f}, DarkWood),
                       P(Shape::Box, {0, 1.5f, 0}, {2.2f, 0.8f, 0.08f}, Board),
                       P(Shape::Box, {0, 1.5f, -0.045f}, {1.8f, 0.1f, 0.01f}, Red),
                       P(Shape::Box, {0, 1.3f, -0.045f}, {1.4f, 0.08f, 0.01f}, DarkWood)});
    // The origin is in the middle of the panel and the posts hang down from it to y = -6, so the
    // object has to be placed 6 above the ground.
    Add("billboard", {P(Shape::Box, {-3.0f, -3.0f, 0.2f}, {0.3f, 6.0f, 0.3f}, Steel),
                      P(Shape::Box, {3.0f, -3.0f, 0.2f}, {0.3f, 6.0f, 0.3f}, Steel),
                      P(Shape::Box, {0, 0, 0}, {9.0f, 3.6f, 0.2f}, White),
                      P(Shape::Box, {-2.0f, 0.3f, -0.11f}, {3.6f, 2.2f, 0.02f}, Red),
                      P(Shape::Box, {2.3f, 0.6f, -0.11f}, {3.2f, 0.5f, 0.02f}, Gunmetal),
                      P(Shape::Box, {2.3f, -0.3f, -0.11f}, {2.6f, 0.4f, 0.02f}, Gunmetal)});
    // Tall things standing on their foot.
    Add("windmill_tower", {P(Shape::Cone, {0, 3.6f, 0}, {2.0f, 8.0f, 2.0f}, Plaster),
                           P(Shape::Cylinder, {0, 3.0f, 0}, {1.7f, 6.0f, 1.7f}, Plaster),
                           P(Shape::Box, {0, 7.0f, 0}, {0.9f, 0.9f, 1.2f}, DarkWood),
                           P(Shape::Box, {0, 0.9f, -0.8f}, {0.8f, 1.8f, 0.2f}, DarkWood)});
    // The origin is in the hub, so turning the object about z spins the blades. They start 0.2
    // from the centre, inside the hub's radius of 0.25.
    Add("windmill_blades", {P(Shape::Box, {0, 2.4f, 0}, {0.9f, 4.4f, 0.06f}, Board),
                            P(Shape::Box, {0, -2.4f, 0}, {0.9f, 4.4f, 0.06f}, Board),
                            P(Shape::Box, {2.4f, 0, 0}, {4.4f, 0.9f, 0.06f}, Board),
                            P(Shape::Box, {-2.4f, 0, 0}, {4.4f, 0.9f, 0.06f}, Board),
                            P(Shape::Cylinder, {0, 0, 0}, {0.5f, 0.3f, 0.5f}, DarkWood, {90, 0, 0})});
    std::vector<Part> tower;
    // Platforms at y = 1, 3 and so on up to 17, held by four corner posts from 0 to 18.
    for (int i = 0; i < 9; ++i) {
        const float y = 1.0f + static_cast<float>(i) * 2.0f;
        tower.push_back(P(Shape::Box, {0, y, 0}, {1.6f, 0.1f, 1.6f}, Yellow));
    }
    for (const float x : {-0.75f, 0.75f}) {
        for (const float z : {-0.75f, 0.75f})
            tower.push_back(P(Shape::Box, {x, 9.0f, z}, {0.14f, 18.0f, 0.14f}, Yellow));
    }
    Add("crane_tower", tower);
    // The origin is at the foot of the cabin, where the jib meets the tower, so a turn about y
    // swings it around the tower. The jib reaches from x = -4 to 12, the counterweight hangs
    // behind it, and the rope drops 8 from the jib at x = 10.
    Add("crane_jib", {P(Shape::Box, {4.0f, 0.4f, 0}, {16.0f, 0.8f, 1.0f}, Yellow),
                      P(Shape::Box, {-5.0f, 0.2f, 0}, {2.0f, 1.4f, 1.4f}, Concrete),
                      P(Shape::Box, {0, 1.0f, 0}, {1.6f, 1.2f, 1.4f}, Glass),
                      P(Shape::Box, {10.0f, -4.0f, 0}, {0.04f, 8.0f, 0.04f}, Gunmetal)});
}

// Searches from front to back and gives null for an unknown name. The pointer leads into _looks,
// so it does not own the look.
const PlaceholderMeshes::Look* PlaceholderMeshes::Find(std::string_view name) const {
    for (const auto& [lookName, look] : _looks) {
        if (lookName == name) return &look;
    }
    return nullptr;
}

// Joins the parts of each look into one mesh. The mesh has no place for a part's colour, tint,
// glow or bone index, so whoever draws it needs the look from For to get them. Parts on bones keep
// their bone-local positions here; no pose is applied, so in this mesh they gather around the
// origin.
void PlaceholderMeshes::Register() {
    // Drops the addresses of an earlier run, so that For does not answer for meshes registered
    // before.
    _registered.clear();
    for (const auto& [name, look] : _looks) {
        if (name == "disc") continue;
        std::vector<MeshVertex> vertices;
        std::vector<std::uint32_t> indices;
        for (const Part& part : look.parts) {
            // Parts are scaled unevenly, which would tilt normals multiplied by the plain matrix.
            // Stretching x by 2 must turn a normal along (1, 1, 0) towards (0.5, 1, 0), which the
            // inverse transpose does. It also changes the length, hence the normalize below.
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(part.local)));
            for (int i = part.range.first; i < part.range.first + part.range.count; ++i) {
                const Vertex& v = _vertices[static_cast<std::size_t>(i)];
                // Taken before the push, so it is the index of the vertex about to be added. The
                // range is already unrolled, so the indices simply count up 0, 1, 2 across all
                // parts of the look.
                indices.push_back(static_cast<std::uint32_t>(vertices.size()));
                vertices.push_back({glm::vec3(part.local * glm::vec4(v.position, 1.0f)),
                                    glm::normalize(normal * v.normal), v.uv});
            }
        }
        const Mesh& added =
            Mesh::Add(Mesh(std::string(name), std::move(vertices), std::move(indices), look.bones));
        // The key is the address of the mesh that Add returned, not of the temporary passed in.
        _registered[&added] = &look;
    }
}

// Compares addresses, not names, so a copy of a registered mesh is not recognised. Null means the
// mesh has no look, and the caller has to draw it as an ordinary mesh.
const PlaceholderMeshes::Look* PlaceholderMeshes::For(const Mesh* mesh) const {
    const auto it = _registered.find(mesh);
    return it == _registered.end() ? nullptr : it->second;
}

}  // namespace holdout
