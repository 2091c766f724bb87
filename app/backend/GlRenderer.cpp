/*
 * Draws a world's frame with OpenGL into an offscreen framebuffer, then copies it to the window or
 * reads it back. Init builds the programs and fixed buffers and must succeed before Render, and
 * Render must run before Present or ReadPixels, which use the framebuffer and size it leaves.
 * Within a frame the order is solid meshes, sky, glowing parts, particles and effects, then the
 * UI. Meshes and textures are uploaded when first drawn and again when their version changes. The
 * passes share GL's global state, so each relies on what the one before it restored.
 */
#include "app/backend/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <initializer_list>

#include "platform/core/World.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/ui/Gui.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/UiDrawList.h"

namespace holdout {

namespace {
// Shared by the lit, flat and puff programs. The normal is normalised before uInflate is applied,
// and the push happens after the model transform, so an outline's width is in world units whatever
// the object's scale.
constexpr const char* MeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform float uInflate;
out vec3 vPosition;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vUv = aUv;
    vec3 normal = normalize(uNormal * aNormal);
    vec4 world = uModel * vec4(aPosition, 1.0);
    world.xyz += normal * uInflate;
    vPosition = world.xyz;
    vNormal = normal;
    gl_Position = uViewProjection * world;
}
)";

// The lit meshes' fragments, compiled once for each number of point lights (POINT_LIGHTS, defined
// ahead of this text): a software rasteriser runs a loop over a uniform count and the branches on
// uniforms for every fragment whatever their values, so each program does only what its draws need.
constexpr const char* MeshLitFragment = R"(
in vec3 vPosition;
in vec3 vNormal;
uniform vec3 uColor;
uniform float uAlpha;
uniform vec3 uEmission;
uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
#if POINT_LIGHTS > 0
uniform vec4 uLightPosition[POINT_LIGHTS];
uniform vec3 uLightColor[POINT_LIGHTS];
#endif
out vec4 fragColor;
const vec3 Ambient = vec3(0.36, 0.39, 0.45);
// x to the 32nd by squaring, a few multiplications where pow takes a logarithm and an exponential.
float Pow32(float x) {
    x *= x;
    x *= x;
    x *= x;
    x *= x;
    return x * x;
}
vec3 Shade(vec3 n, vec3 v, vec3 l, vec3 light) {
    float diffuse = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float specular = diffuse > 0.0 ? Pow32(max(dot(n, h), 0.0)) * 0.25 : 0.0;
    return (uColor * diffuse + vec3(specular)) * light;
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uEye - vPosition);
    vec3 color = uColor * Ambient + Shade(n, v, uSunDirection, uSunColor);
#if POINT_LIGHTS > 0
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 toLight = uLightPosition[i].xyz - vPosition;
        float distance = length(toLight);
        float falloff = clamp(1.0 - distance / uLightPosition[i].w, 0.0, 1.0);
        color += Shade(n, v, toLight / max(distance, 1e-4), uLightColor[i]) * falloff * falloff;
    }
#endif
    fragColor = vec4(color + uEmission, uAlpha);
}
)";

// Glowing parts and outlines: their colour as it is.
constexpr const char* MeshFlatFragment = R"(#version 330 core
uniform vec3 uColor;
uniform float uAlpha;
out vec4 fragColor;
void main() {
    fragColor = vec4(uColor, uAlpha);
}
)";

// Particles: a soft round puff, fading out towards the edge of its disc.
constexpr const char* MeshPuffFragment = R"(#version 330 core
in vec2 vUv;
uniform vec3 uColor;
uniform float uAlpha;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.15, 0.5, length(vUv - 0.5));
    fragColor = vec4(uColor, uAlpha * edge);
}
)";

// The view ray through each corner of a triangle over the screen, turned by the sky's rotation. The
// ray runs from the near plane's point to the far plane's; both move linearly across the screen, and so
// does the ray, so the fragments take it interpolated instead of unprojecting their own.
constexpr const char* SkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform float uRotation;
noperspective out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 near = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vec3 d = far.xyz / far.w - near.xyz / near.w;
    float angle = radians(uRotation);
    vRay = vec3(cos(angle) * d.x - sin(angle) * d.z, d.y, sin(angle) * d.x + cos(angle) * d.z);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The sky is worked out from the ray's direction alone. Below the horizon the ground colour is
