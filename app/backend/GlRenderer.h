#pragma once

// The forward renderer of the windowed game (OpenGL 3.3 core). Each frame it draws the world as it
// stands after World::Step into an RGBA8 picture of the game screen's size:
//   1. the sky: a gradient with a sun and clouds, turned by the sky material's "_Rotation" (degrees);
//   2. every running mesh renderer as its placeholder shape, lit Blinn-Phong by a sun and the level's
//      running lights, tinted by the renderer's material "_Color", glowing with "_EmissionColor" and
//      outlined "_OutlineSize" units wide; muzzle flashes additive and unlit;
//   3. particles as camera-facing billboards (each particle system's emissions, and a steady stream
//      while it plays) and effect objects as a faint shimmer;
//   4. the UI canvases in sort order, each element where the toolkit laid it out.
// The picture goes to the window inside the letterbox (Present) and can be read back for screenshots.
// The camera is the main camera's left-handed perspective, so what is drawn at a screen point is what
// the game's aim ray through that point hits.
//
// Per frame nothing is allocated once the scratch lists have grown to the scene.

#include <array>
#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/backend/Letterbox.h"
#include "app/backend/PlaceholderMeshes.h"
#include "app/backend/TextAtlas.h"

namespace holdout {

class Camera;
class Canvas;
class EffectObject;
class Light;
class MeshRenderer;
class ParticleSystem;
class SceneObject;
class World;

class GlRenderer {
public:
    static constexpr int MaxLights = 8;
    static constexpr int MaxParticles = 2048;

    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs the GL context current. `dataDir` may bring a font (fonts/DejaVuSans.ttf).
    bool Init(const std::string& dataDir, std::string& problem);
    // Draws the world into the picture, `width` x `height` pixels of the game screen's shape (the UI
    // is scaled from the game screen's pixels to the picture's).
    void Render(World& world, int width, int height);
    // Puts the picture into the window's framebuffer at the letterbox, black around it.
    void Present(const Letterbox& letterbox, int drawableWidth, int drawableHeight);
    // The picture as RGBA8, top row first.
    void ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) const;

private:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec4 color{1.0f};
        float age = 0.0f;
        float life = 0.0f;
        float size = 0.1f;
        bool additive = false;
    };
    struct ParticleSource {
        std::uint32_t generation = 0;
        long long emitted = 0;
        glm::vec4 color{1.0f};
        bool additive = false;
        bool seen = false;
    };
    struct MeshSlot {
        std::uint32_t generation = 0;
        const PlaceholderMeshes::Mesh* mesh = nullptr;
    };
    struct UiVertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };

    void EnsureTarget(int width, int height);
    void DrawSky(World& world, const glm::mat4& viewProjection);
    void DrawMeshes(const glm::mat4& viewProjection, const glm::vec3& eye, bool glowPass);
    void CollectLights(World& world);
    void UpdateParticles(World& world, float dt);
    void DrawBillboards(World& world, const glm::mat4& viewProjection, const glm::mat4& cameraWorld);
    void DrawUi(World& world);
    void UiObject(SceneObject& object, float alpha);
    void UiRect(float x0, float y0, float x1, float y1, glm::vec4 color);
    void UiText(std::string_view text, float x, float y, float width, float height, glm::vec4 color,
                float size);
    const PlaceholderMeshes::Mesh& MeshOf(const MeshRenderer& renderer);

    PlaceholderMeshes _meshes;
    TextAtlas _font;
    // GL objects.
    unsigned int _fbo = 0, _color = 0, _depth = 0;
    unsigned int _meshVao = 0, _meshVbo = 0;
    unsigned int _uiVao = 0, _uiVbo = 0, _atlas = 0;
    unsigned int _emptyVao = 0;
    unsigned int _meshProgram = 0, _skyProgram = 0, _uiProgram = 0;
    int _width = 0, _height = 0;
    // Uniform locations, looked up once.
    struct {
        int viewProjection, model, normal, inflate, color, alpha, emission, eye, unlit, lightCount,
            lightPosition, lightColor;
    } _mesh{};
    struct {
        int inverseViewProjection, rotation, tint;
    } _sky{};
    struct {
        int screen, atlas;
    } _ui{};

    // Scratch lists, reused every frame.
    std::vector<MeshRenderer*> _renderers;
    std::vector<Light*> _lights;
    std::vector<ParticleSystem*> _particleSystems;
    std::vector<EffectObject*> _effects;
    std::vector<Canvas*> _canvases;
    std::vector<UiVertex> _uiVertices;
    std::string _plainText;
    std::vector<MeshSlot> _meshSlots;
    // Mesh names already reported as having no shape.
    std::vector<std::string> _unknownMeshes;
    std::vector<ParticleSource> _particleSources;
    std::array<Particle, MaxParticles> _particles{};
    int _particleCount = 0;
    unsigned int _random = 12345u;
    std::array<glm::vec4, MaxLights> _lightPositions{};
    std::array<glm::vec3, MaxLights> _lightColors{};
    int _lightCount = 0;
    // The UI walk's view of the pressed element and the event system, per frame.
    const void* _pressed = nullptr;
};

}  // namespace holdout
