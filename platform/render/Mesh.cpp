/*
 * Builds triangle meshes in code and keeps the named ones in a library shared by the whole
 * process. A shape is described as flat faces, as rings about the y axis or as a fan around a
 * centre point; the helpers append its vertices first, then the indices into them, and AddTriangle
 * settles the winding from the normals. Shapes come back unnamed, with their bounds worked out by
 * the constructor. Find and Add work on the same library, which fills itself with the primitives
 * the first time either is called.
 */
#include "platform/render/Mesh.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <map>
#include <memory>

namespace holdout {

namespace {

// Adds a triangle wound so that it faces the way its vertices' normals point: counter-clockwise on the
// screen seen from the front, which in our left-handed space means cross(b - a, c - a) points away from
// the normal.
void AddTriangle(const std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices,
                 std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The sum stands in for the face's normal. Its length does not matter, as only the sign of the
    // dot product below is used.
    const glm::vec3 normal = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    const glm::vec3 winding =
        glm::cross(vertices[b].position - vertices[a].position, vertices[c].position - vertices[a].position);
    // Swapping two corners reverses the winding, so callers may pass corners in either order. A
    // triangle with no area gives 0 and keeps its order.
    if (glm::dot(winding, normal) > 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

// A quad of a grid: corners a, b (next column), c (next row), d (both).
void AddQuad(const std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices, std::uint32_t a,
             std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // Both triangles share the diagonal a-d. For a quad facing -z with corners 0 to 3 this gives
    // 0, 1, 3 and 0, 3, 2.
    AddTriangle(vertices, indices, a, b, d);
    AddTriangle(vertices, indices, a, d, c);
}

// One flat face: centre, outward normal, the axes along its width and height, and its size.
void AddFace(std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices, const glm::vec3& centre,
             const glm::vec3& normal, const glm::vec3& across, const glm::vec3& up, const glm::vec2& size) {
    // Indices count from the start of the whole vertex list, so the face's first index must be
    // taken before its corners are pushed.
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const glm::vec2 uv(static_cast<float>(column), static_cast<float>(row));
            // Shifting uv by a half centres the face: with a width of 2, column 0 lies at -1 and
            // column 1 at +1 along `across`.
            const glm::vec3 position =
                centre + across * ((uv.x - 0.5f) * size.x) + up * ((uv.y - 0.5f) * size.y);
            vertices.push_back(MeshVertex{position, normal, uv});
        }
    }
    AddQuad(vertices, indices, first, first + 1, first + 2, first + 3);
}

// Rings of a round body about y: for each ring its height, radius and the normal's vertical part.
struct Ring {
    float y;
    float radius;
    float normalY;
    // AddRings normalises the two parts together, so only their ratio matters, but they must not
    // both be 0.
    float normalRadial;
    float v;
};

// Lays out one row of vertices per ring and joins neighbouring rows with quads. Rings must come in
// order along the body, as each is joined to the one after it. A sphere of 24 slices and 16 stacks
// has 17 rings of 25 vertices, 425 in all, and 16 * 24 quads.
void AddRings(std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices,
              const std::vector<Ring>& rings, int slices) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    // The first and last columns lie at the same place but carry u = 0 and u = 1. Sharing one
    // vertex there would squeeze the whole texture backwards into the last slice.
    const auto columns = static_cast<std::uint32_t>(slices + 1);
    for (const Ring& ring : rings) {
        for (int slice = 0; slice <= slices; ++slice) {
            // `slices` must be above 0, since it divides here.
            const float u = static_cast<float>(slice) / static_cast<float>(slices);
            const float angle = u * glm::two_pi<float>();
            const glm::vec3 radial(std::sin(angle), 0.0f, std::cos(angle));
            vertices.push_back(
                MeshVertex{radial * ring.radius + glm::vec3(0.0f, ring.y, 0.0f),
                           glm::normalize(radial * ring.normalRadial + glm::vec3(0.0f, ring.normalY, 0.0f)),
                           glm::vec2(u, ring.v)});
        }
    }
    // Written as row + 1 < size rather than row < size - 1, which would wrap round to a huge
    // number for an empty list.
    for (std::uint32_t row = 0; row + 1 < rings.size(); ++row) {
        for (std::uint32_t column = 0; column < static_cast<std::uint32_t>(slices); ++column) {
            const std::uint32_t a = first + row * columns + column;
            AddQuad(vertices, indices, a, a + 1, a + columns, a + columns + 1);
        }
    }
}

// A flat disc closing a round body at height y, facing up (+1) or down (-1).
void AddCap(std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices, float y, float radius,
            float facing, int slices) {
    const glm::vec3 normal(0.0f, facing, 0.0f);
    // The cap has its own rim vertices, though the side has some at the same places: their normals
    // point along y instead of outwards, which keeps the edge sharp in shading.
    const auto centre = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(MeshVertex{glm::vec3(0.0f, y, 0.0f), normal, glm::vec2(0.5f)});
    for (int slice = 0; slice <= slices; ++slice) {
        const float angle = static_cast<float>(slice) / static_cast<float>(slices) * glm::two_pi<float>();
        const glm::vec2 around(std::sin(angle), std::cos(angle));
        vertices.push_back(MeshVertex{glm::vec3(around.x * radius, y, around.y * radius), normal,
                                      glm::vec2(0.5f) + around * 0.5f});
    }
    for (int slice = 0; slice < slices; ++slice) {
        const auto edge = centre + 1 + static_cast<std::uint32_t>(slice);
        // The same order serves both facings, because AddTriangle turns the triangles of one of
        // them round.
        AddTriangle(vertices, indices, centre, edge, edge + 1);
    }
}

// Rings of a hemisphere from the pole (stack 0) to the equator, lifted by `offset`.
void HemisphereRings(std::vector<Ring>& rings, float radius, float offset, float facing, int stacks, float v0,
                     float v1, bool fromPole) {
    for (int i = 0; i <= stacks; ++i) {
        // Counting down from the equator lets a lower half continue the rings of an upper one from
        // top to bottom. `v` follows i, not the stack, so it runs from v0 to v1 in the order the
        // rings are added.
        const int stack = fromPole ? i : stacks - i;
        const float latitude =
            glm::half_pi<float>() * (1.0f - static_cast<float>(stack) / static_cast<float>(stacks));
        const float t = static_cast<float>(i) / static_cast<float>(stacks);
        rings.push_back(Ring{offset + facing * radius * std::sin(latitude), radius * std::cos(latitude),
                             facing * std::sin(latitude), std::cos(latitude), v0 + (v1 - v0) * t});
    }
}

// Owns the named meshes. Each sits in its own allocation, so its address holds while the map
// grows, and std::less<> lets Find look up a string_view without making a string.
struct Library {
    std::map<std::string, std::unique_ptr<Mesh>, std::less<>> meshes;

