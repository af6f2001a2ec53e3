/*
 * Checks how the manager follows the vehicle being used and how control returns to the character.
 * A test mounts a vehicle by switching on its components, lets a frame pass so the manager
 * notices, then calls an exit and inspects the ride, the character, the minimap and the route. The
 * manager works out the current vehicle from which controllers are enabled, so the order of
 * mounting, frame and exit matters. The remaining tests cover drag, horns and indicators, which
 * act on the selected car or on flags and sounds of the manager.
 */
#include <string>
#include <vector>

#include "bicycle/BicycleController.h"
#include "motorbike/BikeControl.h"
#include "packages/minimap/MinimapCamera.h"
#include "packages/minimap/MinimapMarker.h"
#include "packages/minimap/MinimapRenderer.h"
#include "packages/minimap/MinimapRoute.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/PlayerVehicle.h"
#include "packages/waypoints/WaypointPlayer.h"
#include "packages/waypoints/WaypointSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "support/gameplay/GameplayWorld.h"

using engine::GameObject;

namespace {

class VehicleSwitchingTest : public GameplayWorld {
protected:
    // Level 3 starts on foot without an intro, so tests can mount at once. Those that loop over
    // cases call this again to get a fresh level.
    void SetUp() override { startLevel(3); }

    GameObject& vehicle(int index) { return *manager().Players[index]; }
    packages::MinimapRoute& route() {
        return *manager().minimaproutes->GetComponent<packages::MinimapRoute>();
    }
    packages::MinimapRenderer& renderer() {
        return *manager().minimaprender->GetComponent<packages::MinimapRenderer>();
    }
    template <class T>
    bool enabledOn(GameObject& object) {
        return object.GetComponent<T>()->enabled();
    }
    bool childActive(GameObject& object, int index) {
        return object.transform().GetChild(index)->gameObject().activeSelf();
    }

