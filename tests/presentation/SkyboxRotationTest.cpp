/*
 * Checks that the skybox material's rotation follows game time, and that a scene with no skybox is
 * tolerated.
 */
#include <gtest/gtest.h>

#include "platform/render/RenderSettings.h"
#include "presentation/SkyboxRotation.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

TEST(SkyboxRotationTest, TurnsTheScenesSkyboxWithTheGameTime) {
    TestWorld world;
    auto& sky = world.make<engine::MaterialAsset>("Sky");
    sky.material.shader = "Skybox/Procedural";
    world.make<engine::RenderSettings>("Lighting").skybox = &sky;
    auto& rotation = world.make<SkyboxRotation>("SkyRotator");
    rotation.rotationSpeed = 3;
    // Eight frames of 0.125 s give 1 s, and at speed 3 the rotation reads 3.
    world.frames(8, 0.125f);
    EXPECT_FLOAT_EQ(world.engine().time().time(), 1.0f);
    EXPECT_FLOAT_EQ(sky.material.GetFloat("_Rotation"), 3.0f);
    world.engine().setTimeScale(0);
    // At time scale 0 these frames add no game time, so a rotation worked out from it must stay
    // where it was.
    world.frames(4);
    EXPECT_FLOAT_EQ(sky.material.GetFloat("_Rotation"), 3.0f) << "paused game time";
}

TEST(SkyboxRotationTest, SceneWithoutASkyboxIsLeftAlone) {
    TestWorld world;
    world.make<SkyboxRotation>("SkyRotator");
    world.frames(3);
    EXPECT_EQ(engine::RenderSettings::of(world.scene()).skyboxMaterial(), nullptr);
}

}  // namespace
