#include "app/backend/PlaceholderMeshes.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"

namespace holdout {

namespace {
using Vertex = PlaceholderMeshes::Vertex;

// Front faces wind counter-clockwise on the screen of our left-handed view: seen from outside, along
// the outward normal n, the geometric normal cross(b - a, c - a) points against n.
void Triangle(std::vector<Vertex>& out, Vertex a, Vertex b, Vertex c) {
    const glm::vec3 outward = a.normal + b.normal + c.normal;
    if (glm::dot(glm::cross(b.position - a.position, c.position - a.position), outward) > 0.0f)
        std::swap(b, c);
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

void Quad(std::vector<Vertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    Triangle(out, {a, n}, {b, n}, {c, n});
    Triangle(out, {a, n}, {c, n}, {d, n});
}

void Box(std::vector<Vertex>& out) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f);
            u[(axis + 1) % 3] = 0.5f;
            glm::vec3 v(0.0f);
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = n * 0.5f;
            Quad(out, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
}

constexpr int Segments = 20;

// Along y from -0.5 to 0.5, radius `bottom` below and `top` above, with caps.
void Frustum(std::vector<Vertex>& out, float bottom, float top) {
    const float slope = bottom - top;
    for (int i = 0; i < Segments; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / Segments;
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / Segments;
        const glm::vec3 d0(std::cos(a0), 0.0f, std::sin(a0));
        const glm::vec3 d1(std::cos(a1), 0.0f, std::sin(a1));
        const glm::vec3 n0 = glm::normalize(d0 + glm::vec3(0.0f, slope, 0.0f));
        const glm::vec3 n1 = glm::normalize(d1 + glm::vec3(0.0f, slope, 0.0f));
        const glm::vec3 low0 = d0 * bottom - glm::vec3(0, 0.5f, 0);
        const glm::vec3 low1 = d1 * bottom - glm::vec3(0, 0.5f, 0);
        const glm::vec3 high0 = d0 * top + glm::vec3(0, 0.5f, 0);
        const glm::vec3 high1 = d1 * top + glm::vec3(0, 0.5f, 0);
        Triangle(out, {low0, n0}, {low1, n1}, {high1, n1});
        if (top > 0.0f) Triangle(out, {low0, n0}, {high1, n1}, {high0, n0});
        const glm::vec3 up(0, 1, 0);
        if (top > 0.0f) Triangle(out, {glm::vec3(0, 0.5f, 0), up}, {high0, up}, {high1, up});
        Triangle(out, {glm::vec3(0, -0.5f, 0), -up}, {low0, -up}, {low1, -up});
    }
}

// A sphere of radius 0.5 whose upper and lower halves sit `stretch` above and below the middle.
void Sphere(std::vector<Vertex>& out, float radius, float stretch) {
    constexpr int Rings = 12;
    auto at = [&](int ring, int segment, bool upper) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / Rings;
        const float azimuth = glm::two_pi<float>() * static_cast<float>(segment) / Segments;
        const glm::vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                          std::sin(polar) * std::sin(azimuth));
        const float shift = upper ? stretch : -stretch;
        return Vertex{n * radius + glm::vec3(0, shift, 0), n};
    };
    for (int ring = 0; ring < Rings; ++ring) {
        for (int segment = 0; segment < Segments; ++segment) {
            const bool upper = ring < Rings / 2;
            const Vertex a = at(ring, segment, upper), b = at(ring + 1, segment, upper),
                         c = at(ring + 1, segment + 1, upper), d = at(ring, segment + 1, upper);
            if (ring > 0) Triangle(out, a, b, d);
            if (ring < Rings - 1) Triangle(out, b, c, d);
        }
        if (ring == Rings / 2 - 1 && stretch > 0.0f) {
            // The capsule's side between the two halves.
            for (int segment = 0; segment < Segments; ++segment) {
                const Vertex low0 = at(Rings / 2, segment, false), low1 = at(Rings / 2, segment + 1, false);
                const Vertex high0 = at(Rings / 2, segment, true), high1 = at(Rings / 2, segment + 1, true);
                Triangle(out, low0, low1, high1);
                Triangle(out, low0, high1, high0);
            }
        }
    }
}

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
}  // namespace

PlaceholderMeshes::Range PlaceholderMeshes::Build(Shape shape) {
    const int first = static_cast<int>(_vertices.size());
    switch (shape) {
        case Shape::Box:
            Box(_vertices);
            break;
        case Shape::Cylinder:
            Frustum(_vertices, 0.5f, 0.5f);
            break;
        case Shape::Cone:
            Frustum(_vertices, 0.5f, 0.0f);
            break;
        case Shape::Sphere:
            Sphere(_vertices, 0.5f, 0.0f);
            break;
        case Shape::Capsule:
            Sphere(_vertices, 0.5f, 0.5f);
            break;
        case Shape::Quad:
            Quad(_vertices, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0},
                 {0, 0, -1});
            break;
        case Shape::Disc:
            for (int i = 0; i < 12; ++i) {
                const float a0 = glm::two_pi<float>() * static_cast<float>(i) / 12.0f;
                const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / 12.0f;
                const glm::vec3 n(0, 0, -1);
                Triangle(_vertices, {glm::vec3(0.0f), n},
                         {glm::vec3(std::cos(a0), std::sin(a0), 0) * 0.5f, n},
                         {glm::vec3(std::cos(a1), std::sin(a1), 0) * 0.5f, n});
            }
            break;
        case Shape::Plane:
            Quad(_vertices, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
            break;
    }
    return {first, static_cast<int>(_vertices.size()) - first};
}