    // What getting in on foot does to the ride: its controller and its minimap and waypoint
    // hooks on, the body free to move, the character and its camera off.
    void mount(int index) {
        // Vehicles carry different controllers, so these three are looked up and skipped when
        // missing. The minimap, waypoint and body components are used without a check, so a
        // vehicle mounted here must have them.
        GameObject& ride = vehicle(index);
        if (auto* car = ride.GetComponent<packages::CarController>()) car->setEnabled(true);
        if (auto* bike = ride.GetComponent<BikeControl>()) bike->setEnabled(true);
        if (auto* cycle = ride.GetComponent<BicycleController>()) cycle->setEnabled(true);
        ride.GetComponent<packages::MinimapCamera>()->setEnabled(true);
        ride.GetComponent<packages::MinimapMarker>()->setEnabled(true);
        ride.GetComponent<packages::WaypointPlayer>()->setEnabled(true);
        ride.GetComponent<engine::Rigidbody>()->isKinematic = false;
        character().SetActive(false);
        manager().manCam->SetActive(false);
        manager().minimapavtive = true;
    }
};

TEST_F(VehicleSwitchingTest, OnFootNothingIsTrackedAndTheMinimapIsLeftAlone) {
    world.frame();
    // With no controller enabled the index is -1, and the route and minimap keep pointing at the
    // character.
    EXPECT_EQ(manager().playercar, -1);
    EXPECT_EQ(route().startPoint.get(), &character());
    EXPECT_EQ(renderer().shownCamera.get(), character().GetComponent<packages::MinimapCamera>());
}

TEST_F(VehicleSwitchingTest, TheLowestEnabledVehicleIsTrackedOnTheMinimap) {
    // Mounted in falling order so that the result cannot be the first one mounted. Once car 3 is
    // disabled, the next frame falls back to 6, which shows that the search runs again each frame
    // and across vehicle kinds.
    mount(6);
    mount(3);
    world.frame();
    EXPECT_EQ(manager().playercar, 3);
    EXPECT_EQ(route().startPoint.get(), &vehicle(3));
    EXPECT_EQ(renderer().shownCamera.get(), vehicle(3).GetComponent<packages::MinimapCamera>());
    vehicle(3).GetComponent<packages::CarController>()->setEnabled(false);
    world.frame();
    EXPECT_EQ(manager().playercar, 6);
    EXPECT_EQ(route().startPoint.get(), &vehicle(6));
}

TEST_F(VehicleSwitchingTest, WithoutMinimapFlagTheIndexFollowsButTheMinimapDoesNot) {
    mount(7);
    // Mounting sets this flag, so it has to be cleared afterwards and before the frame that would
    // move the minimap to the bicycle.
    manager().minimapavtive = false;
    world.frame();
    EXPECT_EQ(manager().playercar, 7);
    EXPECT_EQ(route().startPoint.get(), &character());
}

TEST_F(VehicleSwitchingTest, TheThreeExitsHandBackToFootEachInItsOwnWay) {
    struct Case {
        std::string name;
        int player;
        void (GameManager::*exit)();
        bool waits;                 // the car exit completes 0.05 s later
        bool minimapCameraStays;    // motorbike and bicycle keep theirs
        bool secondChildActivated;  // the car only
        std::vector<GameManager::ObjectRef GameManager::*> hidden;
    };
    const std::vector<Case> cases = {
        {"car",
         2,
         &GameManager::exitcar,
         true,
         false,
         true,
         {&GameManager::vekcanvas, &GameManager::ui, &GameManager::mainvek_cam}},
        {"motorbike",
         6,
         &GameManager::exitBike,
         false,
         true,
         false,
         {&GameManager::bikecontroller}},
        {"bicycle",
         8,
         &GameManager::exitCycle,
         false,
         true,
         false,
         {&GameManager::cyclecontroller}},
    };
    for (const Case& c : cases) {
        startLevel(3);
        // Each kind of vehicle has its own selection index. Here car 2 is player 2, motorbike 1 is
        // player 6 and bicycle 1 is player 8, matching the player column above.
        Vehicalselection::_index = 2;
        manager().bikeindex = 1;
        manager().cycleindex = 1;
        mount(c.player);
        // Switched on first, so that finding them off later is the work of the exit.
        for (auto field : c.hidden) (manager().*field)->SetActive(true);
        GameObject& ride = vehicle(c.player);
        // Both hidden, so that the test sees which ones the exit brings back.
        for (int k : {0, 1}) ride.transform().GetChild(k)->gameObject().SetActive(false);
        // A position away from the origin and a lean on two axes make a wrong exit point or a
        // copied tilt visible. Only the heading of 90 degrees may reach the character.
        ride.transform().setPosition(engine::Vector3(30, 0, 40));
        ride.transform().setRotation(engine::Quaternion::Euler(15, 90, 10));
        world.frame();

        (manager().*c.exit)();
        // The car exit finishes 0.05 s after the call, so the character must still be hidden here.
        // The other two exits have to be complete when they return.
        if (c.waits) {
            EXPECT_FALSE(character().activeSelf()) << c.name;
            world.advance(0.1f);
        }
        // Everything below assumes that the exit is finished, so the case stops here if the
        // character is not back.
        ASSERT_TRUE(character().activeSelf()) << c.name;
        for (auto field : {&GameManager::manCam, &GameManager::manbanda, &GameManager::wolf,
                           &GameManager::minimap})
            EXPECT_TRUE(active(manager().*field)) << c.name;
        for (auto field : c.hidden) EXPECT_FALSE(active(manager().*field)) << c.name;
        EXPECT_FALSE(manager().minimapavtive) << c.name;
        EXPECT_EQ(manager().targetPosition.get(), ride.transform().Find("Exitposition")) << c.name;
        EXPECT_TRUE(ride.GetComponent<engine::Rigidbody>()->isKinematic) << c.name;
        EXPECT_TRUE(childActive(ride, 0)) << c.name;
        EXPECT_EQ(childActive(ride, 1), c.secondChildActivated) << c.name;
        // Marker and waypoint hook go off for all three kinds, but the minimap camera is switched
        // off on the car alone.
        EXPECT_EQ(enabledOn<packages::MinimapCamera>(ride), c.minimapCameraStays) << c.name;
        EXPECT_FALSE(enabledOn<packages::MinimapMarker>(ride)) << c.name;
        EXPECT_FALSE(enabledOn<packages::WaypointPlayer>(ride)) << c.name;
        EXPECT_TRUE(enabledOn<packages::WaypointPlayer>(character())) << c.name;
        EXPECT_TRUE(enabledOn<packages::MinimapCamera>(character())) << c.name;
        EXPECT_TRUE(enabledOn<packages::MinimapMarker>(character())) << c.name;
        EXPECT_EQ(route().startPoint.get(), &character()) << c.name;
        EXPECT_EQ(renderer().shownCamera.get(), character().GetComponent<packages::MinimapCamera>())
            << c.name;
        EXPECT_EQ(manager().hudnavigation->GetComponent<packages::WaypointSystem>()->playerCamera,
                  manager().admihudcam)
            << c.name;
        // Upright at the exit point, facing its heading, however the vehicle leans.
        const engine::Vector3 facing = character().transform().eulerAngles();
        EXPECT_NEAR(facing.x, 0, 1e-3f) << c.name;
        EXPECT_NEAR(facing.y, 90, 1e-3f) << c.name;
        EXPECT_NEAR(facing.z, 0, 1e-3f) << c.name;
        // Compared by distance with a small tolerance, since the exit point is a child of a
        // rotated vehicle and its world position carries rounding.
        EXPECT_NEAR(
            (character().transform().position() - ride.transform().Find("Exitposition")->position())
                .magnitude(),
            0, 1e-4f)
            << c.name;
        world.frame();
        // A frame later the search finds no enabled controller, which confirms that the exit
        // switched off the one on the ride.
        EXPECT_EQ(manager().playercar, -1) << c.name;
    }
}

TEST_F(VehicleSwitchingTest, CarExitStopsTheEngineAndEverySoundOnTheCar) {
    Vehicalselection::_index = 1;
    mount(1);
    world.frame();
    auto& engineSound = *vehicle(1).GetComponent<engine::AudioSource>();
    engineSound.Play();
    auto& car = *vehicle(1).GetComponent<packages::CarController>();
    // The frame above lets the car register as the one being driven. The test stops here if it did
    // not, as the engine check below relies on it.
    ASSERT_EQ(scene().system<packages::PlayerVehicle>().current.get(), &car);
    manager().exitcar();
    EXPECT_FALSE(car.engineRunning);
    // For 0.05 s the car is still the one being driven.
    world.frame();
    // The exit is split in two: the engine stops inside the call, while the controller and the
    // sounds last until the delay is over.
    EXPECT_EQ(manager().playercar, 1);
    EXPECT_TRUE(engineSound.isPlaying());
    world.advance(0.1f);
    EXPECT_FALSE(engineSound.isPlaying());
    EXPECT_FALSE(car.enabled());
    EXPECT_FALSE(manager().vek_cam->GetComponent<engine::Camera>()->enabled());
}

TEST_F(VehicleSwitchingTest, BicycleExitStopsOnlyTheRidingSound) {
    // Bicycle 0 is player 7. Sound 6, played below, is the bicycle horn, which has to go on while
    // the riding sound stops.
    manager().cycleindex = 0;
    mount(7);
    manager().cyclesound->Play();
    manager().allsounds[6]->Play();
    manager().exitCycle();
    EXPECT_FALSE(manager().cyclesound->isPlaying());
    EXPECT_TRUE(manager().allsounds[6]->isPlaying());
    EXPECT_FALSE(enabledOn<BicycleController>(vehicle(7)));
}

TEST_F(VehicleSwitchingTest, DragAndHornsActOnTheirOwnTargets) {
    Vehicalselection::_index = 4;
    manager().brakedrag();
    EXPECT_FLOAT_EQ(vehicle(4).GetComponent<engine::Rigidbody>()->drag, 0.5f);
    manager().normaldrag();
    EXPECT_FLOAT_EQ(vehicle(4).GetComponent<engine::Rigidbody>()->drag, 0.01f);
    // Car 3 was never selected and keeps its 0, which shows that both drag commands went to car 4
    // alone.
    EXPECT_FLOAT_EQ(vehicle(3).GetComponent<engine::Rigidbody>()->drag, 0);

    const std::vector<std::pair<void (GameManager::*)(), int>> horns = {
        {&GameManager::horn, 4}, {&GameManager::hornbike, 5}, {&GameManager::horncycle, 6}};
    for (const auto& [press, sound] : horns) {
        // Silencing all sounds first means that exactly one of the seven may play after a press,
        // so a horn left over from the previous row cannot hide a mistake.
        for (auto& source : manager().allsounds) source->Stop();
        (manager().*press)();
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(manager().allsounds[i]->isPlaying(), i == sound) << sound << " " << i;
    }
}

TEST_F(VehicleSwitchingTest, IndicatorButtonsToggleTheirSideAndSwitchTheOtherOff) {
    struct Case {
        std::string presses;  // L and R
        bool left;
        bool right;
    };
    // A press flips its own side and clears the other. For LRL, left comes on, then right comes on
    // and clears left, then left returns and clears right. LL ends dark because the second press
    // flips left back off.
    const std::vector<Case> cases = {
        {"", false, false},   {"L", true, false},   {"LL", false, false},
        {"R", false, true},   {"LR", false, true},  {"LRL", true, false},
        {"RLR", false, true}, {"RR", false, false}, {"LLL", true, false},
    };
    for (const Case& c : cases) {
        startLevel(3);
        for (char press : c.presses)
            press == 'L' ? manager().indictoron() : manager().rightindictoron();
        EXPECT_EQ(manager().ison, c.left) << c.presses;
        EXPECT_EQ(manager().rightison, c.right) << c.presses;
    }
}

}  // namespace
