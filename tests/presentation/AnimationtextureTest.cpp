/*
 * Checks that a component scrolls a texture by adding speed times frame time to an offset and
 * giving it to the renderer's material. The offset is read both from the component and from the
 * material, as the two can differ.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "presentation/Animationtexture.h"
#include "support/TestWorld.h"

using engine::Vector2;
using testing_support::TestWorld;

namespace {

class AnimationtextureTest : public ::testing::Test {
protected:
    AnimationtextureTest() { renderer.sharedMaterials = {&shared}; }

    Vector2 shown() { return renderer.material(0).GetTextureOffset("_MainTex"); }

    TestWorld world;
    engine::GameObject& road = world.object("Road");
    engine::MaterialAsset& shared = world.make<engine::MaterialAsset>("RoadMaterial");
    engine::MeshRenderer& renderer = world.add<engine::MeshRenderer>(road);
    Animationtexture& slide = world.add<Animationtexture>(road);
};

TEST_F(AnimationtextureTest, AccumulatesTheSpeedTimesFrameTime) {
    // Four quarter seconds make one second, so the default speed is -0.5 across. The shared asset
    // stays at zero because the renderer's own material is changed.
    world.frames(4, 0.25f);
    EXPECT_EQ(slide.uvOffset, Vector2(-0.5f, 0));
    EXPECT_EQ(shown(), Vector2(-0.5f, 0));
    EXPECT_EQ(shared.material.GetTextureOffset("_MainTex"), Vector2::zero());
}

TEST_F(AnimationtextureTest, DisabledRendererStillAdvancesTheOffset) {
    slide.Animationspeed = {1, 2};
    world.frames(2, 0.25f);
    renderer.setEnabled(false);
    // The offset goes from (0.5, 1) to (1, 2) unseen; the next enabled frame adds (0.25, 0.5) and
    // shows the sum.
    world.frames(2, 0.25f);
    EXPECT_EQ(slide.uvOffset, Vector2(1, 2));
    EXPECT_EQ(shown(), Vector2(0.5f, 1)) << "the material keeps the last offset it was given";
    renderer.setEnabled(true);
    world.frame(0.25f);
    EXPECT_EQ(shown(), Vector2(1.25f, 2.5f));
}

TEST_F(AnimationtextureTest, StopsWithTheTimeScale) {
    world.engine().setTimeScale(0);
    world.frames(5);
    EXPECT_EQ(slide.uvOffset, Vector2::zero());
}

}  // namespace
