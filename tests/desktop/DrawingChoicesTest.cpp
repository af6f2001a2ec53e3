// What the desktop draws and how: the view's culling, the order of the draw list and the
// quality chosen for the GL. Pure choices, tested without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/desktop/CameraView.h"
#include "app/desktop/DrawList.h"
#include "app/desktop/RenderQuality.h"
#include "app/desktop/ViewVolume.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace desktop_test {
namespace {

using app::desktop::CameraView;
using app::desktop::DrawItem;
using app::desktop::RenderQuality;
using app::desktop::ViewVolume;

// The test name's two groups differ in three answers at once: sample count, scene scale at
// 1280x720 and where lights are computed. One table checks them together, so a renderer string
// matched to the wrong group fails on more than one line.
TEST(RenderQualityTest, SoftwareRasterizersDrawSmallerWithoutSamplesLitPerVertexGpusKeepAll) {
    struct Case {
        const char* renderer;
        int maximumSamples;
        int samples;
        bool software;
    };
    // The Radeon string also contains "LLVM", so matching on that word alone would take a real GPU
    // for a software rasterizer. The GPU rows show the sample cap: a maximum of 16 gives 4, 2
    // gives 2 and 0 gives 0.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 8, 0, true},
        {"softpipe", 4, 0, true},
        {"SwiftShader Device (Subzero) (0x0000C0DE)", 4, 0, true},
        {"Microsoft Basic Render Driver", 8, 0, true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 16, 4, false},
        {"AMD Radeon RX 580 Series (radeonsi, polaris10, LLVM 15.0.6)", 2, 2, false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", 0, 0, false},
    };
    for (const Case& each : cases) {
        const RenderQuality quality =
            RenderQuality::forRenderer(each.renderer, each.maximumSamples);
        EXPECT_EQ(quality.samples, each.samples) << each.renderer;
        EXPECT_EQ(quality.sceneScale(1280, 720) < 1.0f, each.software) << each.renderer;
        EXPECT_EQ(quality.lightsPerVertex, each.software) << each.renderer;
        EXPECT_GE(quality.sceneScale(1280, 720), 0.5f) << each.renderer;
    }
}

TEST(RenderQualityTest, ASoftwareRasterizerDrawsTheCityAtAPixelBudgetButNeverBelowHalfSize) {
    const RenderQuality software = RenderQuality::forRenderer("llvmpipe", 8);
    const RenderQuality gpu = RenderQuality::forRenderer("NVIDIA GeForce GTX 1060", 8);
    struct Case {
        int width, height;
        float softwareScale;
    };
    // The expected scales fit the square root of budget over window pixels, held between 0.5 and
    // 1. The budget is 640 x 360 = 230,400 pixels; 960 x 540 has 518,400, and the root of 0.444 is
    // 2/3. At 3840 x 2160 the root would be 1/6, so the lower limit applies.
    const Case cases[] = {
        {640, 360, 1.0f},  // the budget exactly
        {480, 270, 1.0f},  // a small window is never drawn larger than itself
        {960, 540, 2.0f / 3.0f}, {1280, 720, 0.5f},
        {3840, 2160, 0.5f},  // far over the budget: half size keeps it readable
    };
    for (const Case& each : cases) {
        EXPECT_NEAR(software.sceneScale(each.width, each.height), each.softwareScale, 1e-5f)
            << each.width << "x" << each.height;
        EXPECT_EQ(gpu.sceneScale(each.width, each.height), 1.0f)
            << each.width << "x" << each.height;
    }
}

// A camera at the origin looking along +z with the game's default lens on a 16:9 screen,
// drawing out to 100 m.
class ViewVolumeTest : public ::testing::Test {
protected:
    ViewVolumeTest() {
        camera = &world.make<engine::Camera>("Eye");
        camera->farClipPlane = 100;
    }
    // Built afresh from the camera on each call, so a test can move or turn the camera between two
    // calls and see the effect. The product applies the world-to-camera matrix first and the
    // projection second.
    ViewVolume volume() const {
        return ViewVolume::of(camera->projectionMatrix({1280, 720}) *
                              camera->worldToCameraMatrix());
    }

