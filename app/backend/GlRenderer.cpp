#include "app/backend/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/EffectObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Skybox.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

namespace holdout {

namespace {
constexpr const char* MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform float uInflate;
out vec3 vPosition;
out vec3 vNormal;
void main() {
    vec3 normal = normalize(uNormal * aNormal);
    vec4 world = uModel * vec4(aPosition, 1.0);
    world.xyz += normal * uInflate;
    vPosition = world.xyz;
    vNormal = normal;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* MeshFragment = R"(#version 330 core
in vec3 vPosition;
in vec3 vNormal;
uniform vec3 uColor;
uniform float uAlpha;
uniform vec3 uEmission;
uniform vec3 uEye;
uniform int uUnlit;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec3 uLightColor[8];
out vec4 fragColor;
const vec3 SunDirection = normalize(vec3(-0.35, 0.8, -0.45));
const vec3 SunColor = vec3(1.0, 0.96, 0.88);
const vec3 Ambient = vec3(0.36, 0.39, 0.45);
vec3 Shade(vec3 n, vec3 v, vec3 l, vec3 light) {
    float diffuse = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float specular = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), 32.0) * 0.25 : 0.0;
    return (uColor * diffuse + vec3(specular)) * light;
}
void main() {
    if (uUnlit == 1) {
        fragColor = vec4(uColor, uAlpha);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uEye - vPosition);
    vec3 color = uColor * Ambient + Shade(n, v, SunDirection, SunColor * 0.75);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight = uLightPosition[i].xyz - vPosition;
        float distance = length(toLight);
        float falloff = clamp(1.0 - distance / uLightPosition[i].w, 0.0, 1.0);
        color += Shade(n, v, toLight / max(distance, 1e-4), uLightColor[i]) * falloff * falloff;
    }
    fragColor = vec4(color + uEmission, uAlpha);
}
)";

constexpr const char* SkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = corner;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr const char* SkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform float uRotation;
uniform vec3 uTint;
out vec4 fragColor;
void main() {
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - near.xyz / near.w);
    float angle = radians(uRotation);
    d = vec3(cos(angle) * d.x - sin(angle) * d.z, d.y, sin(angle) * d.x + cos(angle) * d.z);
    vec3 zenith = vec3(0.27, 0.47, 0.78);
    vec3 horizon = vec3(0.78, 0.84, 0.9);
    vec3 ground = vec3(0.36, 0.34, 0.31);
    vec3 color = d.y >= 0.0 ? mix(horizon, zenith, pow(d.y, 0.6)) : mix(horizon, ground, min(-d.y * 6.0, 1.0));
    float azimuth = atan(d.z, d.x);
    float cloud = smoothstep(0.55, 0.9, sin(azimuth * 7.0) * 0.5 + sin(azimuth * 3.0 + 1.3) * 0.5)
                * smoothstep(0.02, 0.12, d.y) * smoothstep(0.45, 0.2, d.y);
    color = mix(color, vec3(0.96), cloud * 0.6);
    vec3 sun = normalize(vec3(-0.35, 0.8, -0.45));
    color += vec3(1.0, 0.9, 0.7) * pow(max(dot(d, sun), 0.0), 400.0);
    fragColor = vec4(color * uTint, 1.0);
}
)";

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

constexpr const char* UiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

unsigned int Compile(GLenum kind, const char* source, std::string& problem) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        problem = std::string("shader: ") + log.data();
    }
    return shader;
}

unsigned int Link(const char* vertex, const char* fragment, std::string& problem) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, problem);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, problem);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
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

// Strips rich-text markup ("<b>", "<color=#fff>") from `text` into `out`.
void StripMarkup(std::string_view text, std::string& out) {
    out.clear();
    bool inTag = false;
    for (const char c : text) {
        if (c == '<') inTag = true;
        if (!inTag) out.push_back(c);
        if (c == '>') inTag = false;
    }
}

}  // namespace

GlRenderer::GlRenderer() {
    _renderers.reserve(1024);
    _lights.reserve(64);
    _particleSystems.reserve(256);
    _effects.reserve(64);
    _canvases.reserve(16);
    _uiVertices.reserve(16384);
    _plainText.reserve(256);
}