// reached in full at d.y = -1/6. Clouds lie on a flat layer found by dividing by d.y, so the test
// for 0.02 also keeps that division away from zero. The three noise weights, 0.5, 0.3 and 0.2, add
// up to 1, which keeps the sum in the range the smoothstep expects.
constexpr const char* SkyFragment = R"(#version 330 core
noperspective in vec3 vRay;
uniform vec3 uTint;
out vec4 fragColor;
// A hash made of plain arithmetic (no sine), so that every GL driver draws the same clouds.
float Hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0)), f.x),
               f.y);
}
void main() {
    vec3 d = normalize(vRay);
    vec3 zenith = vec3(0.27, 0.47, 0.78);
    vec3 horizon = vec3(0.78, 0.84, 0.9);
    vec3 ground = vec3(0.36, 0.34, 0.31);
    vec3 color = d.y >= 0.0 ? mix(horizon, zenith, pow(d.y, 0.6)) : mix(horizon, ground, min(-d.y * 6.0, 1.0));
    color *= uTint;
    // A layer of clouds high above, thinning out towards the horizon.
    if (d.y > 0.02) {
        vec2 p = d.xz / d.y * 1.5;
        float cloud = Noise(p) * 0.5 + Noise(p * 2.1 + 3.7) * 0.3 + Noise(p * 4.3 + 7.1) * 0.2;
        cloud = smoothstep(0.5, 0.8, cloud) * smoothstep(0.02, 0.2, d.y);
        color = mix(color, mix(vec3(0.97), uTint, 0.5), cloud * 0.8);
    }
    vec3 sun = normalize(vec3(-0.35, 0.5, 0.45));
    // The sun's disc and glow, toSun to the 600th and 12th by squaring (600 = 512 + 64 + 16 + 8).
    float toSun = max(dot(d, sun), 0.0);
    float p4 = toSun * toSun;
    p4 *= p4;
    float p8 = p4 * p4;
    float p16 = p8 * p8;
    float p64 = p16 * p16;
    p64 *= p64;
    float p512 = p64 * p64;
    p512 *= p512;
    p512 *= p512;
    color += vec3(1.0, 0.9, 0.7) * (p512 * p64 * p16 * p8 + p8 * p4 * 0.15);
    fragColor = vec4(color, 1.0);
}
)";

// Turns UI pixels, counted from the bottom-left corner with y up, into clip space: on a screen 800
// wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5.
constexpr const char* UiVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture is multiplied by the vertex colour, so a plain rectangle that samples the white
// texel comes out in exactly its own colour.
constexpr const char* UiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uAtlas, vUv);
}
)";

// A shader from its source texts, in order.
unsigned int Compile(GLenum kind, std::initializer_list<const char*> sources, std::string& problem) {
    const GLuint shader = glCreateShader(kind);
    // GL joins the texts in the order given, and the #version line has to come first, so a
    // generated head must precede the body. With no lengths passed, each text must end in a zero.
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.begin(), nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // A failed shader is still returned, and the caller learns of the failure only from `problem`.
    // A later failure replaces the text of an earlier one.
    if (!ok) {
        // Logs longer than the buffer are cut to 2047 characters and a terminating zero.
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        problem = std::string("shader: ") + log.data();
    }
    return shader;
}

// Compiles both stages and links them, returning the program name even on failure; `problem` is
// what tells the two cases apart. The fragment stage may come in several texts, the vertex stage
// in one.
unsigned int Link(const char* vertex, std::initializer_list<const char*> fragment, std::string& problem) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, {vertex}, problem);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, problem);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it: GL frees it together with the program, so nobody
    // has to keep the two names.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // A shader that did not compile makes the link fail too. The compile log is the useful one, so
    // the link log is taken only when nothing was reported before.
    if (!ok && problem.empty()) {
        std::array<char, 2048> log{};
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        problem = std::string("shader program: ") + log.data();
    }
    return program;
}

glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// `alpha` scales the colour's own alpha, so 0.5 on a colour with alpha 0.5 gives 0.25.
glm::vec4 Rgba(const Color& c, float alpha = 1.0f) {
    return {c.r, c.g, c.b, c.a * alpha};
}

// The default sun, where the level has no directional light: where it shines from, and its light.
const glm::vec3 DefaultSunDirection = glm::normalize(glm::vec3(-0.35f, 0.8f, -0.45f));
// Used as it is, without the 0.8 factor that SetLights applies to the level's own lights.
const glm::vec3 DefaultSunColor(0.75f, 0.72f, 0.66f);

// The outline's colour, and its width in world units per unit of "_OutlineSize".
const glm::vec3 OutlineColor(1.0f, 0.78f, 0.25f);
constexpr float OutlineUnit = 0.002f;

// Strips rich-text markup ("<b>", "<color=#fff>") from `text` into `out`.
void StripMarkup(std::string_view text, std::string& out) {
    // Clearing keeps the capacity, so a buffer reused from text to text soon stops allocating.
    out.clear();
    bool inTag = false;
    for (const char c : text) {
        // The order of the three tests drops both brackets: '<' opens the tag before the copy, and
        // '>' closes it after. "<b>Go</b>" gives "Go". A '>' outside a tag is kept, and a '<' that
        // is not closed drops the rest of the text.
        if (c == '<') inTag = true;
        if (!inTag) out.push_back(c);
        if (c == '>') inTag = false;
    }
}

}  // namespace

// Makes no GL call, so it can run before there is a context; GL work starts in Init. The
// placeholders must contain "disc" with at least one part, since the result is used unchecked. The
// reserved sizes are starting capacities, not limits.
GlRenderer::GlRenderer(const PlaceholderMeshes& placeholders) : _placeholders(placeholders) {
    _uiVertices.reserve(16384);
    _uiBatches.reserve(256);
    _order.reserve(4096);
    _disc = _placeholders.Find("disc")->parts.front().range;
    _plainText.reserve(256);
}

