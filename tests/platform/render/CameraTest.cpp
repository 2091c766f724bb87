// The camera's projection between world and screen on two screen shapes, rays from screen points, and
// which camera is the main one.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace holdout::test {
namespace {

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    // The tolerance bounds the straight-line distance between the points, not the difference on
    // each axis.
    if (glm::distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

// A camera at (1, 2, 3) looking along +x (yawed 90 degrees), with a 60 degree vertical field of view.
class CameraTest : public ::testing::Test {
protected:
    // The world has to be started before the main camera is looked up, because the lookup
    // considers running cameras only. The pointer belongs to the scene in tw and is valid as long
    // as that scene is.
    CameraTest() {
        tw.Start();
        camera = Camera::Main(tw.GetWorld());
    }
    // The screen size is static and outlives the fixture, so it is put back for whichever test
    // runs next.
    ~CameraTest() override { Screen::SetSize(Screen::DefaultWidth, Screen::DefaultHeight); }

    // The world point seen at viewport point (u, v) at depth `depth`.
    glm::vec3 Seen(float u, float v, float depth) const {
        // Half of the 60 degree vertical field of view, measured from the view axis to the top or
        // bottom edge.
        const float tanHalf = std::tan(glm::radians(30.0f));
        const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
        const glm::vec3 right(0, 0, -1);
        const glm::vec3 up(0, 1, 0);
        const glm::vec3 forward(1, 0, 0);
        // Maps u and v from 0..1 to -1..1 and scales them to the view's half extents at that
        // depth. On a 1080 x 1920 screen, (1, 1) at depth 4 is 4 * 0.577 = 2.31 up and 2.31 *
        // 0.5625 = 1.30 right, which is the point (5, 4.31, 1.70). Depth is measured along the
        // view axis, not along the slanted ray.
        return glm::vec3(1, 2, 3) +
               depth * (forward + (2 * u - 1) * tanHalf * aspect * right + (2 * v - 1) * tanHalf * up);
    }

    // Of the three, only View is both active and tagged at the start. Spare stands before it in
    // the file, so the last test can tell starting order from file order.
    TestWorld tw{{"scenes/main.json", R"({"objects": [
        {"name": "Spare", "tag": "MainCamera", "active": false, "components": [{"class": "Camera"}]},
        {"name": "Side", "components": [{"class": "Camera"}]},
        {"name": "View", "tag": "MainCamera", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"class": "Camera", "FieldOfView": 60, "NearClip": 0.5}]}
    ]})"}};
    Camera* camera = nullptr;
};

TEST_F(CameraTest, WorldPointsLandOnTheScreenWhereTheyAreSeen) {
    struct Case {
        float u;
        float v;
        float depth;
    };
    const std::vector<Case> cases = {
        {0.5f, 0.5f, 10.0f}, {0.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 4.0f},
        {0.0f, 1.0f, 25.0f}, {1.0f, 0.0f, 2.0f}, {0.25f, 0.75f, 7.0f},
    };
    ASSERT_NE(camera, nullptr);
    // The size changes after the camera has started, so the projection must follow the current
    // screen and not one remembered from the start.
    for (const glm::ivec2 size : {glm::ivec2(1080, 1920), glm::ivec2(1920, 1080)}) {
        Screen::SetSize(size.x, size.y);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << size.x << "x" << size.y << " at (" << c.u << ", " << c.v << ")");
            const glm::vec3 world = Seen(c.u, c.v, c.depth);
            // x and y are in pixels and z is the depth in world units: (0.25, 0.75) at depth 7 on
            // 1080 x 1920 becomes (270, 1440, 7). The viewport check below works in fractions and
            // can be much tighter.
            EXPECT_TRUE(Near(camera->WorldToScreenPoint(world),
                             glm::vec3(c.u * size.x, c.v * size.y, c.depth), 0.05f));
            EXPECT_TRUE(Near(camera->WorldToViewportPoint(world), glm::vec3(c.u, c.v, c.depth), 1e-4f));

            // The ray through that screen point starts on the near plane and passes through the point.
            const Ray ray = camera->ScreenPointToRay({c.u * size.x, c.v * size.y});
            // The offset is projected onto the view axis, since a ray near a corner starts farther
            // than 0.5 from the camera although its origin lies on the near plane.
            EXPECT_NEAR(glm::dot(ray.origin - glm::vec3(1, 2, 3), glm::vec3(1, 0, 0)), 0.5f, 1e-4f);
            // The dot product is the distance along the ray only if its direction has length 1, so
            // the check after it would also fail for a direction that is not normalized.
            const float along = glm::dot(world - ray.origin, ray.direction);
            EXPECT_TRUE(Near(ray.GetPoint(along), world, 1e-3f));
        }
    }
    EXPECT_LT(camera->WorldToScreenPoint({-5, 2, 3}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, RayFromTheScreenCentreFollowsTheViewAxis) {
    const Ray ray = camera->ScreenPointToRay({Screen::Width() / 2.0f, Screen::Height() / 2.0f});
    EXPECT_TRUE(Near(ray.origin, {1.5f, 2, 3}, 1e-5f));
    EXPECT_TRUE(Near(ray.direction, {1, 0, 0}, 1e-5f));
    const Ray viewport = camera->ViewportPointToRay({0.5f, 0.5f});
    EXPECT_TRUE(Near(viewport.direction, ray.direction, 1e-6f));
}

TEST_F(CameraTest, MainCameraIsTheFirstRunningOneTaggedSo) {
    EXPECT_EQ(&camera->Object(), tw->FindObject("View"));
    tw->FindObject("Spare")->SetActive(true);
    EXPECT_EQ(Camera::Main(tw.GetWorld()), camera) << "the one that started running first";
    // Disabling the component is enough to take View out of the choice, though its object stays
    // active. Spare, running since the lines above, takes over.
    camera->SetEnabled(false);
    EXPECT_EQ(&Camera::Main(tw.GetWorld())->Object(), tw->FindObject("Spare"));
    // Side is still running at this point, but without the tag it does not count.
    tw->FindObject("Spare")->SetActive(false);
    EXPECT_EQ(Camera::Main(tw.GetWorld()), nullptr);
}

}  // namespace
}  // namespace holdout::test
