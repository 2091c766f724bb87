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

class Mesh;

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
    struct Look {
        std::vector<Part> parts;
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
    enum class Shape { Box, Cylinder, Cone, Sphere, Capsule, Quad, Plane, Disc };
    Range Build(Shape shape);
    void Add(std::string_view name, std::vector<Part> parts);

    std::vector<Vertex> _vertices;
    std::vector<Range> _shapes;
    std::vector<std::pair<std::string_view, Look>> _looks;
    std::vector<std::pair<const Mesh*, const Look*>> _registered;

    Part P(Shape shape, glm::vec3 center, glm::vec3 size, glm::vec3 color, glm::vec3 eulerDegrees = {},
           bool glow = false) const;
};

}  // namespace holdout
