#pragma once

// A triangle mesh: vertices with position, normal and texture coordinate, and indices (three per
// triangle, counter-clockwise seen from the front in a left-handed view: x right, y up, z forward).
//
// Meshes are found by name (Find), once, by whatever draws them. Built in are the procedural
// primitives, all centred on the origin:
//   "box"       1 x 1 x 1
//   "sphere"    diameter 1
//   "cylinder"  diameter 1, height 2, along y
//   "capsule"   diameter 1, height 2 (end to end), along y
//   "quad"      1 x 1 in the x-y plane, facing -z (towards a camera looking along +z)
//   "plane"     10 x 10 in the x-z plane, facing +y
// Other names come from Add (placeholder art, loaded files). Meshes added once stay for the life of the
// process, so a pointer from Find stays valid.
//
// A mesh bent by a skeleton names its bones: paths of objects below the parent of the renderer that
// draws it ("Rig/Spine/ArmL"), which the renderer looks up when it starts. How its vertices follow the
// bones is the front end's business (the placeholder art moves rigid parts with them).

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

class Mesh {
public:
    Mesh() = default;
    Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices,
         std::vector<std::string> bones = {});

    // A built-in or added mesh by name, or nullptr.
    static const Mesh* Find(std::string_view name);
    // Adds (or replaces the contents of) the mesh of that name; returns it.
    static const Mesh& Add(Mesh mesh);

    static Mesh Box(const glm::vec3& size);
    static Mesh Sphere(float radius, int slices, int stacks);
    static Mesh Cylinder(float radius, float height, int slices);
    static Mesh Capsule(float radius, float height, int slices, int stacks);
    static Mesh Quad(const glm::vec2& size);
    static Mesh Plane(const glm::vec2& size);
    // Along y, the point at the top.
    static Mesh Cone(float radius, float height, int slices);
    // A flat round face in the x-y plane, facing -z.
    static Mesh Disc(float radius, int slices);

    const std::string& Name() const { return _name; }
    const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    const std::vector<std::string>& Bones() const { return _bones; }
    // Counts the changes of contents (Add under a name already used), for a front end's cache.
    std::uint64_t Version() const { return _version; }
    // The smallest box around the vertices.
    glm::vec3 BoundsMin() const { return _boundsMin; }
    glm::vec3 BoundsMax() const { return _boundsMax; }

private:
    std::string _name;
    std::vector<MeshVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<std::string> _bones;
    std::uint64_t _version = 0;
    glm::vec3 _boundsMin{0.0f};
    glm::vec3 _boundsMax{0.0f};
};

}  // namespace holdout