    testing_support::TestWorld world;
    engine::Camera* camera = nullptr;
};

TEST_F(ViewVolumeTest, OnlyBoxesWhollyOutsideTheViewAreLeftOut) {
    struct Case {
        engine::Vector3 centre, size;
        bool shows;
        const char* what;
    };
    // With 60 degrees of height, the view at 10 m reaches 10 x tan 30 = 5.77 m up and, at 16:9,
    // 10.26 m sideways. The box at x = 9 therefore lies inside while the one at y = 7, starting at
    // 6.5, lies outside. The long box runs from x = -75 to -5 and so crosses the left edge
    // although its centre is far out.
    const Case cases[] = {
        {{0, 0, 10}, {1, 1, 1}, true, "straight ahead"},
        {{0, 0, -10}, {1, 1, 1}, false, "behind"},
        {{0, 0, 0.1f}, {0.1f, 0.1f, 0.1f}, false, "nearer than the near plane"},
        {{0, 0, 120}, {1, 1, 1}, false, "beyond the far plane"},
        {{0, 0, 100}, {1, 1, 4}, true, "across the far plane"},
        {{-40, 0, 10}, {1, 1, 1}, false, "far to the left"},
        {{40, 0, 10}, {1, 1, 1}, false, "far to the right"},
        {{0, 30, 10}, {1, 1, 1}, false, "high above"},
        {{-40, 0, 10}, {70, 1, 1}, true, "a long box reaching into the view from the left"},
        {{0, -1, 0}, {500, 0.1f, 500}, true, "the ground the camera stands on"},
        {{9, 0, 10}, {1, 1, 1}, true, "as far right: 16:9 sees wider than high"},
        {{0, 7, 10}, {1, 1, 1}, false, "as far up: 60 degrees of height do not reach it"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(volume().mayShow({each.centre, each.size}), each.shows) << each.what;
}

TEST_F(ViewVolumeTest, TurningTheCameraBringsWhatWasBehindIntoView) {
    const engine::Bounds behind{{0, 0, -10}, {1, 1, 1}};
    EXPECT_FALSE(volume().mayShow(behind));
    camera->transform().setEulerAngles({0, 180, 0});
    EXPECT_TRUE(volume().mayShow(behind));
    // The camera still faces -z after the half turn. From z = -20 it looks away from the box at z
    // = -10, so position and rotation must both reach the volume.
    camera->transform().setPosition({0, 0, -20});
    EXPECT_FALSE(volume().mayShow(behind)) << "now it is behind again";
}

TEST_F(ViewVolumeTest, OnlyWhatSpansLessThanASpeckOfTheViewIsTooSmallToSee) {
    const CameraView view = CameraView::of(*camera, 640, 360);
    // 60 degrees over 360 pixels: a metre at a metre's distance spans about 312 of them.
    const float perMetre = 180.0f / std::tan(30.0f * engine::Mathf::Deg2Rad);
    const float lamp = 0.25f;  // the radius of a lamp's globe
    // The distance at which the lamp's 0.5 m diameter spans exactly kSmallestPixels: 0.5 x 312 =
    // 156, divided by that limit. Deriving it from the constant keeps the cases on either side of
    // the threshold when the constant changes.
    const float specks = lamp * 2 * perMetre / CameraView::kSmallestPixels;
    struct Case {
        engine::Bounds bounds;
        // The radius is that of a single object, while the bounds may enclose many; the size on
        // screen comes from the radius and the distance from the bounds.
        float radius;
        bool tooSmall;
        const char* what;
    };
    // At 0.9 of the limit distance a lamp spans 1.11 times the smallest size, at 1.1 only 0.91 of
    // it. The sideways case has no depth at all, so straight-line distance must count. The block
    // of lamps is centred at 2 limits but reaches from 0.75 to 3.25, so its nearest point decides,
    // not its centre.
    const Case cases[] = {
        {{{0, 0, 10}, {0.5f, 0.5f, 0.5f}}, lamp, false, "a lamp close by"},
        {{{0, 0, specks * 0.9f}, {0.5f, 0.5f, 0.5f}}, lamp, false, "a lamp short of a speck"},
        {{{0, 0, specks * 1.1f}, {0.5f, 0.5f, 0.5f}}, lamp, true, "a lamp past a speck"},
        {{{-specks * 1.1f, 0, 0}, {0.5f, 0.5f, 0.5f}}, lamp, true, "as far to the side"},
        {{{0, 0, specks * 1.1f}, {0.5f, 0.5f, 0.5f}}, 4.0f, false, "a tree as far"},
        {{{0, 0, specks * 2}, {10, 10, specks * 2.5f}}, lamp, false, "a block of lamps from here"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(view.tooSmallToSee(each.bounds, each.radius), each.tooSmall) << each.what;
}

TEST(WorldBoundsTest, ABoxIsMovedTurnedAndScaledWithItsObject) {
    const engine::Bounds local{{1, 0, 0}, {2, 1, 4}};
    // The local centre (1, 0, 0) turns to (0, 0, -1) and is then moved by (10, 5, 0), giving (10,
    // 5, -1). Scale applies before rotation, and rotation before translation.
    const engine::Bounds turned = app::desktop::worldBounds(
        local,
        engine::Matrix4x4::TRS({10, 5, 0}, engine::Quaternion::Euler({0, 90, 0}), {1, 2, 1}));
    // A quarter turn to the right takes +x to -z; the height doubles.
    EXPECT_NEAR(turned.center.x, 10, 1e-4f);
    EXPECT_NEAR(turned.center.y, 5, 1e-4f);
    EXPECT_NEAR(turned.center.z, -1, 1e-4f);
    // The quarter turn swaps the x and z extents, 2 and 4, and the y extent of 1 is doubled by the
    // scale.
    EXPECT_NEAR(turned.size.x, 4, 1e-4f);
    EXPECT_NEAR(turned.size.y, 2, 1e-4f);
    EXPECT_NEAR(turned.size.z, 2, 1e-4f);
    // An eighth of a turn: the box around the turned box grows.
    const engine::Bounds square{{0, 0, 0}, {2, 2, 2}};
    const engine::Bounds diagonal = app::desktop::worldBounds(
        square, engine::Matrix4x4::Rotate(engine::Quaternion::Euler({0, 45, 0})));
    // Each horizontal extent becomes 2 x cos 45 + 2 x sin 45 = 2.83, because the result stays
    // aligned with the world axes.
    EXPECT_NEAR(diagonal.size.x, 2 * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(diagonal.size.y, 2, 1e-4f);
}

TEST(DrawListTest, OpaqueNearestFirstSeeThroughFarthestFirstEqualsInSceneOrder) {
    std::vector<DrawItem> items(5);
    const float distances[] = {9, 1, 4, 1, 16};
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].distance = distances[i];
        // The centre serves as a tag that survives sorting. This works because the sorts are
        // expected to go by the distance field alone.
        items[i].bounds.center.x = static_cast<float>(i);  // the scene's order
    }
    const auto order = [](const std::vector<DrawItem>& sorted) {
        std::vector<int> scene;
        for (const DrawItem& item : sorted) scene.push_back(static_cast<int>(item.bounds.center.x));
        return scene;
    };
    std::vector<DrawItem> opaque = items;
    app::desktop::sortFrontToBack(opaque);
    EXPECT_EQ(order(opaque), (std::vector<int>{1, 3, 2, 0, 4}));
    std::vector<DrawItem> seeThrough = items;
    app::desktop::sortBackToFront(seeThrough);
    // Items 1 and 3 share distance 1 and keep their scene order here too, so this is not the
    // opaque order reversed, which would end in 3, 1. An unstable sort could swap them.
    EXPECT_EQ(order(seeThrough), (std::vector<int>{4, 0, 2, 1, 3}));
}

}  // namespace
}  // namespace desktop_test
