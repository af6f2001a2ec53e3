/*
 * Draws small scenes in the hidden window and judges the screenshots by a few chosen pixels, or by
 * the share of pixels that differ between two shots. Most tests set up a scene, step a frame, take
 * a picture, change one setting and do the same again, so that the difference comes from that
 * setting. The frame between a change and its screenshot is needed, because the picture shows what
 * was last drawn. Colours are compared with a tolerance, and sample points are chosen clear of
 * labels and other widgets.
 */
#include <gtest/gtest.h>

#include "desktop/DesktopFixture.h"
#include "desktop/ShowcaseScene.h"
#include "platform/render/MaterialAsset.h"
#include "platform/render/RenderImage.h"

namespace desktop_test {
namespace {

// An after-render effect as the game's grey-scale components make one.
class GreyEffect : public engine::Behaviour {
public:
    engine::Material material{"Hidden/Grayscale"};
    // Passes the camera's image through the material, so the test steers the effect by setting the
    // material's values.
    void OnRenderImage(engine::RenderImage& image) override { image.Blit(material); }
};

// Pixels whose colours differ by more than a few steps, as a share of the picture.
float changedShare(const Picture& a, const Picture& b) {
    int changed = 0;
    // Stops at the end of the smaller picture, so two sizes can be compared without reading past
    // either.
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > 8) {
                // A pixel counts once, however many of its channels differ.
                ++changed;
                break;
            }
    // The share is of the first picture's pixels: at 1280 x 720 there are 921600, so a limit of
    // 0.002 allows about 1843 changed ones.
    return static_cast<float>(changed) / static_cast<float>(a.rgba.size() / 4);
}

bool grey(engine::Color c) {
    // Grey means that green and blue both lie within three steps of red; brightness does not
    // matter.
    return near(c, {c.r, c.r, c.r}, 3);
}

class DesktopPictureTest : public DesktopTest {};

TEST_F(DesktopPictureTest, DrawsTheCityAndItsHud) {
    const Showcase scene = build(world.scene());
    // Runs until two seconds of unscaled game time have passed, not for a set number of frames.
    desktop->run([&] { return world.engine().time().unscaledTime() >= 2.0f; });
    const Picture picture = screenshot("showcase");

    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    EXPECT_GT(picture.distinctColours(), 300);
    // The HUD's flat colours come through exactly: the top bar, and the play button beside
    // its label (the middle row, where the button's shading is neutral).
    const engine::Rect bar = screenRectOf(scene.topBar->gameObject());
    EXPECT_TRUE(near(picture.at(bar.center().x, bar.center().y), kBarColour));
    const engine::Rect play = screenRectOf(scene.play->gameObject());
    EXPECT_TRUE(near(picture.at(play.x + play.width * 0.1f, play.center().y), kPlayColour));
    const engine::Color sky = picture.at(640, 600);
    // The sample lies high in the picture, where sky is expected; being clearly bluer than red is
    // enough, as the exact shade is not fixed here.
    EXPECT_GT(sky.b, sky.r + 0.1f);
    EXPECT_GT(desktop->stats().sceneDrawCalls, 20);
    EXPECT_GT(desktop->stats().uiDrawCalls, 0);
}

TEST_F(DesktopPictureTest, PlayDrawsStraightToTheWindowAndACaptureKeepsItsFrame) {
    // The fixture's front end goes first: assigning the new one directly would build it while the
    // old one still held the same world and UI.
    desktop.reset();
    app::desktop::DesktopFrontEnd::Settings settings;
    // Unlike the fixture, this leaves keepsPictures at its default, so played frames are not kept
    // for a later screenshot.
    settings.hidden = true;
    desktop = std::make_unique<app::desktop::DesktopFrontEnd>(world.engine(), ui, settings);
    const Showcase scene = build(world.scene());
    frames(3);
    const std::string path = ::testing::TempDir() + "desktop_played.png";
    std::string error;
    // With no kept frame the save must fail and give a reason, not write a picture of something
    // else.
    EXPECT_FALSE(desktop->saveScreenshot(path, error));
    EXPECT_FALSE(error.empty());

    // After this one advance, whose callback answers true, the same kind of save must succeed.
    desktop->advance(testing_support::TestWorld::kFrame, [] { return true; });
    const Picture captured = screenshot("captured");
    ASSERT_EQ(captured.width, 1280);
    const engine::Rect bar = screenRectOf(scene.topBar->gameObject());
    EXPECT_TRUE(near(captured.at(bar.center().x, bar.center().y), kBarColour));
    const engine::Color sky = captured.at(640, 600);
    EXPECT_GT(sky.b, sky.r + 0.1f);
}

TEST_F(DesktopPictureTest, ACameraDrawsOnlyInsideItsViewportRectangle) {
    build(world.scene());
    engine::GameObject& radar = world.object("Radar");
    radar.transform().setPosition({0, 400, 0});
    radar.transform().setEulerAngles({-90, 0, 0});  // looking up at nothing
    auto* camera = radar.AddComponent<engine::Camera>();
    // The rectangle is in shares of the window: 200/1280 by 200/720 makes a square of 200 pixels
    // in the bottom-left corner.
    camera->rect = {0, 0, 200.0f / 1280.0f, 200.0f / 720.0f};
    // A higher depth draws later, which puts this camera's square on top of the city's picture.
    camera->depth = 5;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {1, 0, 1};
    frames(2);
    const Picture picture = screenshot("viewport");

    // (The HUD's card covers part of the corner; these points are clear of it.)
    EXPECT_TRUE(near(picture.at(5, 5), {1, 0, 1}));
    EXPECT_TRUE(near(picture.at(195, 30), {1, 0, 1}));
    // The samples lie five pixels to either side of the edge at 200: 195 must be magenta and 205
    // must not. The wide tolerance outside means those points have to be clearly another colour.
    EXPECT_TRUE(near(picture.at(20, 195), {1, 0, 1}));
    EXPECT_FALSE(near(picture.at(20, 205), {1, 0, 1}, 40));
    EXPECT_FALSE(near(picture.at(205, 30), {1, 0, 1}, 40));
}

TEST_F(DesktopPictureTest, TheGreyScaleEffectFollowsItsIntensity) {
    const Showcase scene = build(world.scene());
    // The effect sits on the camera's own object, as it works on the image that camera has drawn.
    auto* effect = scene.camera->gameObject().AddComponent<GreyEffect>();
    effect->material.SetFloat("_Intensity", 1);
    frames(2);
    const Picture full = screenshot("grey_full");
    effect->material.SetFloat("_Intensity", 0);
    frames(1);
    const Picture none = screenshot("grey_none");

    const engine::Rect play = screenRectOf(scene.play->gameObject());
    for (const engine::Vector2 point : {engine::Vector2(640, 600), engine::Vector2(200, 300)}) {
        EXPECT_TRUE(grey(full.at(point.x, point.y)));
        // These points must have colour without the effect; otherwise finding them grey with it
        // would prove nothing.
        EXPECT_FALSE(grey(none.at(point.x, point.y)));
    }
    // The HUD is drawn after the effect, in colour.
    EXPECT_TRUE(near(full.at(play.x + play.width * 0.1f, play.center().y), kPlayColour));
}

TEST_F(DesktopPictureTest, TextureOffsetsScrollTheSurfaceAndRepeat) {
    engine::GameObject& eye = world.object("Eye");
    eye.transform().setPosition({0, 5, 0});
    eye.transform().setEulerAngles({90, 0, 0});  // straight down
    eye.AddComponent<engine::Camera>();
    // The light shares the eye's object and so its rotation, shining straight down on the floor
    // that the camera sees.
    auto* light = eye.AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    auto& floor = solid(world.scene(), "Floor", engine::PrimitiveType::Plane, {0, 0, 0}, {4, 1, 4},
                        {0.6f, 0.6f, 0.6f});
    engine::Material& material = floor.material();
    // The texture repeats within the floor, so an offset moves a pattern that can be seen to
    // shift.
    material.SetTextureScale("_MainTex", {3, 3});
    frames(1);
    const Picture start = screenshot("offset_start");
    material.setMainTextureOffset({0.125f, 0});
    frames(1);
    const Picture moved = screenshot("offset_moved");
    // A whole repeat brings the pattern back to where it began, so this picture must match the
    // first, while an eighth of a repeat must not.
    material.setMainTextureOffset({1, 0});
    frames(1);
    const Picture around = screenshot("offset_around");

    EXPECT_GT(changedShare(start, moved), 0.02f);
    EXPECT_LT(changedShare(start, around), 0.002f);
}

TEST_F(DesktopPictureTest, TheSkyTurnsWithTheSkyboxRotation) {
    engine::GameObject& eye = world.object("Eye");
    // Tilted a little upwards, to bring more of the sky into view.
    eye.transform().setEulerAngles({-10, 0, 0});
    eye.AddComponent<engine::Camera>();
    auto* sky = world.object("Sky").AddComponent<engine::MaterialAsset>();
    sky->material.shader = "Skybox/Procedural";
    world.object("Look").AddComponent<engine::RenderSettings>()->skybox = sky;
    const auto photograph = [&](float degrees, const char* name) {
        // The render settings point at this same asset, so changing its material is enough; the
        // skybox need not be set again.
        sky->material.SetFloat("_Rotation", degrees);
        frames(1);
        return screenshot(name);
    };
    const Picture start = photograph(0, "sky_start");
    const Picture turned = photograph(120, "sky_turned");
    const Picture around = photograph(360, "sky_around");

    EXPECT_GT(changedShare(start, turned), 0.01f);
    // A full turn must look like no turn at all. The small allowance is for rounding in the
    // drawing.
    EXPECT_LT(changedShare(start, around), 0.002f);
}

TEST_F(DesktopPictureTest, LinearFogHidesWhatLiesBeyondItsEnd) {
    engine::GameObject& eye = world.object("Eye");
    auto* camera = eye.AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::black();
    // The cube is one unit deep, so its near face is at 79.5, well past the fog's end at 60, and
    // should take the fog's colour entirely.
    solid(world.scene(), "Far", engine::PrimitiveType::Cube, {0, 0, 80}, {40, 40, 1},
          engine::Color::white());
    auto* look = world.object("Look").AddComponent<engine::RenderSettings>();
    // There is no light in this scene, so white ambient light is what makes the white cube come
    // out fully white.
    look->ambientLight = engine::Color::white();
    look->fogMode = engine::FogMode::Linear;
    look->fogStartDistance = 10;
    look->fogEndDistance = 60;
    look->fogColor = {0.8f, 0.1f, 0.1f};

    look->fog = false;
    frames(1);
    // The picture without fog shows that the cube really fills the centre, so the second colour
    // can be put down to the fog.
    const engine::Color clear = screenshot("fog_off").at(640, 360);
    look->fog = true;
    frames(1);
    const engine::Color fogged = screenshot("fog_on").at(640, 360);

    EXPECT_TRUE(near(clear, engine::Color::white()));
    EXPECT_TRUE(near(fogged, look->fogColor));
}

TEST_F(DesktopPictureTest, APointLightAddsToTheSunAndOneTurnedDownToNothingAddsNothing) {
    // The point light comes first in the scene: lights of both kinds count in any order.
    engine::GameObject& lamp = world.object("Lamp");
    // The wall's near face is at 9.5, so the lamp hangs 1.5 in front of it, well within its range
    // of 6.
    lamp.transform().setPosition({0, 0, 8});
    auto* point = lamp.AddComponent<engine::Light>();
    point->type = engine::LightType::Point;
    point->range = 6;
    engine::GameObject& sun = world.object("Sun");
    auto* sunlight = sun.AddComponent<engine::Light>();
    sunlight->type = engine::LightType::Directional;
    sunlight->intensity = 0.3f;  // straight along the view, onto the wall's face
    auto* camera = world.object("Eye").AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::black();
    solid(world.scene(), "Wall", engine::PrimitiveType::Cube, {0, 0, 10}, {30, 30, 1},
          engine::Color::white());
    world.object("Look").AddComponent<engine::RenderSettings>()->ambientLight = {0.2f, 0.2f, 0.2f};
    const auto centreLit = [&](float intensity, const char* name) {
        // Only the lamp's intensity changes between the two pictures; the light itself stays in
        // the scene even at zero.
        point->intensity = intensity;
        frames(1);
        return screenshot(name).at(640, 360);
    };
    const engine::Color sunOnly = centreLit(0, "light_off");
    const engine::Color lamped = centreLit(1, "light_on");

    // A white wall facing the sun shows the plain sum: 0.2 ambient and 0.3 sun make 0.5, with
    // nothing from the lamp at zero.
    EXPECT_TRUE(near(sunOnly, {0.5f, 0.5f, 0.5f}, 6)) << "ambient and the sun";
    EXPECT_GT(lamped.r, sunOnly.r + 0.2f);
}

}  // namespace
}  // namespace desktop_test
