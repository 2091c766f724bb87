// The assets that draw data points to: the built-in meshes (closed bodies wound outwards, faces that a
// left-handed camera sees counter-clockwise), textures made in code or decoded from PNG (rows from the
// bottom up), and the baked font (metrics, UTF-8, bad files).

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <string>

#include "platform/render/Font.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/scene/LoadError.h"

namespace holdout::test {
namespace {

// The face normal that the winding gives: counter-clockwise on a left-handed screen faces the viewer.
glm::vec3 WoundNormal(const Mesh& mesh, std::size_t triangle) {
    // The triangle number must be below a third of the index count, as nothing here checks it.
    const auto& v = mesh.Vertices();
    const auto& i = mesh.Indices();
    const glm::vec3 a = v[i[triangle * 3]].position, b = v[i[triangle * 3 + 1]].position,
                    c = v[i[triangle * 3 + 2]].position;
    // The result is not normalised: its length is twice the triangle's area, which lets the caller
    // recognise triangles without area. For corners (0, 0, 0), (1, 0, 0), (0, 1, 0) the cross
    // product is +z and the result -z, towards a viewer who looks along +z.
    return -glm::cross(b - a, c - a);
}

TEST(AssetTest, BuiltInMeshesHaveTheirSizeAndFaceOutwards) {
    // The flag closed marks bodies that surround the origin. The quad and the plane pass through
    // it, so their normals are at right angles to their positions and the outward check cannot
    // apply to them.
    const struct {
        const char* name;
        glm::vec3 min, max;
        bool closed;
    } cases[] = {
        {"box", glm::vec3(-0.5f), glm::vec3(0.5f), true},
        {"sphere", glm::vec3(-0.5f), glm::vec3(0.5f), true},
        {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
        {"plane", {-5, 0, -5}, {5, 0, 5}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh* mesh = Mesh::Find(c.name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->Name(), c.name);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh->BoundsMin()[axis], c.min[axis], 1e-5f);
            EXPECT_NEAR(mesh->BoundsMax()[axis], c.max[axis], 1e-5f);
        }
        ASSERT_EQ(mesh->Indices().size() % 3, 0u);
        // An assertion that stops the test, because the loop below uses these indices to read
        // vertices without checking them.
        for (std::uint32_t index : mesh->Indices()) ASSERT_LT(index, mesh->Vertices().size());
        int inward = 0;
        for (std::size_t t = 0; t < mesh->Indices().size() / 3; ++t) {
            const glm::vec3 normal = WoundNormal(*mesh, t);
            // A triangle with no area has no direction. Its dot product would be 0 and it would be
            // counted as inward.
            if (glm::length(normal) < 1e-9f) continue;
            const glm::vec3 vertexNormal = mesh->Vertices()[mesh->Indices()[t * 3]].normal;
            // The winding and the stored normal must agree in side, not in exact direction,
            // because normals on a round surface differ from the flat triangle's.
            if (glm::dot(normal, vertexNormal) <= 0.0f) ++inward;
            if (c.closed) {
                // Despite its name this is the triangle's first corner. The bodies are centred on
                // the origin, so an outward normal has a positive dot product with it: the box
                // corner (0.5, 0.5, -0.5) with normal (0, 0, -1) gives 0.5.
                const glm::vec3 centroid = mesh->Vertices()[mesh->Indices()[t * 3]].position;
                if (glm::dot(vertexNormal, centroid) <= 0.0f) ++inward;
            }
        }
        // One triangle can add two to the count, so the number is a hint and zero is the
        // condition.
        EXPECT_EQ(inward, 0) << "triangles or normals facing the wrong way";
    }
    EXPECT_EQ(Mesh::Find("no_such_mesh"), nullptr);
}

TEST(AssetTest, AQuadInFrontOfTheCameraIsCounterClockwiseOnScreen) {
    const Mesh& quad = *Mesh::Find("quad");
    // The camera stands at z = -3 and looks along +z, so it sees the side of the quad that faces
    // -z.
    const glm::mat4 viewProjection = glm::perspectiveLH_NO(1.0f, 0.5625f, 0.3f, 100.0f) *
                                     glm::lookAtLH(glm::vec3(0, 0, -3), glm::vec3(0), glm::vec3(0, 1, 0));
    for (std::size_t t = 0; t < quad.Indices().size() / 3; ++t) {
        glm::vec2 p[3];
        for (int k = 0; k < 3; ++k) {
            const glm::vec4 clip =
                viewProjection * glm::vec4(quad.Vertices()[quad.Indices()[t * 3 + k]].position, 1);
            // The quad is in front of the camera, so w is positive and the division cannot mirror
            // the triangle.
            p[k] = glm::vec2(clip) / clip.w;
        }
        // Twice the signed area, with y up: (0, 0), (1, 0), (0, 1) gives +1, and swapping two
        // corners gives -1.
        const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        EXPECT_GT(area, 0.0f) << "triangle " << t;
    }
}

TEST(AssetTest, AddedMeshesKeepTheirAddressWhenReplaced) {
    const Mesh& first =
        Mesh::Add(Mesh("test_crate", Mesh::Box(glm::vec3(2)).Vertices(), Mesh::Box(glm::vec3(2)).Indices()));
    EXPECT_EQ(Mesh::Find("test_crate"), &first);
    // Copied before the second Add, because first refers to the very object that is about to be
    // replaced.
    const std::uint64_t version = first.Version();
    const Mesh& second = Mesh::Add(
        Mesh("test_crate", Mesh::Quad(glm::vec2(1)).Vertices(), Mesh::Quad(glm::vec2(1)).Indices()));
    EXPECT_EQ(&second, &first);
    // The old reference now reads the quad's four vertices. As the address stays the same, the
    // higher version is what tells a holder that the contents are new.
    EXPECT_EQ(first.Vertices().size(), 4u);
    EXPECT_GT(first.Version(), version);
}

TEST(AssetTest, TexturesMadeInCodeAndDecodedFromPng) {
    Texture made(2, 3);
    EXPECT_EQ(made.GetPixel(1, 2), (Color{0, 0, 0, 0})) << "starts transparent black";
    made.SetPixel(1, 2, Color{1, 0.5f, 0, 1});
    made.SetPixel(5, 5, Color{});
    // Row 2 of a texture 2 wide, column 1, is pixel 5. At four bytes a pixel its green byte is
    // number 21, and 0.5 * 255 = 127.5 is stored as 128. The write to (5, 5) before it lies
    // outside the texture and must not disturb this.
    EXPECT_EQ(made.Pixels()[(2 * 2 + 1) * 4 + 1], 128) << "row 2, column 1";
    EXPECT_EQ(made.GetPixel(-1, 0), (Color{0, 0, 0, 0}));
    const std::uint64_t version = made.Version();
    made.Apply();
    // Setting pixels is separate from publishing them: Apply raises the version by exactly one.
    EXPECT_EQ(made.Version(), version + 1);
    EXPECT_NE(Texture(1, 1).Id(), made.Id());

    // A 1 x 2 PNG: opaque red on the top row, half-transparent blue below it.
    const std::string png(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x02\x08"
        "\x06\x00"
        "\x00\x00\x99\x81\xb6\x27\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x44\x0c\xff\x1b"
        "\x00\x11"
        "\x79\x03\x7e\xda\x0f\x18\xc8\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        73);
    const auto decoded = Texture::Decode(png, "textures/flag.png");
    ASSERT_EQ(decoded->Width(), 1);
    ASSERT_EQ(decoded->Height(), 2);
    // Row 0 is the bottom one, so the PNG's top row of two is found at y = 1.
    EXPECT_EQ(decoded->GetPixel(0, 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(decoded->GetPixel(0, 0).b, 1.0f);
    EXPECT_NEAR(decoded->GetPixel(0, 0).a, 128 / 255.0f, 1e-6f);
    EXPECT_GT(decoded->Version(), 0u) << "decoded textures are ready to draw";

    // Three ways to be bad: bytes that are no PNG, a real one cut off after 40 of its 73 bytes,
    // and no bytes.
    for (const std::string& bad : {std::string("not a png"), png.substr(0, 40), std::string()}) {
        try {
            Texture::Decode(bad, "textures/flag.png");
            // Reached if Decode did not throw. The failure is recorded and the remaining inputs
            // still run.
            ADD_FAILURE() << "decoded " << bad.size() << " bad bytes";
        } catch (const LoadError& error) {
            EXPECT_EQ(error.File(), "textures/flag.png");
        }
    }
}

TEST(AssetTest, TheGameFontMeasuresTextAndReadsUtf8) {
    const auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(Font::Default(), font) << "baked once";
    const Glyph& a = font->GetGlyph(U'A');
    EXPECT_GT(a.advance, 0.0f);
    EXPECT_GT(a.y1, 0.0f) << "above the baseline, y up";
    EXPECT_GT(a.v1, a.v0);
    EXPECT_GT(font->Ascent(), 0.0f);
    EXPECT_LT(font->Descent(), 0.0f);
    // Two letters at twice the baked size make 2 * 2 = 4 advances, so width grows in proportion to
    // the size.
    EXPECT_FLOAT_EQ(font->MeasureWidth("AA", font->BakedSize() * 2), a.advance * 4);
    // The addresses are compared: a character the font does not cover gets the question mark's own
    // glyph, not a copy.
    EXPECT_EQ(&font->GetGlyph(U'\u4e00'), &font->GetGlyph(U'?')) << "outside Latin-1";

    // Sequences of one, two and three bytes, then two broken ones. A lead byte at the end of the
    // text gives one question mark, and so does a byte that cannot start a sequence, after which
    // the x is still read.
    const struct {
        const char* utf8;
        std::u32string codepoints;
    } texts[] = {
        {"Level 01", U"Level 01"},
        {"caf\xc3\xa9", U"caf\u00e9"},
        {"\xe2\x82\xac!", U"\u20ac!"},
        {"bad\xc3", U"bad?"},
        {"\xff"
         "x",
         U"?x"},
    };
    for (const auto& t : texts) {
        std::u32string decoded;
        const std::string_view text(t.utf8);
        // The loop has no step of its own. NextCodepoint moves the position on, and it has to do
        // so for broken bytes too, or the loop would not end.
        for (std::size_t at = 0; at < text.size();) decoded.push_back(Font::NextCodepoint(text, at));
        EXPECT_EQ(decoded, t.codepoints) << t.utf8;
    }

    EXPECT_THROW(Font::Bake("definitely not a font", "fonts/bad.ttf"), LoadError);
}

}  // namespace
}  // namespace holdout::test
