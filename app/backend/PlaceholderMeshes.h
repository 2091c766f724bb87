#pragma once

// The shapes the windowed game draws for the meshes that the level data names: each mesh is a few
// coloured parts built from procedural primitives (box, cylinder, cone, sphere, capsule, quad, plane,
// disc),
// sized like the colliders the data gives the same objects. The plain primitive names ("box",
// "sphere", ...) draw the primitive in white; "disc" is a flat round face towards -z (for billboards). A name
// that is not known draws as a grey box.
//
// All vertices live in one buffer (Vertices); a part points at its primitive's range of it.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace holdout {

class PlaceholderMeshes {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };
    struct Range {
        int first = 0;
        int count = 0;
    };
    struct Part {
        Range range;
        glm::mat4 local{1.0f};
        glm::vec3 color{1.0f};
        // Drawn unlit and additive (muzzle flashes).
        bool glow = false;
    };
    struct Mesh {
        std::vector<Part> parts;
    };

    PlaceholderMeshes();

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    // The mesh of a name; `known` tells whether it was one of ours or the fallback box.
    const Mesh& Find(std::string_view name, bool& known) const;

private:
    enum class Shape { Box, Cylinder, Cone, Sphere, Capsule, Quad, Plane, Disc };
    Range Build(Shape shape);
    void Add(std::string_view name, std::vector<Part> parts);

    std::vector<Vertex> _vertices;
    std::vector<Range> _shapes;
    std::vector<std::pair<std::string_view, Mesh>> _meshes;
    Mesh _fallback;

    Part P(Shape shape, glm::vec3 center, glm::vec3 size, glm::vec3 color, glm::vec3 eulerDegrees = {},
           bool glow = false) const;
};

}  // namespace holdout
