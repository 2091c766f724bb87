#pragma once

// What the scene looks like after a frame, for a front end to draw: plain data that the world fills at
// the end of every frame (World::GetDrawList) and reuses, so that a steady scene allocates nothing.
// Everything it points to (meshes, materials) stays valid until the world steps again.
//
// Space: world units, x right, y up, z forward (left-handed). The camera's view matrix maps world
// space to the camera's space (looking along +z, y up); its projection is glm::perspectiveLH_NO with
// the camera's field of view, clip planes and the screen's aspect.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Color.h"

namespace holdout {

class Material;
class Mesh;

struct DrawCamera {
    // False when no main camera runs: nothing of the scene can be seen.
    bool present = false;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float aspect = 1.0f;
};

struct MeshDraw {
    // Never null.
    const Mesh* mesh = nullptr;
    glm::mat4 world{1.0f};
    // The first material in effect (the renderer's own copy, else the shared one; nullptr with none),
    // for its shader name and any other property.
    const Material* material = nullptr;
    // Its "_Color", "_EmissionColor" (black when it has none) and "_OutlineSize" (0 when none).
    Color color;
    Color emission{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineSize = 0.0f;
    // Bent by an animated skeleton: the world matrices of its mesh's bones are bones[firstBone] on,
    // boneCount of them, in the mesh's order (a bone not found stands at the renderer's own pose).
    bool skinned = false;
    std::uint32_t firstBone = 0;
    std::uint32_t boneCount = 0;
    // The second material's "_Color" (the first's when there is no second), for meshes of two materials.
    Color secondColor;
};

enum class LightType : std::uint8_t { Directional, Point };

struct LightDraw {
    LightType type = LightType::Point;
    glm::vec3 position{0.0f};
    // Where a directional light shines to: its object's forward axis.
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    Color color;
    float intensity = 1.0f;
    // A point light's reach in world units.
    float range = 10.0f;
};

struct SkyDraw {
    // False without a running skybox: the front end clears to its own background.
    bool present = false;
    const Material* material = nullptr;
    // The material's "_Tint" (white when it has none) and "_Rotation" in degrees about y (0 when none).
    Color tint;
    float rotation = 0.0f;
};

// One particle, drawn as a camera-facing square.
struct ParticleDraw {
    glm::vec3 position{0.0f};
    float size = 0.1f;
    Color color;
};

// A visual effect that shows while its object is active (a heat haze, a flash) at its object's pose.
struct EffectDraw {
    glm::mat4 world{1.0f};
};

struct DrawList {
    DrawCamera camera;
    // Kept from frame to frame by the render system, which rewrites only the draws whose pose or
    // material changed and lays the list out afresh when renderers start or stop running.
    std::vector<MeshDraw> meshes;
    std::vector<glm::mat4> bones;
    std::vector<LightDraw> lights;
    SkyDraw sky;
    std::vector<ParticleDraw> particles;
    std::vector<EffectDraw> effects;
    // The world's frame count when the list was filled.
    std::uint64_t frame = 0;

    // Empties the lists made afresh every frame (all but the mesh draws), keeping their memory.
    void ClearFrameLists();
};

}  // namespace holdout
