/*
 * Checks how renderers share one material asset and when they get a material of their own. A
 * renderer draws with the shared material until material() is called, which makes a copy that it
 * uses from then on. Changes to the shared material therefore reach only the renderers that have
 * no copy.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class MaterialTest : public ::testing::Test {
protected:
    TestWorld world;
    MaterialAsset& shared = world.make<MaterialAsset>("road");
    MeshRenderer& first = world.make<MeshRenderer>("first");
    MeshRenderer& second = world.make<MeshRenderer>("second");

    void SetUp() override {
        // Differs from the default offset of zero, so a copied value can be told from a fresh
        // material's.
        shared.material.SetTextureOffset("_MainTex", {0.1f, 0.2f});
        first.setSharedMaterial(&shared);
        second.setSharedMaterial(&shared);
    }
};

TEST_F(MaterialTest, AnInstanceStartsAsACopyAndLeavesTheSharedMaterialAlone) {
    Material& instance = first.material();
    EXPECT_EQ(instance.mainTextureOffset(), Vector2(0.1f, 0.2f));
    instance.setMainTextureOffset({5, 6});
    instance.SetFloat("_Intensity", 2);
    EXPECT_EQ(shared.material.mainTextureOffset(), Vector2(0.1f, 0.2f));
    EXPECT_FALSE(shared.material.HasProperty("_Intensity"));
    // The second renderer never asked for an instance, so it still draws with the untouched shared
    // material.
    EXPECT_EQ(second.renderedMaterial()->mainTextureOffset(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(first.renderedMaterial(), &instance);
    EXPECT_EQ(&first.material(), &instance);  // made once
}

TEST_F(MaterialTest, ChangingTheSharedMaterialReachesEveryRendererWithoutAnInstance) {
    // The call is made for its effect: the instance is copied before the colour changes and so
    // stays white.
    first.material();
    shared.material.color = Color::red();
    EXPECT_EQ(second.renderedMaterial()->color, Color::red());
    EXPECT_EQ(first.renderedMaterial()->color, Color::white());
    EXPECT_EQ(first.sharedMaterial(), &shared.material);
}

TEST_F(MaterialTest, MissingPropertiesReadAsDefaults) {
    const Material blank;
    EXPECT_EQ(blank.GetFloat("_Rotation"), 0);
    EXPECT_EQ(blank.GetTextureOffset("_MainTex"), Vector2::zero());
    EXPECT_EQ(blank.GetTextureScale("_MainTex"), Vector2::one());
    MeshRenderer& bare = world.make<MeshRenderer>("bare");
    EXPECT_EQ(bare.sharedMaterial(), nullptr);
    // With no shared material to copy, the instance starts from a default one.
    EXPECT_EQ(bare.material().shader, "Standard");
}

TEST_F(MaterialTest, RenderSettingsAreFoundOrMadeOnceAndHoldTheSkybox) {
    RenderSettings& settings = RenderSettings::of(world.scene());
    EXPECT_EQ(&RenderSettings::of(world.scene()), &settings);
    EXPECT_EQ(settings.skyboxMaterial(), nullptr);
    settings.skybox = &shared;
    // Written through the settings and read back from the asset, which shows that the skybox is
    // the asset itself and not a copy.
    settings.skyboxMaterial()->SetFloat("_Rotation", 12.5f);
    EXPECT_EQ(shared.material.GetFloat("_Rotation"), 12.5f);
}

TEST_F(MaterialTest, ADestroyedSharedMaterialLeavesTheSlotEmpty) {
    world.scene().Destroy(shared.gameObject());
    // The frame lets the destruction take effect. After it, shared refers to a destroyed component
    // and must not be used.
    world.frame();
    EXPECT_EQ(second.renderedMaterial(), nullptr);
}

}  // namespace
