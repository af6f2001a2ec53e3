/*
 * Checks that a texture offset grows with game time on the object's own material, and that an
 * object with no renderer causes no trouble.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "presentation/ScrollUV.h"
#include "support/TestWorld.h"

using engine::Vector2;
using testing_support::TestWorld;

namespace {

TEST(ScrollUVTest, OffsetFollowsTheGameTimeOnTheObjectsOwnMaterial) {
    TestWorld world;
    engine::GameObject& water = world.object("Water");
    auto& shared = world.make<engine::MaterialAsset>("WaterMaterial");
    auto& renderer = world.add<engine::MeshRenderer>(water);
    renderer.sharedMaterials = {&shared};
    auto& scroll = world.add<ScrollUV>(water);
    scroll.scrollSpeed_X = 0.5f;
    scroll.scrollSpeed_Y = -0.25f;
    world.engine().setTimeScale(2);  // game time runs twice as fast
    // Eight frames of 0.125 s make 1 s, doubled to 2 s of game time, so the offset should be (1,
    // -0.5). These fractions are exact in binary, which suits the exact comparison below.
    world.advance(1.0f, 0.125f);
    const float time = world.engine().time().time();
    EXPECT_FLOAT_EQ(time, 2.0f);
    EXPECT_EQ(renderer.material().mainTextureOffset(), Vector2(time * 0.5f, time * -0.25f));
    EXPECT_EQ(shared.material.mainTextureOffset(), Vector2::zero()) << "the shared one is left";
}

TEST(ScrollUVTest, ObjectWithoutARendererIsLeftAlone) {
    TestWorld world;
    auto& scroll = world.make<ScrollUV>("Empty");
    world.frames(3);
    EXPECT_EQ(scroll.GetComponent<engine::Renderer>(), nullptr);
}

}  // namespace