GlRenderer::~GlRenderer() {
    // Init sets _uiProgram after the other programs, so while it is zero the destructor leaves GL
    // alone and needs no context. Otherwise the context that owns these objects must still be
    // current.
    if (_uiProgram == 0) return;
    for (const MeshProgram& program : _lit) glDeleteProgram(program.name);
    glDeleteProgram(_flat.name);
    glDeleteProgram(_puff.name);
    glDeleteProgram(_skyProgram);
    glDeleteProgram(_uiProgram);
    // The maps own their GL objects; the meshes and textures themselves belong to others and are
    // not touched here.
    for (auto& [mesh, gpu] : _gpuMeshes) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ebo);
    }
    for (auto& [id, gpu] : _gpuTextures) glDeleteTextures(1, &gpu.name);
    glDeleteBuffers(1, &_placeholderVbo);
    glDeleteBuffers(1, &_uiVbo);
    GLuint vaos[] = {_placeholderVao, _uiVao, _emptyVao};
    glDeleteVertexArrays(3, vaos);
    glDeleteTextures(1, &_white);
    // The framebuffer and its two renderbuffers are created together by EnsureTarget, so one test
    // covers all three. They do not exist if no frame was rendered.
    if (_fbo != 0) {
        glDeleteFramebuffers(1, &_fbo);
        glDeleteRenderbuffers(1, &_color);
        glDeleteRenderbuffers(1, &_depth);
    }
}

