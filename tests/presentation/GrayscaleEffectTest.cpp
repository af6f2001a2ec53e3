/*
 * Checks an image effect that draws the camera's picture through a material made from a shader
 * name. Each test puts the effect on a camera, runs a frame so it can set itself up, then hands an
 * image to the camera and looks at the passes recorded on it. A missing shader must leave the
 * picture with no pass.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderImage.h"
#include "presentation/GrayscaleEffect.h"
#include "support/TestWorld.h"

using engine::LogLevel;
using testing_support::TestWorld;

namespace {

TEST(GrayscaleEffectTest, PassesThePictureThroughTheShaderWithItsDefaults) {
    TestWorld world;
    auto& camera = world.make<engine::Camera>("Camera");
    auto& effect = world.add<GrayscaleEffect>(camera.gameObject());
    effect.grayShader = "Custom/GreyScale";
    world.frame();
    engine::RenderImage image;
    camera.renderImageEffects(image);
    ASSERT_EQ(image.passes.size(), 1u);
    EXPECT_EQ(image.passes[0]->shader, "Custom/GreyScale");
    EXPECT_FALSE(image.passes[0]->HasProperty("_Intensity")) << "no property is set";
}

TEST(GrayscaleEffectTest, WithoutAShaderItComplainsAndSwitchesOff) {
    TestWorld world;
    auto& camera = world.make<engine::Camera>("Camera");
    auto& effect = world.add<GrayscaleEffect>(camera.gameObject());
    // Two frames with one error expected, which shows that the complaint is not repeated on the
    // second.
    world.frames(2);
    EXPECT_EQ(world.log().count(LogLevel::Error, "Please assign the grayscale shader!"), 1);
    EXPECT_FALSE(effect.enabled());
    engine::RenderImage image;
    camera.renderImageEffects(image);
    EXPECT_TRUE(image.passes.empty());
}

TEST(GrayscaleEffectTest, CopiesMakeTheirOwnMaterial) {
    TestWorld world;
    auto& camera = world.make<engine::Camera>("Camera");
    auto& effect = world.add<GrayscaleEffect>(camera.gameObject());
    effect.grayShader = "Hidden/Grayscale";
    world.frame();
    // Copied after the first frame, when the original already has its material, so a copy that
    // went on using that one would be noticed.
    engine::GameObject& copy = world.scene().Instantiate(camera.gameObject());
    world.frame();
    auto* copied = copy.GetComponent<GrayscaleEffect>();
    ASSERT_TRUE(copied->grayMaterial.has_value());
    // Addresses are compared, since equal contents would not tell whether these are two materials.
    EXPECT_NE(&*copied->grayMaterial, &*effect.grayMaterial);
}

}  // namespace
