#include <gtest/gtest.h>

#include "platform/content/SceneBuilder.h"
#include "platform/content/SceneFile.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderImage.h"
#include "presentation/GrayscaleEffect1.h"
#include "support/TestWorld.h"

using engine::LogLevel;
using testing_support::TestWorld;

namespace {

class GrayscaleEffect1Test : public ::testing::Test {
protected:
    // What the camera's image effects did with one rendered picture.
    engine::RenderImage render() {
        engine::RenderImage image;
        camera.renderImageEffects(image);
        return image;
    }

    TestWorld world;
    engine::Camera& camera = world.make<engine::Camera>("FailCamera");
    GrayscaleEffect1& effect = world.add<GrayscaleEffect1>(camera.gameObject());
};

TEST_F(GrayscaleEffect1Test, PassesThePictureThroughItsMaterialAtTheIntensity) {
    effect.grayShader = "Hidden/Grayscale";
    effect.intensity = 0.4f;
    world.frame();
    ASSERT_TRUE(effect.grayMaterial.has_value());
    engine::RenderImage image = render();
    ASSERT_EQ(image.passes.size(), 1u);
    EXPECT_EQ(image.passes[0], &*effect.grayMaterial);
    EXPECT_EQ(image.passes[0]->shader, "Hidden/Grayscale");
    EXPECT_FLOAT_EQ(image.passes[0]->GetFloat("_Intensity"), 0.4f);
    effect.intensity = 1;
    EXPECT_FLOAT_EQ(render().passes.at(0)->GetFloat("_Intensity"), 1) << "set every frame";
}

TEST_F(GrayscaleEffect1Test, WithoutAShaderItComplainsOnceAndLeavesThePicture) {
    world.frames(3);
    EXPECT_EQ(world.log().count(LogLevel::Error, "Please assign the grayscale shader!"), 1);
    EXPECT_FALSE(effect.enabled());
    EXPECT_FALSE(effect.grayMaterial.has_value());
    EXPECT_TRUE(render().passes.empty());
    effect.setEnabled(true);  // switched back on, it still has no material to draw with
    EXPECT_TRUE(render().passes.empty());
}

// A fail camera laid out in a scene file: the shader (a field of the plain grey pass) and the
// strength must both reach the picture, or the fail screen shows in full colour.
TEST(GrayscaleEffect1SceneTest, TheSceneFilesShaderAndStrengthReachThePicture) {
    TestWorld world;
    world.addScene("Fail", [](engine::Scene& scene) {
        engine::SceneBuilder::build(engine::SceneFile::parse(R"({"objects": [
            {"name": "FailCamera", "components": [{"type": "Camera"}, {"type": "GrayscaleEffect1",
              "fields": {"grayShader": "Hidden/Grayscale", "intensity": 0.3}}]}]})",
                                                             "Fail.json"),
                                    scene);
    });
    world.engine().scenes().loadImmediately("Fail");
    world.frame();
    engine::GameObject* holder = world.scene().Find("FailCamera");
    ASSERT_NE(holder, nullptr);
    engine::RenderImage image;
    holder->GetComponent<engine::Camera>()->renderImageEffects(image);
    ASSERT_EQ(image.passes.size(), 1u);
    EXPECT_EQ(image.passes[0]->shader, "Hidden/Grayscale");
    EXPECT_FLOAT_EQ(image.passes[0]->GetFloat("_Intensity"), 0.3f);
    EXPECT_EQ(world.log().count(LogLevel::Error, "Please assign the grayscale shader!"), 0);
}

}  // namespace