// Needs a current GL context with its functions available, and `problem` empty on entry, because
// any text in it counts as a failure. On false, the buffers and vertex arrays have not been
// created and Render must not be called.
bool GlRenderer::Init(std::string& problem) {
    auto meshProgram = [&](std::initializer_list<const char*> fragment) {
        MeshProgram program;
        program.name = Link(MeshVertexShader, fragment, problem);
        // A uniform that a program lacks, such as uEye in the flat one, gets location -1, and GL
        // ignores values sent there. That lets one struct and the same setter calls serve all the
        // mesh programs.
        auto at = [&](const char* name) { return glGetUniformLocation(program.name, name); };
        program.viewProjection = at("uViewProjection");
        program.model = at("uModel");
        program.normal = at("uNormal");
        program.inflate = at("uInflate");
        program.color = at("uColor");
        program.alpha = at("uAlpha");
        program.emission = at("uEmission");
        program.eye = at("uEye");
        program.sunDirection = at("uSunDirection");
        program.sunColor = at("uSunColor");
        program.lightPosition = at("uLightPosition");
        program.lightColor = at("uLightColor");
        // Solid and glowing draws are opaque; particles set theirs for each draw. Particles keep the
        // identity normal matrix: a zero one would turn their positions into NaN in the vertex shader.
        glUseProgram(program.name);
        glUniform1f(program.alpha, 1.0f);
        const glm::mat3 identity(1.0f);
        glUniformMatrix3fv(program.normal, 1, GL_FALSE, glm::value_ptr(identity));
        return program;
    };
    // One program for each light count from 0 to MaxLights inclusive, stored at the index equal to
    // its count, so _lit needs MaxLights + 1 places. SetLights relies on this indexing. For two
    // lights the head reads "#define POINT_LIGHTS 2".
    for (int lights = 0; lights <= MaxLights; ++lights) {
        const std::string head = "#version 330 core\n#define POINT_LIGHTS " + std::to_string(lights) + "\n";
        _lit[static_cast<std::size_t>(lights)] = meshProgram({head.c_str(), MeshLitFragment});
    }
    _flat = meshProgram({MeshFlatFragment});
    _puff = meshProgram({MeshPuffFragment});
    _skyProgram = Link(SkyVertex, {SkyFragment}, problem);
    _uiProgram = Link(UiVertexShader, {UiFragment}, problem);
    // Checked once after all the links, since any compile or link failure leaves its text in
    // `problem`.
    if (!problem.empty()) return false;
    _sky = {glGetUniformLocation(_skyProgram, "uInverseViewProjection"),
            glGetUniformLocation(_skyProgram, "uRotation"), glGetUniformLocation(_skyProgram, "uTint")};
    _ui = {glGetUniformLocation(_uiProgram, "uScreen"), glGetUniformLocation(_uiProgram, "uAtlas")};

    // A vertex array remembers the attribute layout and the buffer bound when each pointer was
    // set. Binding it later is therefore enough to draw, but the buffer has to be bound before the
    // pointers are described.
    glGenVertexArrays(1, &_placeholderVao);
    glBindVertexArray(_placeholderVao);
    glGenBuffers(1, &_placeholderVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _placeholderVbo);
    const auto& vertices = _placeholders.Vertices();
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(vertices.size() * sizeof(PlaceholderMeshes::Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The attribute numbers match the layout locations in MeshVertexShader. The null pointer means
    // byte offset 0, so the position must remain the first member of the vertex.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PlaceholderMeshes::Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PlaceholderMeshes::Vertex),
                          reinterpret_cast<void*>(offsetof(PlaceholderMeshes::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(PlaceholderMeshes::Vertex),
                          reinterpret_cast<void*>(offsetof(PlaceholderMeshes::Vertex, uv)));

    // Only the layout is fixed here; the buffer has no storage until DrawUi fills it. Refilling it
    // keeps the same buffer name, so the recorded pointers stay valid.
    glGenVertexArrays(1, &_uiVao);
    glBindVertexArray(_uiVao);
    glGenBuffers(1, &_uiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    // The core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes. The sky makes its corners from gl_VertexID and uses this empty one.
    glGenVertexArrays(1, &_emptyVao);
    glBindVertexArray(0);

    // Plain rectangles sample one white texel.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps. With a single level the texture would be
    // incomplete and sample as black, so the filter must be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// Makes the offscreen framebuffer match the requested size. It returns at once while the size is
// unchanged, so calling it for every frame is cheap. The stored size is also what Present and
// ReadPixels copy.
void GlRenderer::EnsureTarget(int width, int height) {
    if (_fbo != 0 && width == _width && height == _height) return;
    // The names are generated once; a change of size gives the same renderbuffers new storage,
    // whose old contents are lost. Render clears them straight afterwards.
    if (_fbo == 0) {
        glGenFramebuffers(1, &_fbo);
        glGenRenderbuffers(1, &_color);
        glGenRenderbuffers(1, &_depth);
    }
    _width = width;
    _height = height;
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
}

// Returns the mesh's GL buffers, filling them if its version differs from the uploaded one.
// Entries are keyed by the mesh's address. The early return depends on a new entry's version
// differing from the mesh's; were they equal, nothing would be uploaded. It leaves another vertex
// array bound, so callers bind their own before drawing.
const GlRenderer::GpuMesh& GlRenderer::Upload(const Mesh& mesh) {
    GpuMesh& gpu = _gpuMeshes[&mesh];
    if (gpu.version == mesh.Version()) return gpu;
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    // The index buffer's binding is part of the vertex array's state, so it must be made while
    // gpu.vao is bound. Indexed draws then find it through the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    // Attribute 2 stays off, so the shader reads one constant uv for these meshes. The lit and
    // flat fragments do not use it.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    gpu.indexCount = static_cast<int>(mesh.Indices().size());
    gpu.version = mesh.Version();
    return gpu;
}

// The same version scheme as for meshes, keyed by the texture's id. An upload changes the texture
// binding, which is harmless while quads are being collected, because DrawUi binds a texture for
// each batch when it draws.
unsigned int GlRenderer::Upload(const Texture& texture) {
    GpuTexture& gpu = _gpuTextures[texture.Id()];
    if (gpu.version == texture.Version()) return gpu.name;
    if (gpu.name == 0) glGenTextures(1, &gpu.name);
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows from the bottom up, as GL takes them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Linear filtering at the border would otherwise mix in texels from the opposite edge, since
    // GL's default is to repeat.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gpu.version = texture.Version();
    return gpu.name;
}

// Draws a whole frame into the offscreen framebuffer; nothing reaches the window until Present.
void GlRenderer::Render(const World& world, int width, int height) {
    EnsureTarget(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Clearing depth works only while depth writes are on, which is why the passes below turn the
    // depth mask back on when they finish.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const DrawList& list = world.GetDrawList();
    // Without a camera the frame is black with the UI over it.
    if (list.camera.present) {
        const glm::mat4 viewProjection = list.camera.projection * list.camera.view;
        // Must come before the program list is built, because it picks the lit program for this
        // frame's light count.
        SetLights(list);
        const std::array<const MeshProgram*, 3> programs{_litNow, &_flat, &_puff};
        // Uniforms belong to a program, so each one in use this frame needs its own copy of the
        // matrix. The other lit variants are not drawn and can keep stale values.
        for (const MeshProgram* program : programs) {
            glUseProgram(program->name);
            glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        }
        glUseProgram(_litNow->name);
        glUniform3fv(_litNow->eye, 1, glm::value_ptr(list.camera.position));
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        DrawMeshes(list, false);
        // The sky after the solid meshes, on the far plane: only the pixels they left open pay for it.
        DrawSky(list, viewProjection);
        // Glowing parts and particles are still tested against the solid depth, so walls hide
        // them, but they write none of their own and cannot cut holes in one another. Culling is
        // off so that both sides show.
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        DrawMeshes(list, true);
        DrawBillboards(list);
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
    }
    DrawUi(world);
    // DrawMeshes does not switch blending off itself, so the next frame's solid meshes count on
    // finding it off.
    glDisable(GL_BLEND);
}

void GlRenderer::DrawSky(const DrawList& list, const glm::mat4& viewProjection) {
    // A level without a sky gets the untinted, unrotated one.
    const glm::vec3 tint = list.sky.present ? Rgb(list.sky.tint) : glm::vec3(1.0f);
    const float rotation = list.sky.present ? list.sky.rotation : 0.0f;
    // The triangle lies at depth 1.0, the same value the buffer was cleared to. Under GL_LESS it
    // would fail everywhere; GL_LEQUAL lets it through where no mesh was drawn.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glUseProgram(_skyProgram);
    const glm::mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(_sky.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform1f(_sky.rotation, rotation);
    glUniform3fv(_sky.tint, 1, glm::value_ptr(tint));
    glBindVertexArray(_emptyVao);
    // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3): one triangle that covers the
    // whole screen and runs counter-clockwise, so it survives back-face culling.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Reduces the level's lights to one sun and at most MaxLights point lights, in list order, and
// selects the matching lit program. Later directional lights and surplus point lights are left
// out. It leaves _litNow in use.
void GlRenderer::SetLights(const DrawList& list) {
    glm::vec3 sunDirection = DefaultSunDirection;
    glm::vec3 sunColor = DefaultSunColor;
    bool sunFound = false;
    _lightCount = 0;
    for (const LightDraw& light : list.lights) {
        if (light.intensity <= 0.0f) continue;
        if (light.type == LightType::Directional) {
            if (sunFound) continue;
            // The light shines along its direction; the shader wants where it comes from.
            sunDirection = -glm::normalize(light.direction);
            sunColor = Rgb(light.color) * light.intensity * 0.8f;
            // Any light that is not directional is treated as a point light.
            sunFound = true;
        } else if (_lightCount < MaxLights) {
            const auto i = static_cast<std::size_t>(_lightCount++);
            // The range travels in w, where the shader divides by it, so it is kept above zero.
            // With range 10, a fragment 5 away gets a falloff of 0.5, squared to 0.25.
            _lightPositions[i] = glm::vec4(light.position, std::max(light.range, 0.01f));
            // Intensity is capped at 2 here, unlike the sun's: an intensity of 3 gives the colour
            // times 2 * 0.8 = 1.6.
            _lightColors[i] = Rgb(light.color) * std::min(light.intensity, 2.0f) * 0.8f;
        }
    }
    _litNow = &_lit[static_cast<std::size_t>(_lightCount)];
    glUseProgram(_litNow->name);
    glUniform3fv(_litNow->sunDirection, 1, glm::value_ptr(sunDirection));
    glUniform3fv(_litNow->sunColor, 1, glm::value_ptr(sunColor));
    // The program for zero lights has no such arrays. In the others the arrays hold exactly
    // _lightCount entries, so this fills them completely.
    if (_lightCount > 0) {
        glUniform4fv(_litNow->lightPosition, _lightCount, glm::value_ptr(_lightPositions[0]));
        glUniform3fv(_litNow->lightColor, _lightCount, glm::value_ptr(_lightColors[0]));
    }
}

// Draws one piece of geometry and, for a positive `outline`, its rim. `program` must already be in
// use, and it is in use again on return. `first` matters only for unindexed geometry; indexed
// draws start at the beginning of their buffer.
void GlRenderer::DrawMeshPart(const MeshProgram& program, const glm::mat4& model, const glm::vec3& color,
                              const glm::vec3& emission, float outline, unsigned int vao, int first,
                              int count, bool indexed) {
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling: a
    // scale of (2, 1, 1) gives normals a factor of (0.5, 1, 1). The shader restores their length.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    // A mirroring transform, such as a scale of (-1, 1, 1) with determinant -1, reverses the
    // triangles' winding. Without the switch, culling would remove the front faces and show the
    // back ones.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CW : GL_CCW);
    glBindVertexArray(vao);
    glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(program.normal, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform3fv(program.color, 1, glm::value_ptr(color));
    glUniform3fv(program.emission, 1, glm::value_ptr(emission));
    auto draw = [&] {
        if (indexed) {
            // The null pointer is an offset into the index buffer held by the bound vertex array,
            // not a missing array.
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        } else {
            glDrawArrays(GL_TRIANGLES, first, count);
        }
    };
    draw();
    if (outline > 0.0f) {
        // The back faces pushed out along the normals, in a warm glow, ring the shape: a marked
        // object (an explosive barrel pulses between 0 and 30, a rim of up to 6 cm).
        glCullFace(GL_FRONT);
        // The flat program has uniforms of its own, so the model and normal matrices are sent
        // again. Its view-projection was set in Render, and the vertex array is still bound.
        glUseProgram(_flat.name);
        glUniformMatrix4fv(_flat.model, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(_flat.normal, 1, GL_FALSE, glm::value_ptr(normal));
        glUniform3fv(_flat.color, 1, glm::value_ptr(OutlineColor));
        glUniform1f(_flat.inflate, outline * OutlineUnit);
        draw();
        // Glowing parts are drawn with the same flat program and would come out swollen if the
        // width stayed set. The caller's program and back-face culling are restored for the next
        // part, since DrawMeshes sets neither inside its loop.
        glUniform1f(_flat.inflate, 0.0f);
        glUseProgram(program.name);
        glCullFace(GL_BACK);
    }
}

// Called twice a frame over the same list. The solid pass draws real meshes and the parts of
// placeholder looks that do not glow, with their outlines; the glow pass draws only the glowing
// parts, flat and additive.
void GlRenderer::DrawMeshes(const DrawList& list, bool glowPass) {
    const MeshProgram& program = glowPass ? _flat : *_litNow;
    glUseProgram(program.name);
    if (glowPass) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // Solid meshes near to far, so that the depth test spares the shading of what they hide.
    _order.clear();
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(list.meshes.size()); ++i) {
        // Depth is the distance from the camera to the mesh's origin, measured along the view
        // direction. It only approximates what hides what, which is enough because the depth test
        // decides the result.
        const glm::vec3 offset = glm::vec3(list.meshes[i].world[3]) - list.camera.position;
        _order.emplace_back(glm::dot(offset, list.camera.forward), i);
    }
    // The pairs compare by depth and then by index, so meshes at equal depth keep the same order
    // from frame to frame. The glow pass adds its light, and sums come out alike in any order, so
    // it skips the sort.
    if (!glowPass) std::sort(_order.begin(), _order.end());
    for (const auto& [depth, index] : _order) {
        const MeshDraw& draw = list.meshes[index];
        const glm::vec3 tint = Rgb(draw.color);
        const glm::vec3 emission = Rgb(draw.emission);
        // A mesh with a placeholder look is drawn as that look's parts in place of its own
        // geometry.
        if (const PlaceholderMeshes::Look* look = _placeholders.For(draw.mesh)) {
            const glm::vec3 second = Rgb(draw.secondColor);
            for (const PlaceholderMeshes::Part& part : look->parts) {
                if (part.glow != glowPass) continue;
                // A part follows its bone only if the draw supplies it; otherwise it follows the
                // object. With firstBone 40 and boneCount 10, bone 3 reads list.bones[43]; with
                // boneCount 2 it falls back to draw.world.
                const bool onBone = part.bone >= 0 && static_cast<std::uint32_t>(part.bone) < draw.boneCount;
                const glm::mat4& pose =
                    onBone ? list.bones[draw.firstBone + static_cast<std::uint32_t>(part.bone)] : draw.world;
                // A part takes the draw's first colour, its second, or neither, multiplied into
                // the part's own.
                const glm::vec3 color = part.tint == PlaceholderMeshes::Tint::First    ? part.color * tint
                                        : part.tint == PlaceholderMeshes::Tint::Second ? part.color * second
                                                                                       : part.color;
                // The part's local transform applies first, placing it within its bone or object,
                // and the pose then carries it into the world.
                DrawMeshPart(program, pose * part.local, color, emission, glowPass ? 0.0f : draw.outlineSize,
                             _placeholderVao, part.range.first, part.range.count, false);
            }
        } else if (!glowPass) {
            // This may upload in the middle of the pass and rebind the vertex array, so
            // DrawMeshPart binds the one it needs.
            const GpuMesh& gpu = Upload(*draw.mesh);
            DrawMeshPart(program, draw.world, tint, emission, draw.outlineSize, gpu.vao, 0, gpu.indexCount,
                         true);
        }
    }
    // The last mesh may have been a mirrored one. The sky's triangle comes next with culling still
    // on, and would vanish if GL_CW were left set.
    glFrontFace(GL_CCW);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Draws particles and effects as discs parallel to the screen. The inverse of the view matrix
// holds the camera's axes in world space, and these become the disc's own axes, so each one faces
// the viewer without a rotation of its own.
void GlRenderer::DrawBillboards(const DrawList& list) {
    const glm::mat4 cameraWorld = glm::inverse(list.camera.view);
    const glm::vec3 right = glm::normalize(glm::vec3(cameraWorld[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(cameraWorld[1]));
    const glm::vec3 forward = glm::normalize(glm::vec3(cameraWorld[2]));
    glUseProgram(_puff.name);
    glBindVertexArray(_placeholderVao);
    auto billboard = [&](const glm::vec3& at, float size, const glm::vec4& color, bool additive) {
        // Three camera axes scaled by the size, then the position as the last column. The puff
        // program keeps the identity normal matrix from Init, so only the model matrix is sent.
        glm::mat4 model(1.0f);
        model[0] = glm::vec4(right * size, 0.0f);
        model[1] = glm::vec4(up * size, 0.0f);
        model[2] = glm::vec4(forward * size, 0.0f);
        model[3] = glm::vec4(at, 1.0f);
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glUniformMatrix4fv(_puff.model, 1, GL_FALSE, glm::value_ptr(model));
        glUniform3fv(_puff.color, 1, glm::value_ptr(glm::vec3(color)));
        glUniform1f(_puff.alpha, color.a);
        // The disc is a range of the shared placeholder buffer, bound once above for all
        // billboards.
        glDrawArrays(GL_TRIANGLES, _disc.first, _disc.count);
    };
    // Particles blend over what is behind them, in list order. Effects below add a faint light of
    // fixed size at their origin, whatever their scale.
    for (const ParticleDraw& particle : list.particles)
        billboard(particle.position, particle.size, Rgba(particle.color), false);
    for (const EffectDraw& effect : list.effects)
        billboard(glm::vec3(effect.world[3]), 0.05f, {1.0f, 0.95f, 0.85f, 0.12f}, true);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Queues one rectangle, with `a` its bottom-left corner and `b` its top-right, in UI pixels.
// Nothing is drawn until DrawUi sends the collected vertices.
void GlRenderer::UiQuad(glm::vec2 a, glm::vec2 b, glm::vec2 uvA, glm::vec2 uvB, glm::vec4 color,
                        unsigned int texture) {
    // Fully transparent, empty and inverted rectangles are dropped, so a slider at its minimum or
    // an image with no fill costs nothing.
    if (color.a <= 0.0f || b.x <= a.x || b.y <= a.y) return;
    // Panels parked outside the screen draw nothing.
    if (b.x <= 0.0f || b.y <= 0.0f || a.x >= _uiScreen.x || a.y >= _uiScreen.y) return;
    // Only neighbouring quads share a batch, because later ones must cover earlier ones. Textures
    // A, A, B, A make three batches, not two. The batch's start is read before its vertices are
    // added.
    if (_uiBatches.empty() || _uiBatches.back().texture != texture)
        _uiBatches.push_back({texture, static_cast<int>(_uiVertices.size()), 0});
    _uiBatches.back().count += 6;
    // Two triangles that share the diagonal from `a` to `b`; the uvs follow the same corners.
    _uiVertices.push_back({{a.x, a.y}, {uvA.x, uvA.y}, color});
    _uiVertices.push_back({{b.x, a.y}, {uvB.x, uvA.y}, color});
    _uiVertices.push_back({{b.x, b.y}, {uvB.x, uvB.y}, color});
    _uiVertices.push_back({{a.x, a.y}, {uvA.x, uvA.y}, color});
    _uiVertices.push_back({{b.x, b.y}, {uvB.x, uvB.y}, color});
    _uiVertices.push_back({{a.x, b.y}, {uvA.x, uvB.y}, color});
}

// Takes two passes over the lines: the first counts them and finds the widest, which settles the
// final size, and the second places the glyphs. `y` is the rectangle's bottom edge, and y grows
// upwards.
void GlRenderer::UiText(std::string_view text, const Font& font, float x, float y, float width, float height,
                        float size, TextAlignment alignment, glm::vec4 color) {
    if (color.a <= 0.0f || text.empty() || size <= 0.0f) return;
    // Lines placed in the rectangle by the alignment; text too wide for it is made smaller until it fits.
    int lines = 1;
    float widest = 0.0f;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // On the last line `end` is npos, and the huge length that results is cut by substr to the
        // end of the text.
        widest = std::max(widest, font.MeasureWidth(text.substr(start, end - start), size));
        if (end == std::string_view::npos) break;
        ++lines;
        start = end + 1;
    }
    if (widest > width && widest > 0.0f) size *= width / widest;
    const float scale = size / font.BakedSize();
    const float lineHeight = (font.Ascent() - font.Descent()) * scale;
    const float block = lineHeight * static_cast<float>(lines);
    // The vertical share puts the spare height below the block, so 0 is the bottom and 1 the top.
    // With y = 100, height 50, a block of 20 and a share of 0.5, the top is 100 + 15 + 20 = 135.
    const float top = y + (height - block) * VerticalShare(alignment) + block;
    float baseline = top - font.Ascent() * scale;
    // Fetched once for the whole text, so its glyphs share a texture and fall into one batch.
    const unsigned int atlas = Upload(*font.Atlas());
    start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end - start);
        float pen = x + (width - font.MeasureWidth(line, size)) * HorizontalShare(alignment);
        // NextCodepoint moves `at` past the character it reads, which is why the loop has no step
        // of its own.
        for (std::size_t at = 0; at < line.size();) {
            const Glyph& g = font.GetGlyph(Font::NextCodepoint(line, at));
            UiQuad({pen + g.x0 * scale, baseline + g.y0 * scale},
                   {pen + g.x1 * scale, baseline + g.y1 * scale}, {g.u0, g.v0}, {g.u1, g.v1}, color, atlas);
            pen += g.advance * scale;
        }
        if (end == std::string_view::npos) break;
        // Lines go down the screen while y grows upwards, so the baseline decreases.
        baseline -= lineHeight;
        start = end + 1;
    }
}

// Collects the canvases' elements and then the GUI boxes into one vertex list, in the order they
// are to cover each other, and draws it. It sets the GL state it needs itself, since the camera
// passes may not have run.
void GlRenderer::DrawUi(const World& world) {
    const UiDrawList& ui = world.GetUiDrawList();
    const std::span<const GuiBox> boxes = world.GetGui().Boxes();
    if (ui.elements.empty() && boxes.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_uiProgram);
    // The UI is laid out in game screen pixels, which the picture may have more or fewer of.
    const float screenWidth = static_cast<float>(std::max(ui.screenWidth, 1));
    const float screenHeight = static_cast<float>(std::max(ui.screenHeight, 1));
    glUniform2f(_ui.screen, screenWidth, screenHeight);
    glUniform1i(_ui.atlas, 0);
    glActiveTexture(GL_TEXTURE0);
    // Every quad of the frame goes into one buffer, uploaded once, and is drawn in runs of one texture.
    _uiScreen = {screenWidth, screenHeight};
    _uiVertices.clear();
    _uiBatches.clear();
    const Font& defaultFont = *Font::Default();
    for (const UiElement& element : ui.elements) {
        const Rect& r = element.rect;
        const glm::vec4 color = Rgba(element.color);
        switch (element.kind) {
            case UiElementKind::Image: {
                // The fill cuts the image rather than squeezing it, since the quad and its u range
                // shrink together: a width of 200 at 0.25 shows 50 pixels with u from 0 to 0.25.
                const float right = r.x + r.width * element.fillAmount;
                if (element.sprite) {
                    UiQuad({r.x, r.y}, {right, r.y + r.height}, {0, 0}, {element.fillAmount, 1}, color,
                           Upload(*element.sprite));
                } else {
                    UiRect({r.x, r.y}, {right, r.y + r.height}, color);
                }
                break;
            }
            case UiElementKind::Text:
            case UiElementKind::RichText: {
                std::string_view text = element.text;
                if (element.kind == UiElementKind::RichText) {
                    // The view into _plainText holds only until the next rich text overwrites it;
                    // UiText has finished with it by then.
                    StripMarkup(text, _plainText);
                    text = _plainText;
                }
                UiText(text, element.font ? *element.font : defaultFont, r.x, r.y, r.width, r.height,
                       element.fontSize, element.alignment, color);
                break;
            }
            case UiElementKind::Button:
                // Its image is drawn already: a press darkens it, and one that cannot be used greys out.
                if (element.pressed)
                    UiRect({r.x, r.y}, {r.x + r.width, r.y + r.height},
                           {0, 0, 0, 0.25f * element.groupAlpha});
                // Both overlays can apply to the same button, the grey one then lying over the
                // dark one.
                if (!element.interactable)
                    UiRect({r.x, r.y}, {r.x + r.width, r.y + r.height},
                           {0.5f, 0.5f, 0.5f, 0.3f * element.groupAlpha});
                break;
            case UiElementKind::Slider: {
                const float span = element.maxValue - element.minValue;
                // An empty or reversed range puts the knob at the left end instead of dividing by
                // zero. With limits 0 and 10, a value of 4 gives t = 0.4, so 80 pixels of a slider
                // 200 wide.
                const float t = span > 0.0f ? (element.value - element.minValue) / span : 0.0f;
                const float mid = r.y + r.height * 0.5f;
                const float alpha = element.groupAlpha;
                // Only the filled part is drawn here, 24% of the height thick and centred on the
                // middle.
                UiRect({r.x, mid - r.height * 0.12f}, {r.x + r.width * t, mid + r.height * 0.12f},
                       {0.95f, 0.75f, 0.2f, alpha});
                // Half the knob's height and the whole of its width: on a slider 20 high the knob
                // is 9 wide and 18 high.
                const float knob = r.height * 0.45f;
                const float cx = r.x + r.width * t;
                UiRect({cx - knob * 0.5f, mid - knob}, {cx + knob * 0.5f, mid + knob},
                       {1.0f, 1.0f, 1.0f, alpha});
                break;
            }
        }
    }
    // The GUI pass's boxes, over the canvases; their rectangles count from the top-left corner, y down.
    for (const GuiBox& box : boxes) {
        // Flips a box to the y-up layout used by UiQuad. On a screen 600 high, a box at y = 10
        // with height 30 runs from 560 to 590.
        const glm::vec2 a{box.rect.x, screenHeight - box.rect.y - box.rect.height};
        const glm::vec2 b{box.rect.x + box.rect.width, screenHeight - box.rect.y};
        if (box.background) UiQuad(a, b, {0, 0}, {1, 1}, glm::vec4(1.0f), Upload(*box.background));
        if (!box.text.empty()) {
            UiText(box.text, defaultFont, a.x, a.y, b.x - a.x, b.y - a.y, box.fontSize, box.alignment,
                   Rgba(box.textColor));
        }
    }
    // Elements may all have been hidden, off the screen or without text, leaving nothing to
    // upload.
    if (_uiVertices.empty()) return;
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    // Asking for new storage each frame lets the driver hand out fresh memory instead of waiting
    // for draws that still read the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_uiVertices.size() * sizeof(UiVertex)),
                 _uiVertices.data(), GL_STREAM_DRAW);
    // The batches go out in the order they were queued, which is what keeps later elements on top.
    for (const UiBatch& batch : _uiBatches) {
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    }
}

// Copies the last rendered frame into the letterbox's rectangle of the window and blackens the
// rest. Swapping the window's buffers is left to the caller.
void GlRenderer::Present(const Letterbox& letterbox, int drawableWidth, int drawableHeight) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Black only in the bars: the picture covers the rest.
    const int right = letterbox.X() + letterbox.Width();
    const int top = letterbox.Y() + letterbox.Height();
    auto bar = [](int x, int y, int width, int height) {
        // Bars of no size are skipped, and a negative size would be a GL error in glScissor. In a
        // window of 1000 by 600 with the picture 800 by 600 at x = 100, only the left and right
        // bars are cleared.
        if (width <= 0 || height <= 0) return;
        glScissor(x, y, width, height);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    // glClear ignores the viewport but obeys the scissor rectangle, which is what confines it to
    // one bar.
    glEnable(GL_SCISSOR_TEST);
    bar(0, 0, letterbox.X(), drawableHeight);
    bar(right, 0, drawableWidth - right, drawableHeight);
    // The side bars already take the full height, so these two need only the picture's width.
    bar(letterbox.X(), 0, letterbox.Width(), letterbox.Y());
    bar(letterbox.X(), top, letterbox.Width(), drawableHeight - top);
    // Copying between framebuffers obeys the scissor too, and so does the next frame's clear; left
    // on, it would confine both to the last bar.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    // The picture is stretched if the letterbox has another size than the rendered frame, taking
    // the nearest pixel.
    glBlitFramebuffer(0, 0, _width, _height, letterbox.X(), letterbox.Y(), letterbox.X() + letterbox.Width(),
                      letterbox.Y() + letterbox.Height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Returns the last rendered frame as RGBA bytes, top row first. It reads the offscreen
// framebuffer, so it works before or after Present and does not include the bars.
void GlRenderer::ReadPixels(std::vector<unsigned char>& rgba, int& width, int& height) const {
    width = _width;
    height = _height;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The picture is opaque, whatever the UI's blending left in its alpha.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // GL's rows run bottom-up; image files' run top-down.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // Swaps rows in pairs from the outside in. With a height of 5, rows 0 and 4 and rows 1 and 3
    // change places, and the middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * stride),
                         rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                         rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * stride));
    }
}

}  // namespace holdout
