/*
 * Checks how the helicopter's configuration is applied when it starts: the input scheme, the
 * camera, the cockpit layout and the radar's view. The order matters throughout: the configured
 * object stays inactive while its fields are set, and activating it and running a frame applies
 * them. The tests then read the results from the cockpit canvas, the cameras, the input state and
 * the shared Instance.
 */
#include <gtest/gtest.h>

#include "helicopter/HelicopterSystemManager.h"
#include "helicopter/RadarSystem.h"
#include "packages/flight/CockpitCanvas.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vector2;
using testing_support::TestWorld;

namespace {

// The helicopter's configuration with its two cameras, its cockpit canvas and layouts.
class HelicopterSystemManagerTest : public ::testing::Test {
protected:
    HelicopterSystemManagerTest() {
        cockpit.cockpitPanel =
            &world.add<engine::RectTransform>(world.object("Panel", &cockpit.gameObject()));
        cockpit.radarPanel = &world.object("RadarPanel", &cockpit.gameObject());
        cockpit.touchControls = &world.object("Touch", &cockpit.gameObject());
        cockpit.keyboardControls = &world.object("Keys", &cockpit.gameObject());
        // Configured before it starts, as a scene file does.
        helicopter.SetActive(false);
        // Added to an inactive object, the manager does not start yet. Each test can still change
        // its fields, then activates the helicopter to apply them.
        manager = &world.add<HelicopterSystemManager>(helicopter);
        manager->cameraFPS = &world.object("CockpitCamera", &helicopter);
        manager->cameraTPS = &world.object("ChaseCamera", &helicopter);
    }

    TestWorld world;
    packages::CockpitCanvas& cockpit = world.make<packages::CockpitCanvas>("Cockpit");
    GameObject& helicopter = world.object("Helicopter");
    HelicopterSystemManager* manager = nullptr;
};

TEST_F(HelicopterSystemManagerTest, StartAppliesTheInputSchemeAndTheCamera) {
    struct Case {
        ControllerType input;
        CameraType camera;
    };
    for (const Case& c : {Case{ControllerType::Mobile, CameraType::Outdoor_TPS},
                          Case{ControllerType::KeyboardMouse, CameraType::Interior_FPS},
                          Case{ControllerType::KeyboardMouse, CameraType::Outdoor_TPS}}) {
        // Gives every pair of settings its own number, since the camera adds 0 or 1 to twice the
        // input value.
        SCOPED_TRACE(static_cast<int>(c.input) * 2 + static_cast<int>(c.camera));
        // A new world per case brings back the default cursor state and leaves a single cockpit
        // for the manager to find.
        TestWorld fresh;
        auto& canvas = fresh.make<packages::CockpitCanvas>("Cockpit");
        canvas.cockpitPanel = &fresh.add<engine::RectTransform>(fresh.object("Panel"));
        canvas.touchControls = &fresh.object("Touch");
        GameObject& rig = fresh.object("Helicopter");
        rig.SetActive(false);
        auto& config = fresh.add<HelicopterSystemManager>(rig);
        config.controllerType = c.input;
        config.cameraType = c.camera;
        config.cameraFPS = &fresh.object("CockpitCamera");
        config.cameraTPS = &fresh.object("ChaseCamera");
        // Every field has to be set by now, because activation is what lets the manager start with
        // them.
        rig.SetActive(true);
        fresh.frame();

        const bool mobile = c.input == ControllerType::Mobile;
        const bool chase = c.camera == CameraType::Outdoor_TPS;
        EXPECT_EQ(canvas.mobileLayout(), mobile);
        EXPECT_EQ(canvas.touchControls->activeSelf(), mobile);
        // The keyboard scheme must hide and lock the cursor, while under the mobile one it stays
        // visible and unlocked.
        EXPECT_EQ(fresh.input().cursorVisible, mobile) << "the mobile scheme leaves the cursor be";
        EXPECT_EQ(fresh.input().cursorLockState,
                  mobile ? engine::CursorLockMode::None : engine::CursorLockMode::Locked);
        // Exactly one camera may be active, so both are checked, and GetCamera must return the
        // transform of that one.
        EXPECT_EQ(config.cameraTPS->activeSelf(), chase);
        EXPECT_EQ(config.cameraFPS->activeSelf(), !chase);
        // The panel moves with the camera: its anchored height is 150 for the chase view and -50
        // for the interior view.
        EXPECT_EQ(canvas.cockpitPanel->anchoredPosition(),
                  chase ? Vector2(0, 150) : Vector2(0, -50));
        EXPECT_EQ(config.GetCamera(),
                  chase ? &config.cameraTPS->transform() : &config.cameraFPS->transform());
    }
}

TEST_F(HelicopterSystemManagerTest, TheVisibilityFlagsReachTheCockpit) {
    manager->ShowCockpit = false;
    manager->ShowRadar = false;
    // Both flags are cleared before this activation, so the cockpit is hidden as part of the
    // start.
    helicopter.SetActive(true);
    world.frame();
    EXPECT_FALSE(cockpit.cockpitPanel->gameObject().activeSelf());
    EXPECT_FALSE(cockpit.radarPanel->activeSelf());
    // The canvas keeps a flag of its own besides the panel's active state, and both have to agree.
    EXPECT_FALSE(cockpit.showRadar);
}

TEST_F(HelicopterSystemManagerTest, TheRadarFollowsTheChaseCameraWhenItHasNoneOfItsOwn) {
    manager->cameraType = CameraType::Outdoor_TPS;
    GameObject& view = world.object("View");
    GameObject& player = world.object("Player");
    GameObject& radarObject = world.object("Radar");
    // The radar is kept inactive while its view and player are assigned. PlayerCamera is
    // deliberately left unset, so that the manager's camera has to fill it.
    radarObject.SetActive(false);
    auto& radar = world.add<RadarSystem>(radarObject);
    radar.PlayerView = &view.transform();
    radar.PlayerTarget = &player.transform();
    radarObject.SetActive(true);
    helicopter.SetActive(true);
    world.frame();
    // Later steps turn the chase camera and expect the radar to react, so the test stops here if
    // the radar took another camera.
    ASSERT_EQ(radar.PlayerCamera.get(), &manager->cameraTPS->transform());
    manager->cameraTPS->transform().setEulerAngles({0, 45, 0});
    world.frames(3);
    // The camera's heading about the vertical axis becomes a turn of the flat radar picture about
    // its depth axis: 45 degrees of yaw must appear as 45 degrees about -z.
    EXPECT_LT(engine::Quaternion::Angle(view.transform().localRotation(),
                                        engine::Quaternion::AngleAxis(45, {0, 0, -1})),
              0.05f);
}

TEST_F(HelicopterSystemManagerTest, TheLatestIsTheCurrentConfigurationUntilDestroyed) {
    helicopter.SetActive(true);
    EXPECT_EQ(HelicopterSystemManager::Instance.get(), manager);
    world.scene().Destroy(helicopter);
    // The frame lets the destruction take effect. After it the fixture's manager pointer is stale,
    // so only Instance is read.
    world.frame();
    EXPECT_EQ(HelicopterSystemManager::Instance.get(), nullptr);
}

}  // namespace