    Library() {
        Put(Mesh::Box(glm::vec3(1.0f)), "box");
        Put(Mesh::Sphere(0.5f, 24, 16), "sphere");
        Put(Mesh::Cylinder(0.5f, 2.0f, 24), "cylinder");
        Put(Mesh::Capsule(0.5f, 2.0f, 24, 8), "capsule");
        Put(Mesh::Quad(glm::vec2(1.0f)), "quad");
        Put(Mesh::Plane(glm::vec2(10.0f)), "plane");
    }

    void Put(Mesh mesh, const char* name) {
        // The shape functions return meshes without a name, so the mesh is built again under its
        // own.
        meshes[name] = std::make_unique<Mesh>(name, mesh.Vertices(), mesh.Indices());
    }
};

Library& Meshes() {
    // Made on the first call, so the primitives are there before any lookup, whatever the order in
    // which other statics start.
    static Library library;
    return library;
}

}  // namespace

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices,
           std::vector<std::string> bones)
    : _name(std::move(name)),
      _vertices(std::move(vertices)),
      _indices(std::move(indices)),
      _bones(std::move(bones)) {
    // A mesh without vertices keeps its default bounds, both at the origin.
    if (_vertices.empty()) return;
    // Starting from a real vertex rather than from zero keeps the origin out of the box of a mesh
    // that lies away from it.
    _boundsMin = _boundsMax = _vertices.front().position;
    for (const MeshVertex& vertex : _vertices) {
        _boundsMin = glm::min(_boundsMin, vertex.position);
        _boundsMax = glm::max(_boundsMax, vertex.position);
    }
}

const Mesh* Mesh::Find(std::string_view name) {
    const Library& library = Meshes();
    const auto it = library.meshes.find(name);
    return it == library.meshes.end() ? nullptr : it->second.get();
}

const Mesh& Mesh::Add(Mesh mesh) {
    // Indexing makes an empty slot for a new name, which is how a first Add is told from a
    // replacement.
    std::unique_ptr<Mesh>& slot = Meshes().meshes[mesh._name];
    if (!slot) {
        slot = std::make_unique<Mesh>(std::move(mesh));
    } else {
        // Those holding the old pointer see the new contents.
        const std::uint64_t version = slot->_version + 1;
        *slot = std::move(mesh);
        // The move also overwrote the version with the incoming mesh's own, so the count is read
        // before it and put back after, one higher.
        slot->_version = version;
    }
    return *slot;
}

