#pragma once

// The shapes the windowed game draws for the meshes that the level data names: each mesh is a few
// coloured parts built from the engine's procedural primitives (box, cylinder, cone, sphere, quad,
// disc), sized like the colliders the data gives the same objects. The engine's own primitive names
// ("box", "sphere", ...) draw the primitive itself; "disc" is a flat round face towards -z (for
// billboards).
//
// A part takes its colour from its look, times the "_Color" of the renderer's first material (or of its
// second, for the two-material zombie parts), or keeps its own colour (eyes, lights). The zombie's
// parts ride on the bones of its rig: their poses are the bones' world poses from the draw list, so
// the parts move with the clips' curves.
//
// All vertices live in one buffer (Vertices); a part points at its primitive's range of it.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"

namespace holdout {

class PlaceholderMeshes {
public:
    using Vertex = MeshVertex;
    struct Range {
        int first = 0;
        int count = 0;
    };
    // Which colour tints a part.
    enum class Tint { First, Second, Own };
    struct Part {
        Range range;
        glm::mat4 local{1.0f};
        glm::vec3 color{1.0f};
        // Drawn unlit and additive (muzzle flashes).
        bool glow = false;
        Tint tint = Tint::First;
        // The index of the mesh's bone it rides on, or -1 for the renderer's own pose.
        int bone = -1;
    };
    struct Look {
        std::vector<Part> parts;
        std::vector<std::string> bones;
    };

    PlaceholderMeshes();

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    // The look of a name, or nullptr.
    const Look* Find(std::string_view name) const;
    // Adds every look but the renderer's own to the engine's meshes (again: the same meshes).
    void Register();
    // The look of an engine mesh that Register added, or nullptr.
    const Look* For(const Mesh* mesh) const;

private:
    enum class Shape { Box, Cylinder, Cone, Sphere, Quad, Disc };
    Range Build(const Mesh& primitive);
    void Add(std::string_view name, std::vector<Part> parts, std::vector<std::string> bones = {});
    void AddZombieLooks();
    void AddArenaLooks();

    std::vector<Vertex> _vertices;
    std::vector<Range> _shapes;
    std::vector<std::pair<std::string_view, Look>> _looks;
    std::unordered_map<const Mesh*, const Look*> _registered;

    Part P(Shape shape, glm::vec3 center, glm::vec3 size, glm::vec3 color, glm::vec3 eulerDegrees = {},
           bool glow = false) const;
};

}  // namespace holdout
