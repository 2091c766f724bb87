#pragma once

// The forward renderer of the windowed game (OpenGL 3.3 core). Each frame it draws what the world's
// draw lists hold after World::Step into an RGBA8 picture of the game screen's shape:
//   1. every mesh, lit Blinn-Phong by the level's directional light (a default sun without one) and
//      point lights, coloured by its material's "_Color", glowing with "_EmissionColor", ringed by a
//      warm rim "_OutlineSize" x 2 mm wide; the placeholder shapes keep their own part colours under
//      the tint (see PlaceholderMeshes), their parts on bones follow the draw list's bone poses;
//   2. the sky on the far plane, where no mesh is: a gradient with a sun and clouds, tinted and turned
//      by the sky material ("_Tint", "_Rotation"); without a skybox the same gradient untinted; then
//      the muzzle-flash parts of the placeholder shapes, additive and unlit;
//   3. particles as camera-facing soft puffs and effect objects as a faint shimmer;
//   4. the UI elements in paint order, then the GUI pass's boxes, scaled from the game screen's pixels.
// The picture goes to the window inside the letterbox (Present) and can be read back for screenshots.
// The camera is the draw list's left-handed view and projection, so what is drawn at a screen point
// is what the game's aim ray through that point hits.
//
// Nothing is allocated per frame once the GPU copies of meshes and textures exist.

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/backend/Letterbox.h"
#include "app/backend/PlaceholderMeshes.h"

namespace holdout {

class Font;
class Mesh;
class Texture;
class World;
struct DrawList;
struct UiDrawList;
enum class TextAlignment : std::uint8_t;

class GlRenderer {
public:
    static constexpr int MaxLights = 8;

    explicit GlRenderer(const PlaceholderMeshes& placeholders);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Needs the GL context current.
    bool Init(std::string& problem);
    // Draws the world's draw lists into the picture, `width` x `height` pixels.
    void Render(const World& world, int width, int height);
    // Puts the picture into the window's framebuffer at the letterbox, black around it.
    void Present(const Letterbox& letterbox, int drawableWidth, int drawableHeight);
    // The picture as RGBA8, top row first.
    void ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) const;

private:
    struct GpuMesh {
        unsigned int vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
        std::uint64_t version = ~0ull;
    };
    struct GpuTexture {
        unsigned int name = 0;
        std::uint64_t version = ~0ull;
    };
    // A program that draws meshes, and where its uniforms are (-1 for those it does without).
    struct MeshProgram {
        unsigned int name = 0;
        int viewProjection = -1, model = -1, normal = -1, inflate = -1, color = -1, alpha = -1, emission = -1,
            eye = -1, sunDirection = -1, sunColor = -1, lightPosition = -1, lightColor = -1;
    };
    struct UiVertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    // A run of the frame's UI vertices that sample one texture.
    struct UiBatch {
        unsigned int texture;
        int first, count;
    };

    void EnsureTarget(int width, int height);
    void DrawSky(const DrawList& list, const glm::mat4& viewProjection);
    void SetLights(const DrawList& list);
    void DrawMeshes(const DrawList& list, bool glowPass);
    void DrawMeshPart(const MeshProgram& program, const glm::mat4& model, const glm::vec3& color,
                      const glm::vec3& emission, float outline, unsigned int vao, int first, int count,
                      bool indexed);
    void DrawBillboards(const DrawList& list);
    void DrawUi(const World& world);
    const GpuMesh& Upload(const Mesh& mesh);
    unsigned int Upload(const Texture& texture);
    void UiQuad(glm::vec2 a, glm::vec2 b, glm::vec2 uvA, glm::vec2 uvB, glm::vec4 color,
                unsigned int texture);
    void UiRect(glm::vec2 a, glm::vec2 b, glm::vec4 color) { UiQuad(a, b, {0, 0}, {1, 1}, color, _white); }
    void UiText(std::string_view text, const Font& font, float x, float y, float width, float height,
                float size, TextAlignment alignment, glm::vec4 color);

    const PlaceholderMeshes& _placeholders;
    unsigned int _fbo = 0, _color = 0, _depth = 0;
    unsigned int _placeholderVao = 0, _placeholderVbo = 0;
    unsigned int _uiVao = 0, _uiVbo = 0, _white = 0;
    unsigned int _emptyVao = 0;
    unsigned int _skyProgram = 0, _uiProgram = 0;
    int _width = 0, _height = 0;
    // Lit meshes by the number of point lights they are lit by; glowing parts and outlines; particles.
    std::array<MeshProgram, MaxLights + 1> _lit{};
    MeshProgram _flat, _puff;
    // The lit program of this frame's lights.
    const MeshProgram* _litNow = &_lit[0];
    struct {
        int inverseViewProjection, rotation, tint;
    } _sky{};
    struct {
        int screen, atlas;
    } _ui{};

    std::unordered_map<const Mesh*, GpuMesh> _gpuMeshes;
    std::unordered_map<std::uint64_t, GpuTexture> _gpuTextures;
    std::vector<UiVertex> _uiVertices;
    std::vector<UiBatch> _uiBatches;
    glm::vec2 _uiScreen{1.0f};
    // The frame's mesh draws by distance along the view: (depth, index in the draw list).
    std::vector<std::pair<float, std::uint32_t>> _order;
    PlaceholderMeshes::Range _disc;
    std::string _plainText;
    std::array<glm::vec4, MaxLights> _lightPositions{};
    std::array<glm::vec3, MaxLights> _lightColors{};
    int _lightCount = 0;
};

}  // namespace holdout
