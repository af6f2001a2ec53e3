/*
 * Checks a camera's mapping between world, viewport and screen in both directions, the selection
 * of cameras in a scene, and the running of image effects. The projection tests pass the screen
 * size into each call and use the fixture's one camera. The selection tests add more cameras
 * beside it, so that untagged, default-depth camera takes part in their results too.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderImage.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Wider than it is tall, so a mix-up of the two sizes would change the results.
const Vector2 kScreen{1280, 720};

class CameraTest : public ::testing::Test {
protected:
    // Must be declared before camera, which is made in it during member initialisation.
    TestWorld world;
    Camera& camera = world.make<Camera>("camera");
};

TEST_F(CameraTest, APointStraightAheadProjectsToTheViewportCentre) {
    struct Case {
        Vector3 position;
        Vector3 euler;
    };
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 0}}, Case{{3, 2, -5}, {0, 90, 0}},
                          Case{{-1, 4, 2}, {30, 200, 10}}}) {
        camera.transform().setPosition(c.position);
        camera.transform().setEulerAngles(c.euler);
        // Built from the camera's own forward, so the expected result is the same for every pose:
        // the centre of the view, with the distance of 25 as z.
        const Vector3 ahead = c.position + camera.transform().forward() * 25;
        const Vector3 viewport = camera.WorldToViewportPoint(ahead, kScreen);
        EXPECT_NEAR(viewport.x, 0.5f, 1e-4f);
        EXPECT_NEAR(viewport.y, 0.5f, 1e-4f);
        EXPECT_NEAR(viewport.z, 25, 1e-3f);
    }
}

TEST_F(CameraTest, PointsRightAndAboveLandRightAndAboveTheCentre) {
    const Vector3 viewport = camera.WorldToViewportPoint({1, 1, 10}, kScreen);
    EXPECT_GT(viewport.x, 0.5f);
    EXPECT_GT(viewport.y, 0.5f);
    // The top edge of a 60 degree view at distance 10 is 10 tan 30 above the axis.
    const Vector3 top =
        camera.WorldToViewportPoint({0, 10 * std::tan(30 * Mathf::Deg2Rad), 10}, kScreen);
    EXPECT_NEAR(top.y, 1, 1e-4f);
}

TEST_F(CameraTest, FarClipDecidesVisibility) {
    camera.farClipPlane = 90;
    EXPECT_TRUE(camera.IsVisible({0, 0, 89}, kScreen));
    EXPECT_FALSE(camera.IsVisible({0, 0, 91}, kScreen));
    EXPECT_FALSE(camera.IsVisible({0, 0, -5}, kScreen));
    EXPECT_FALSE(camera.IsVisible({0, 0, 0.1f}, kScreen));  // nearer than the near plane
}

TEST_F(CameraTest, ScreenPointsFollowTheViewportRectangle) {
    // A 200 x 200 pixel square in the bottom-left corner.
    camera.rect = Rect(0, 0, 200 / kScreen.x, 200 / kScreen.y);
    // The rectangle is 0.15625 of 1280 by about 0.278 of 720, which is 200 by 200 pixels. The
    // aspect is therefore 1 and not the 1.78 of the whole screen.
    EXPECT_FLOAT_EQ(camera.aspect(kScreen), 1);
    const Vector3 centre = camera.WorldToScreenPoint({0, 0, 10}, kScreen);
    EXPECT_NEAR(centre.x, 100, 1e-2f);
    EXPECT_NEAR(centre.y, 100, 1e-2f);
}

TEST_F(CameraTest, ScreenPointToRayInvertsTheProjection) {
    camera.transform().setPosition({1, 2, 3});
    camera.transform().setEulerAngles({10, 40, 0});
    const Vector3 target{4, 1, 12};
    const Vector3 screen = camera.WorldToScreenPoint(target, kScreen);
    // Only the pixel is passed on and the depth is dropped, so the ray can give back the direction
    // of the target but not its distance.
    const Ray ray = camera.ScreenPointToRay(screen.toVector2(), kScreen);
    // Measured from the ray's own origin, so the check holds wherever along the line of sight the
    // ray starts.
    const Vector3 toTarget = (target - ray.origin).normalized();
    EXPECT_NEAR(Vector3::Dot(ray.direction, toTarget), 1, 1e-5f);
    EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    // The fixture's camera exists and is enabled, but without the tag it doesn't count.
    EXPECT_EQ(Camera::main(world.engine()), nullptr);
    Camera& tagged = world.make<Camera>("tagged");
    tagged.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(world.scene()), &tagged);
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(world.scene()), nullptr);
}

TEST_F(CameraTest, AllCamerasComeInDepthOrderWithoutDisabledOnes) {
    camera.depth = 5;
    Camera& low = world.make<Camera>("low");
    low.depth = -1;
    Camera& off = world.make<Camera>("off");
    off.setEnabled(false);
    EXPECT_EQ(Camera::allCameras(world.scene()), (std::vector<Camera*>{&low, &camera}));
}

TEST_F(CameraTest, TheScreenIsDrawnByTheLastFullScreenCameraThatClearsIt) {
    camera.depth = 0;
    Camera& hud = world.make<Camera>("hud");  // draws over the picture without clearing it
    hud.depth = 4;
    hud.clearFlags = engine::CameraClearFlags::Depth;
    Camera& minimap = world.make<Camera>("minimap");  // a corner of the screen
    minimap.depth = 5;
    minimap.rect = engine::Rect(0.75f, 0.7f, 0.25f, 0.3f);
    // The camera wins with the lowest depth of the three, because the other two are ruled out: one
    // doesn't clear the picture and the other covers only a corner.
    EXPECT_EQ(Camera::drawingScreen(world.scene()), &camera);
    Camera& chase = world.make<Camera>("chase");
    chase.depth = 2;
    // Depth 2 beats the first camera's 0; the overlays at 4 and 5 are still passed over.
    EXPECT_EQ(Camera::drawingScreen(world.scene()), &chase);
    chase.setEnabled(false);
    camera.gameObject().SetActive(false);
    // One camera is disabled as a component and the other through its object, and both ways count.
    // The two overlays are still on, yet neither takes over the screen.
    EXPECT_EQ(Camera::drawingScreen(world.scene()), nullptr);
}

// An image effect that writes its intensity into its material and then blits once, so each run
// adds one pass that the test can inspect.
class GreyEffect : public Behaviour {
public:
    Material grey{"Hidden/Grayscale"};
    float intensity = 0.75f;
    void OnRenderImage(RenderImage& image) override {
        grey.SetFloat("_Intensity", intensity);
        image.Blit(grey);
    }
};

TEST_F(CameraTest, ImageEffectsOfLiveComponentsShapeTheFrame) {
    GreyEffect& effect = world.add<GreyEffect>(camera.gameObject());
    RenderImage image{640, 360, nullptr, {}};
    camera.renderImageEffects(image);
    ASSERT_EQ(image.passes.size(), 1u);
    EXPECT_EQ(image.passes[0]->GetFloat("_Intensity"), 0.75f);
    // The image was made without a camera; renderImageEffects fills it in.
    EXPECT_EQ(image.camera, &camera);

    effect.setEnabled(false);
    RenderImage unchanged{640, 360, nullptr, {}};
    camera.renderImageEffects(unchanged);
    EXPECT_TRUE(unchanged.passes.empty());
}

}  // namespace