GlRenderer::~GlRenderer() {
    if (_meshProgram == 0) return;
    glDeleteProgram(_meshProgram);
    glDeleteProgram(_skyProgram);
    glDeleteProgram(_uiProgram);
    glDeleteBuffers(1, &_meshVbo);
    glDeleteBuffers(1, &_uiVbo);
    GLuint vaos[] = {_meshVao, _uiVao, _emptyVao};
    glDeleteVertexArrays(3, vaos);
    glDeleteTextures(1, &_atlas);
    if (_fbo != 0) {
        glDeleteFramebuffers(1, &_fbo);
        glDeleteRenderbuffers(1, &_color);
        glDeleteRenderbuffers(1, &_depth);
    }
}

bool GlRenderer::Init(const std::string& dataDir, std::string& problem) {
    if (!_font.Load(
            {(std::filesystem::path(dataDir) / "fonts" / "DejaVuSans.ttf").string(), HOLDOUT_SYSTEM_FONT},
            problem)) {
        return false;
    }
    _meshProgram = Link(MeshVertex, MeshFragment, problem);
    _skyProgram = Link(SkyVertex, SkyFragment, problem);
    _uiProgram = Link(UiVertexShader, UiFragment, problem);
    if (!problem.empty()) return false;
    auto at = [this](const char* name) { return glGetUniformLocation(_meshProgram, name); };
    _mesh = {at("uViewProjection"), at("uModel"),      at("uNormal"),        at("uInflate"),
             at("uColor"),          at("uAlpha"),      at("uEmission"),      at("uEye"),
             at("uUnlit"),          at("uLightCount"), at("uLightPosition"), at("uLightColor")};
    _sky = {glGetUniformLocation(_skyProgram, "uInverseViewProjection"),
            glGetUniformLocation(_skyProgram, "uRotation"), glGetUniformLocation(_skyProgram, "uTint")};
    _ui = {glGetUniformLocation(_uiProgram, "uScreen"), glGetUniformLocation(_uiProgram, "uAtlas")};

    glGenVertexArrays(1, &_meshVao);
    glBindVertexArray(_meshVao);
    glGenBuffers(1, &_meshVbo);
    glBindBuffer(GL_ARRAY_BUFFER, _meshVbo);
    const auto& vertices = _meshes.Vertices();
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(vertices.size() * sizeof(PlaceholderMeshes::Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PlaceholderMeshes::Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(PlaceholderMeshes::Vertex),
                          reinterpret_cast<void*>(offsetof(PlaceholderMeshes::Vertex, normal)));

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
    glGenVertexArrays(1, &_emptyVao);
    glBindVertexArray(0);

    glGenTextures(1, &_atlas);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, TextAtlas::AtlasWidth, TextAtlas::AtlasHeight, 0, GL_RED,
                 GL_UNSIGNED_BYTE, _font.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void GlRenderer::EnsureTarget(int width, int height) {
    if (_fbo != 0 && width == _width && height == _height) return;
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

const PlaceholderMeshes::Mesh& GlRenderer::MeshOf(const MeshRenderer& renderer) {
    const HandleId id = renderer.Id();
    if (id.index >= _meshSlots.size()) _meshSlots.resize(id.index + 1024);
    MeshSlot& slot = _meshSlots[id.index];
    if (slot.generation != id.generation || !slot.mesh) {
        bool known = false;
        slot.mesh = &_meshes.Find(renderer.Mesh, known);
        slot.generation = id.generation;
        if (!known &&
            std::find(_unknownMeshes.begin(), _unknownMeshes.end(), renderer.Mesh) == _unknownMeshes.end()) {
            _unknownMeshes.push_back(renderer.Mesh);
            Log::Warning("render: no shape for mesh \"{}\" (first on {}); drawn as a grey box", renderer.Mesh,
                         renderer.Object().GetName());
        }
    }
    return *slot.mesh;
}

void GlRenderer::Render(World& world, int width, int height) {
    EnsureTarget(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const float dt = static_cast<float>(world.GetTime().deltaTime);
    if (Camera* camera = Camera::Main(world)) {
        const Transform& transform = camera->GetTransform();
        const glm::vec3 eye = transform.GetPosition();
        const glm::mat4 view = glm::lookAtLH(eye, eye + transform.Forward(), transform.Up());
        const glm::mat4 projection = glm::perspectiveLH_NO(
            glm::radians(camera->FieldOfView), camera->GetAspect(), camera->NearClip, camera->FarClip);
        const glm::mat4 viewProjection = projection * view;
        DrawSky(world, viewProjection);
        world.FindComponents(_renderers);
        CollectLights(world);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        DrawMeshes(viewProjection, eye, false);
        UpdateParticles(world, dt);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        DrawMeshes(viewProjection, eye, true);
        DrawBillboards(world, viewProjection, transform.LocalToWorld());
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
        _renderers.clear();
    }
    DrawUi(world);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawSky(World& world, const glm::mat4& viewProjection) {
    float rotation = 0.0f;
    glm::vec3 tint(1.0f);
    if (Skybox* sky = Skybox::Current(world)) {
        static const int rotationId = Material::PropertyId("_Rotation");
        static const int tintId = Material::PropertyId("_Tint");
        const Material& material = sky->GetMaterial();
        rotation = material.GetFloat(rotationId);
        if (material.HasColor(tintId)) tint = Rgb(material.GetColor(tintId));
    }
    glDisable(GL_DEPTH_TEST);
    glUseProgram(_skyProgram);
    const glm::mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(_sky.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform1f(_sky.rotation, rotation);
    glUniform3fv(_sky.tint, 1, glm::value_ptr(tint));
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderer::CollectLights(World& world) {
    world.FindComponents(_lights);
    _lightCount = 0;
    auto add = [this](const glm::vec3& position, const glm::vec3& color, float intensity) {
        if (_lightCount == MaxLights || intensity <= 0.0f) return;
        _lightPositions[static_cast<std::size_t>(_lightCount)] = glm::vec4(position, 3.0f + 2.5f * intensity);
        _lightColors[static_cast<std::size_t>(_lightCount)] = color * std::min(intensity, 2.0f) * 0.8f;
        ++_lightCount;
    };
    for (Light* light : _lights) {
        if (light->IsRunning()) add(light->GetTransform().GetPosition(), Rgb(light->Color), light->Intensity);
    }
    _lights.clear();
}

void GlRenderer::DrawMeshes(const glm::mat4& viewProjection, const glm::vec3& eye, bool glowPass) {
    static const int emissionId = Material::PropertyId("_EmissionColor");
    static const int outlineId = Material::PropertyId("_OutlineSize");
    static const int outlineColorId = Material::PropertyId("_OutlineColor");
    glUseProgram(_meshProgram);
    glBindVertexArray(_meshVao);
    glUniformMatrix4fv(_mesh.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_mesh.eye, 1, glm::value_ptr(eye));
    glUniform1i(_mesh.lightCount, _lightCount);
    glUniform4fv(_mesh.lightPosition, MaxLights, glm::value_ptr(_lightPositions[0]));
    glUniform3fv(_mesh.lightColor, MaxLights, glm::value_ptr(_lightColors[0]));
    glUniform1i(_mesh.unlit, glowPass ? 1 : 0);
    glUniform1f(_mesh.alpha, 1.0f);
    if (glowPass) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    for (MeshRenderer* renderer : _renderers) {
        if (!renderer->IsRunning()) continue;
        const PlaceholderMeshes::Mesh& mesh = MeshOf(*renderer);
        const Material& material = renderer->GetMaterial();
        const glm::vec3 tint = Rgb(material.GetColor());
        const glm::vec3 emission =
            material.HasColor(emissionId) ? Rgb(material.GetColor(emissionId)) : glm::vec3(0);
        const float outline = material.GetFloat(outlineId);
        const glm::mat4 world = renderer->GetTransform().LocalToWorld();
        for (const PlaceholderMeshes::Part& part : mesh.parts) {
            if (part.glow != glowPass) continue;
            const glm::mat4 model = world * part.local;
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
            glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CW : GL_CCW);
            glUniformMatrix4fv(_mesh.model, 1, GL_FALSE, glm::value_ptr(model));
            glUniformMatrix3fv(_mesh.normal, 1, GL_FALSE, glm::value_ptr(normal));
            glUniform3fv(_mesh.color, 1, glm::value_ptr(part.color * tint));
            glUniform3fv(_mesh.emission, 1, glm::value_ptr(emission));
            glUniform1f(_mesh.inflate, 0.0f);
            glDrawArrays(GL_TRIANGLES, part.range.first, part.range.count);
            if (outline > 0.0f && !glowPass) {
                // The back faces pushed out along the normals, in one flat colour, ring the shape.
                const glm::vec3 ring = material.HasColor(outlineColorId)
                                           ? Rgb(material.GetColor(outlineColorId))
                                           : glm::vec3(0.0f);
                glCullFace(GL_FRONT);
                glUniform1i(_mesh.unlit, 1);
                glUniform3fv(_mesh.color, 1, glm::value_ptr(ring));
                glUniform1f(_mesh.inflate, outline);
                glDrawArrays(GL_TRIANGLES, part.range.first, part.range.count);
                glUniform1i(_mesh.unlit, 0);
                glCullFace(GL_BACK);
            }
        }
    }
    glFrontFace(GL_CCW);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::UpdateParticles(World& world, float dt) {
    auto random = [this](float low, float high) {
        _random = _random * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(_random >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < _particleCount;) {
        Particle& p = _particles[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.life) {
            p = _particles[static_cast<std::size_t>(--_particleCount)];
            continue;
        }
        p.velocity.y -= (p.additive ? 1.0f : 4.0f) * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    world.FindComponents(_particleSystems);
    for (ParticleSystem* system : _particleSystems) {
        const HandleId id = system->Id();
        if (id.index >= _particleSources.size()) _particleSources.resize(id.index + 256);
        ParticleSource& source = _particleSources[id.index];
        if (!source.seen || source.generation != id.generation) {
            // The look of a system comes from its object's name, read once.
            const std::string& name = system->Object().GetName();
            const SceneObject* parent = system->Object().GetParent();
            const std::string& outer = parent ? parent->GetName() : name;
            const bool blood =
                name.find("Blood") != std::string::npos || outer.find("Blood") != std::string::npos;
            const bool smoke =
                name.find("Smoke") != std::string::npos || name.find("Trail") != std::string::npos;
            source = ParticleSource{id.generation, 0, glm::vec4(1.0f, 0.6f, 0.2f, 0.9f), true, true};
            if (blood) source.color = {0.55f, 0.02f, 0.02f, 0.95f}, source.additive = false;
            if (smoke) source.color = {0.6f, 0.6f, 0.6f, 0.2f}, source.additive = false;
        }
        if (!system->IsRunning()) continue;
        long long fresh = system->EmittedCount() - source.emitted;
        source.emitted = system->EmittedCount();
        // A playing system keeps a steady stream going besides what it is asked to emit.
        if (system->IsPlaying()) fresh += random(0.0f, 1.0f) < 0.5f ? 1 : 0;
        if (source.additive && fresh > 0 && fresh < 4) fresh *= 12;
        const glm::vec3 origin = system->GetTransform().GetPosition();
        for (long long n = 0; n < fresh && _particleCount < MaxParticles; ++n) {
            Particle& p = _particles[static_cast<std::size_t>(_particleCount++)];
            const float speed = source.additive ? 3.0f : 1.2f;
            p = Particle{origin,
                         glm::vec3(random(-1, 1), random(-0.2f, 1.2f), random(-1, 1)) * speed,
                         source.color,
                         0.0f,
                         random(0.35f, 0.8f),
                         source.additive ? random(0.15f, 0.4f) : random(0.05f, 0.15f),
                         source.additive};
        }
    }
    _particleSystems.clear();
}

void GlRenderer::DrawBillboards(World& world, const glm::mat4& viewProjection, const glm::mat4& cameraWorld) {
    const glm::vec3 right = glm::normalize(glm::vec3(cameraWorld[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(cameraWorld[1]));
    const glm::vec3 forward = glm::normalize(glm::vec3(cameraWorld[2]));
    glUseProgram(_meshProgram);
    glBindVertexArray(_meshVao);
    glUniformMatrix4fv(_mesh.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(_mesh.unlit, 1);
    glUniform1f(_mesh.inflate, 0.0f);
    bool known = false;
    const PlaceholderMeshes::Range puff = _meshes.Find("disc", known).parts.front().range;
    auto billboard = [&](const glm::vec3& at, float size, const glm::vec4& color, bool additive) {
        glm::mat4 model(1.0f);
        model[0] = glm::vec4(right * size, 0.0f);
        model[1] = glm::vec4(up * size, 0.0f);
        model[2] = glm::vec4(forward * size, 0.0f);
        model[3] = glm::vec4(at, 1.0f);
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glUniformMatrix4fv(_mesh.model, 1, GL_FALSE, glm::value_ptr(model));
        glUniform3fv(_mesh.color, 1, glm::value_ptr(glm::vec3(color)));
        glUniform1f(_mesh.alpha, color.a);
        glDrawArrays(GL_TRIANGLES, puff.first, puff.count);
    };
    for (int i = 0; i < _particleCount; ++i) {
        const Particle& p = _particles[static_cast<std::size_t>(i)];
        const float fade = 1.0f - p.age / p.life;
        billboard(p.position, p.size * (p.additive ? 1.0f + p.age * 2.0f : 1.0f),
                  glm::vec4(glm::vec3(p.color), p.color.a * fade), p.additive);
    }
    world.FindComponents(_effects);
    for (EffectObject* effect : _effects) {
        if (effect->IsRunning())
            billboard(effect->GetTransform().GetPosition(), 0.05f, {1.0f, 0.95f, 0.85f, 0.12f}, true);
    }
    _effects.clear();
    glUniform1f(_mesh.alpha, 1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::UiRect(float x0, float y0, float x1, float y1, glm::vec4 color) {
    if (color.a <= 0.0f || x1 <= x0 || y1 <= y0) return;
    const glm::vec2 uv = _font.WhiteUv();
    _uiVertices.push_back({{x0, y0}, uv, color});
    _uiVertices.push_back({{x1, y0}, uv, color});
    _uiVertices.push_back({{x1, y1}, uv, color});
    _uiVertices.push_back({{x0, y0}, uv, color});
    _uiVertices.push_back({{x1, y1}, uv, color});
    _uiVertices.push_back({{x0, y1}, uv, color});
}

void GlRenderer::UiText(std::string_view text, float x, float y, float width, float height, glm::vec4 color,
                        float size) {
    if (color.a <= 0.0f || text.empty()) return;
    // Lines centred in the rectangle; text too wide for it is made smaller until it fits.
    int lines = 1;
    float widest = 0.0f;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        widest = std::max(widest, _font.LineWidth(text.substr(start, end - start), size));
        if (end == std::string_view::npos) break;
        ++lines;
        start = end + 1;
    }
    if (widest > width && widest > 0.0f) size *= width / widest;
    const float scale = size / TextAtlas::BakedSize;
    const float lineHeight = (_font.Ascent() + _font.Descent()) * scale;
    float baseline =
        y + height * 0.5f + lineHeight * static_cast<float>(lines) * 0.5f - _font.Ascent() * scale;
    start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end - start);
        float pen = x + (width - _font.LineWidth(line, size)) * 0.5f;
        for (const char c : line) {
            const TextAtlas::Glyph& g = _font.Of(static_cast<unsigned char>(c));
            const glm::vec2 a = glm::vec2(pen, baseline) + g.min * scale;
            const glm::vec2 b = glm::vec2(pen, baseline) + g.max * scale;
            if (b.x > a.x) {
                _uiVertices.push_back({{a.x, a.y}, {g.uvMin.x, g.uvMin.y}, color});
                _uiVertices.push_back({{b.x, a.y}, {g.uvMax.x, g.uvMin.y}, color});
                _uiVertices.push_back({{b.x, b.y}, {g.uvMax.x, g.uvMax.y}, color});
                _uiVertices.push_back({{a.x, a.y}, {g.uvMin.x, g.uvMin.y}, color});
                _uiVertices.push_back({{b.x, b.y}, {g.uvMax.x, g.uvMax.y}, color});
                _uiVertices.push_back({{a.x, b.y}, {g.uvMin.x, g.uvMax.y}, color});
            }
            pen += g.advance * scale;
        }
        if (end == std::string_view::npos) break;
        baseline -= lineHeight;
        start = end + 1;
    }
}

void GlRenderer::UiObject(SceneObject& object, float alpha) {
    if (!object.IsActiveInHierarchy()) return;
    alpha *= CanvasGroup::OwnGroups(object).alpha;
    if (alpha <= 0.0f) return;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect) {
        const Rect r = rect->ScreenRect();
        const float scale = object.GetTransform().GetLossyScale().y;
        const Selectable* selectable = object.GetComponent<Selectable>();
        const bool usable = selectable && selectable->IsRunning() && selectable->IsInteractable();
        for (const auto& component : object.Components()) {
            if (!component->IsRunning()) continue;
            if (const auto* image = dynamic_cast<const Image*>(component.get())) {
                const Color& c = image->GetColor();
                glm::vec4 color(c.r, c.g, c.b, c.a * alpha);
                // A pressed button darkens; one that cannot be used greys out.
                if (selectable && selectable == _pressed) color *= glm::vec4(0.75f, 0.75f, 0.75f, 1.0f);
                if (selectable && !usable) color *= glm::vec4(0.7f, 0.7f, 0.7f, 0.8f);
                UiRect(r.x, r.y, r.x + r.width * image->GetFillAmount(), r.y + r.height, color);
            } else if (const auto* slider = dynamic_cast<const Slider*>(component.get())) {
                const float span = slider->MaxValue - slider->MinValue;
                const float t = span > 0.0f ? (slider->GetValue() - slider->MinValue) / span : 0.0f;
                const float mid = r.y + r.height * 0.5f;
                UiRect(r.x, mid - r.height * 0.12f, r.x + r.width * t, mid + r.height * 0.12f,
                       {0.95f, 0.75f, 0.2f, alpha});
                const float knob = r.height * 0.45f;
                const float cx = r.x + r.width * t;
                UiRect(cx - knob * 0.5f, mid - knob, cx + knob * 0.5f, mid + knob, {1.0f, 1.0f, 1.0f, alpha});
            } else if (const auto* label = dynamic_cast<const Label*>(component.get())) {
                const Color& c = label->GetColor();
                StripMarkup(label->GetText(), _plainText);
                // Text fills most of its box, and never grows past a comfortable reading size.
                const float size = std::min(r.height * 0.72f, 72.0f * scale);
                UiText(_plainText, r.x, r.y, r.width, r.height, {c.r, c.g, c.b, c.a * alpha}, size);
            }
        }
    }
    for (const auto& child : object.Children()) {
        if (child->GetComponent<Canvas>()) continue;
        UiObject(*child, alpha);
    }
}

void GlRenderer::DrawUi(World& world) {
    world.FindComponents(_canvases);
    std::stable_sort(_canvases.begin(), _canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
    const EventSystem* events = EventSystem::Current(world);
    _pressed = events ? events->Pressed() : nullptr;
    _uiVertices.clear();
    for (Canvas* canvas : _canvases) {
        if (canvas->IsRunning()) UiObject(canvas->Object(), 1.0f);
    }
    _canvases.clear();
    if (_uiVertices.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_uiProgram);
    // The UI is laid out in game screen pixels, which the picture may have more or fewer of.
    glUniform2f(_ui.screen, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    glUniform1i(_ui.atlas, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    glBindVertexArray(_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, _uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_uiVertices.size() * sizeof(UiVertex)),
                 _uiVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_uiVertices.size()));
}

void GlRenderer::Present(const Letterbox& letterbox, int drawableWidth, int drawableHeight) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glBlitFramebuffer(0, 0, _width, _height, letterbox.X(), letterbox.Y(), letterbox.X() + letterbox.Width(),
                      letterbox.Y() + letterbox.Height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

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
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * stride),
                         rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                         rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * stride));
    }
}

}  // namespace holdout