PlaceholderMeshes::Part PlaceholderMeshes::P(Shape shape, glm::vec3 center, glm::vec3 size, glm::vec3 color,
                                             glm::vec3 eulerDegrees, bool glow) const {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), center) *
                            glm::mat4_cast(Transform::QuatFromEuler(eulerDegrees)) *
                            glm::scale(glm::mat4(1.0f), size);
    return Part{_shapes[static_cast<std::size_t>(shape)], local, color, glow};
}

void PlaceholderMeshes::Add(std::string_view name, std::vector<Part> parts) {
    _looks.emplace_back(name, Look{std::move(parts)});
}

PlaceholderMeshes::PlaceholderMeshes() {
    for (Shape shape : {Shape::Box, Shape::Cylinder, Shape::Cone, Shape::Sphere, Shape::Capsule, Shape::Quad,
                        Shape::Plane, Shape::Disc}) {
        _shapes.push_back(Build(shape));
    }
    Add("disc", {P(Shape::Disc, {}, glm::vec3(1), glm::vec3(1.0f))});

    Add("ground", {P(Shape::Box, {}, {40, 1, 40}, {0.38f, 0.45f, 0.3f}),
                   P(Shape::Box, {0, 0.505f, 10}, {1.2f, 0.01f, 16}, {0.5f, 0.5f, 0.44f})});
    // A board with a red ring and bull's-eye on the side that faces the player (-z), on two legs.
    Add("target_board", {P(Shape::Box, {}, {1, 2, 0.2f}, Board),
                         P(Shape::Cylinder, {0, 0.3f, -0.1f}, {0.8f, 0.02f, 0.8f}, Red, {90, 0, 0}),
                         P(Shape::Cylinder, {0, 0.3f, -0.11f}, {0.55f, 0.02f, 0.55f}, Board, {90, 0, 0}),
                         P(Shape::Cylinder, {0, 0.3f, -0.12f}, {0.25f, 0.02f, 0.25f}, Red, {90, 0, 0}),
                         P(Shape::Box, {-0.35f, -1.25f, 0}, {0.08f, 0.5f, 0.08f}, DarkWood),
                         P(Shape::Box, {0.35f, -1.25f, 0}, {0.08f, 0.5f, 0.08f}, DarkWood)});
    Add("concrete_wall", {P(Shape::Box, {}, {14, 4, 0.5f}, Concrete),
                          P(Shape::Box, {0, 1.95f, -0.05f}, {14.1f, 0.12f, 0.62f}, {0.5f, 0.5f, 0.48f})});
    Add("pillar", {P(Shape::Box, {}, {0.4f, 3, 0.4f}, {0.7f, 0.68f, 0.64f}),
                   P(Shape::Box, {0, -1.4f, 0}, {0.5f, 0.2f, 0.5f}, {0.5f, 0.5f, 0.48f})});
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
    Add("muzzle_flash_front", {P(Shape::Quad, {0, 0, 0.02f}, {0.09f, 0.09f, 1}, Flash, {0, 0, 45}, true),
                               P(Shape::Quad, {0, 0, 0.02f}, {0.09f, 0.09f, 1}, Flash, {}, true)});
    Add("muzzle_flash_side", {P(Shape::Quad, {0, 0, 0.06f}, {0.05f, 0.14f, 1}, Flash, {90, 0, 90}, true),
                              P(Shape::Quad, {0, 0, 0.06f}, {0.05f, 0.14f, 1}, Flash, {0, 90, 0}, true)});
}

const PlaceholderMeshes::Look* PlaceholderMeshes::Find(std::string_view name) const {
    for (const auto& [lookName, look] : _looks) {
        if (lookName == name) return &look;
    }
    return nullptr;
}

void PlaceholderMeshes::Register() {
    _registered.clear();
    for (const auto& [name, look] : _looks) {
        if (name == "disc") continue;
        std::vector<MeshVertex> vertices;
        std::vector<std::uint32_t> indices;
        for (const Part& part : look.parts) {
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(part.local)));
            for (int i = part.range.first; i < part.range.first + part.range.count; ++i) {
                const Vertex& v = _vertices[static_cast<std::size_t>(i)];
                indices.push_back(static_cast<std::uint32_t>(vertices.size()));
                vertices.push_back({glm::vec3(part.local * glm::vec4(v.position, 1.0f)),
                                    glm::normalize(normal * v.normal), glm::vec2(0.0f)});
            }
        }
        const Mesh& added = Mesh::Add(Mesh(std::string(name), std::move(vertices), std::move(indices)));
        _registered.emplace_back(&added, &look);
    }
}

const PlaceholderMeshes::Look* PlaceholderMeshes::For(const Mesh* mesh) const {
    for (const auto& [registered, look] : _registered) {
        if (registered == mesh) return look;
    }
    return nullptr;
}

}  // namespace holdout