Mesh Mesh::Box(const glm::vec3& size) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // Each face has four vertices of its own, 24 in all, so that normals stay flat. `across`
    // points to the right of someone facing that side from outside, which keeps textures from
    // being mirrored.
    AddFace(vertices, indices, -z * half.z, -z, x, y, {size.x, size.y});
    AddFace(vertices, indices, z * half.z, z, -x, y, {size.x, size.y});
    AddFace(vertices, indices, x * half.x, x, z, y, {size.z, size.y});
    AddFace(vertices, indices, -x * half.x, -x, -z, y, {size.z, size.y});
    AddFace(vertices, indices, y * half.y, y, x, z, {size.x, size.z});
    AddFace(vertices, indices, -y * half.y, -y, x, -z, {size.x, size.z});
    return Mesh("", std::move(vertices), std::move(indices));
}

Mesh Mesh::Sphere(float radius, int slices, int stacks) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Ring> rings;
    for (int stack = 0; stack <= stacks; ++stack) {
        const float t = static_cast<float>(stack) / static_cast<float>(stacks);
        // Latitude runs from a quarter turn up to a quarter turn down, so rings go from the top
        // pole to the bottom one. Its sine and cosine give both the place on the sphere and the
        // normal.
        const float latitude = glm::half_pi<float>() - t * glm::pi<float>();
        rings.push_back(Ring{radius * std::sin(latitude), radius * std::cos(latitude), std::sin(latitude),
                             std::cos(latitude), 1.0f - t});
    }
    AddRings(vertices, indices, rings, slices);
    return Mesh("", std::move(vertices), std::move(indices));
}

Mesh Mesh::Cylinder(float radius, float height, int slices) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    const float half = height * 0.5f;
    // The side's normals are level, so two rings are enough.
    AddRings(vertices, indices, {Ring{half, radius, 0.0f, 1.0f, 1.0f}, Ring{-half, radius, 0.0f, 1.0f, 0.0f}},
             slices);
    AddCap(vertices, indices, half, radius, 1.0f, slices);
    AddCap(vertices, indices, -half, radius, -1.0f, slices);
    return Mesh("", std::move(vertices), std::move(indices));
}

Mesh Mesh::Capsule(float radius, float height, int slices, int stacks) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5, so the poles lie at
    // +1 and -1. A height below the diameter gives 0, and the body is then a sphere of that
    // radius.
    const float straight = std::max(0.0f, height * 0.5f - radius);
    std::vector<Ring> rings;
    HemisphereRings(rings, radius, straight, 1.0f, stacks, 1.0f, 0.75f, true);
    // No rings are needed for the straight side: AddRings joins the upper equator to this lower
    // one, with v going from 0.75 to 0.25.
    HemisphereRings(rings, radius, -straight, -1.0f, stacks, 0.25f, 0.0f, false);
    AddRings(vertices, indices, rings, slices);
    return Mesh("", std::move(vertices), std::move(indices));
}

Mesh Mesh::Quad(const glm::vec2& size) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    AddFace(vertices, indices, glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0),
            size);
    return Mesh("", std::move(vertices), std::move(indices));
}

Mesh Mesh::Plane(const glm::vec2& size) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    AddFace(vertices, indices, glm::vec3(0.0f), glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1),
            size);
    return Mesh("", std::move(vertices), std::move(indices));
}

Mesh Mesh::Cone(float radius, float height, int slices) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    const float half = height * 0.5f;
    const float slant = std::sqrt(radius * radius + height * height);
    // The normal is at right angles to the slope. Radius 3 and height 4 give a slant of 5 and a
    // normal of 0.8 outwards and 0.6 up.
    const float normalY = radius / slant, normalRadial = height / slant;
    AddRings(
        vertices, indices,
        {Ring{half, 0.0f, normalY, normalRadial, 1.0f}, Ring{-half, radius, normalY, normalRadial, 0.0f}},
        slices);
    AddCap(vertices, indices, -half, radius, -1.0f, slices);
    return Mesh("", std::move(vertices), std::move(indices));
}

Mesh Mesh::Disc(float radius, int slices) {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    const glm::vec3 normal(0.0f, 0.0f, -1.0f);
    vertices.push_back(MeshVertex{glm::vec3(0.0f), normal, glm::vec2(0.5f)});
    for (int slice = 0; slice <= slices; ++slice) {
        const float angle = static_cast<float>(slice) / static_cast<float>(slices) * glm::two_pi<float>();
        // The same pair gives position and texture coordinate, so the disc shows the circle that
        // fits inside the texture.
        const glm::vec2 around(std::cos(angle), std::sin(angle));
        vertices.push_back(
            MeshVertex{glm::vec3(around * radius, 0.0f), normal, glm::vec2(0.5f) + around * 0.5f});
    }
    for (int slice = 0; slice < slices; ++slice) {
        const auto edge = 1 + static_cast<std::uint32_t>(slice);
        AddTriangle(vertices, indices, 0, edge, edge + 1);
    }
    return Mesh("", std::move(vertices), std::move(indices));
}

}  // namespace holdout
