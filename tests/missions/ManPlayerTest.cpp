/*
 * Starts a level, walks the character into entry volumes and checks how ManPlayer hands the game
 * over to a car, motorbike, bicycle or helicopter. Walking in shows a button and records an index;
 * the drive method behind that button then opens a loading panel, waits two seconds, shows an
 * advert and makes the switch. The switch turns the character and its camera off and the vehicle's
 * own components on. Tests therefore start the level first, then walk in, then call the drive
 * method. The helicopter volume needs no button and switches on contact.
 */
#include <gtest/gtest.h>

#include "bicycle/BicycleController.h"
#include "frontend/Vehicalselection.h"
#include "missions/CarData.h"
#include "motorbike/BikeControl.h"
#include "packages/minimap/MinimapCamera.h"
#include "packages/minimap/MinimapMarker.h"
#include "packages/minimap/MinimapRoute.h"
#include "packages/vehicle/CarController.h"
#include "packages/waypoints/WaypointPlayer.h"
#include "packages/waypoints/WaypointSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "support/gameplay/GameplayWorld.h"

using engine::GameObject;

namespace {

class ManPlayerTest : public GameplayWorld {
protected:
    // A "drive" volume of its own, saying which vehicle it belongs to.
    GameObject& entryVolume(const char* type, int index) {
        GameObject& made = volume("drive");
        auto* data = made.AddComponent<CarData>();
        data->Vehicletype = type;
        data->vehicelindex = index;
        return made;
    }
    // Relies on the entry volume being the first child of its vehicle.
    GameObject& entryOf(int vehicleIndex) { return child(vehicleIndex, 0); }
    // A missing component counts as not enabled, so a check for true also proves that the
    // component exists.
    bool enabled(const engine::Behaviour* component) { return component && component->enabled(); }
    const engine::Camera* hudCamera() {
        return manager()
            .hudnavigation->GetComponent<packages::WaypointSystem>()
            ->playerCamera.get();
    }
    bool buttonShown() {
        return active(man().drivebtn) || active(man().drivebtnbike) || active(man().drivebtnCycle);
    }
};

// ---- Entry volumes ---------------------------------------------------------------------------

TEST_F(ManPlayerTest, EntryVolumeShowsItsButtonAndRemembersTheVehicle) {
    startLevel(0);
    walkInto(entryOf(3));
    EXPECT_TRUE(active(man().drivebtn));
    EXPECT_EQ(Vehicalselection::_index, 3);
    moveAway(character());
    EXPECT_FALSE(active(man().drivebtn));
    EXPECT_EQ(Vehicalselection::_index, 3) << "leaving keeps the remembered car";

    // Vehicles share one numbering, but motorbikes and bicycles are also counted within their own
    // kind: vehicle 6 is motorbike 1 and vehicle 8 is bicycle 1. The remembered car index is a
    // separate value and stays at 3.
    walkInto(entryOf(6));
    EXPECT_TRUE(active(man().drivebtnbike));
    EXPECT_EQ(manager().bikeindex, 1);
    moveAway(character());
    walkInto(entryOf(8));
    EXPECT_TRUE(active(man().drivebtnCycle));
    EXPECT_EQ(manager().cycleindex, 1);
    EXPECT_EQ(Vehicalselection::_index, 3);
}

TEST_F(ManPlayerTest, EntryVolumeWithoutAKnownTypeShowsNoButton) {
    startLevel(0);
    // The type has to match exactly, so lower-case "car" is as unknown as "Truck". Both volumes
    // carry index 2, and _index still being 0 at the end shows that an unknown type records
    // nothing.
    walkInto(entryVolume("car", 2));
    moveAway(character());
    walkInto(entryVolume("Truck", 2));
    moveAway(character());
    walkInto(volume("drive"));  // no CarData at all
    EXPECT_FALSE(buttonShown());
    EXPECT_EQ(Vehicalselection::_index, 0);
}

TEST_F(ManPlayerTest, LeavingAnyEntryVolumeHidesEveryButton) {
    startLevel(0);
    GameObject& car = entryVolume("Car", 1);
    GameObject& bike = entryVolume("Bike", 1);
    // With both volumes in one place, a single step enters both and shows two buttons at once.
    bike.transform().setPosition(car.transform().position());
    walkInto(car);
    EXPECT_TRUE(active(man().drivebtn));
    EXPECT_TRUE(active(man().drivebtnbike));
    bike.transform().setPosition(engine::Vector3(3000, 0, 0));  // the character leaves it only
    advance(0.05f);
    EXPECT_FALSE(buttonShown()) << "the car volume is still overlapped, its button goes too";
}

// ---- Car -------------------------------------------------------------------------------------

TEST_F(ManPlayerTest, DriveCarHandsThePlayerToTheCarAfterTheAdvert) {
    startLevel(0);
    GameManager& m = manager();
    m.wolf->SetActive(true);
    walkInto(entryOf(3));
    // Both components are switched on here so that the handover has something to switch off on the
    // character.
    character().GetComponent<packages::WaypointPlayer>()->setEnabled(true);
    character().GetComponent<packages::MinimapCamera>()->setEnabled(true);
    man().drivecar();
    EXPECT_FALSE(active(m.wolf)) << "the dog goes before the wait for a car";
    EXPECT_TRUE(active(man().adloadingpanel));
    // Still inside the two-second wait, so there is no advert and the character is active. The
    // next 0.11 s makes 2.01 s and crosses it.
    advance(1.9f);
    EXPECT_EQ(interstitials(), 0);
    EXPECT_TRUE(character().activeSelf());

    advance(0.11f);
    GameObject& car = vehicle(3);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_FALSE(active(man().adloadingpanel));
    EXPECT_FALSE(active(man().drivebtn));
    EXPECT_TRUE(m.minimapavtive);
    EXPECT_FALSE(car.GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(entryOf(3).activeSelf());

    // Leaves about three more frames for the rest of the handover before the cameras and
    // components are checked.
    advance(0.05f);
    EXPECT_TRUE(active(m.vekcanvas));
    EXPECT_TRUE(active(m.enginebtn));
    EXPECT_TRUE(enabled(m.vek_cam->GetComponent<engine::Camera>()));
    EXPECT_TRUE(active(m.mainvek_cam));
    EXPECT_FALSE(character().activeSelf());
    EXPECT_FALSE(active(m.manCam));
    EXPECT_FALSE(enabled(character().GetComponent<packages::MinimapCamera>()));
    EXPECT_FALSE(enabled(character().GetComponent<packages::MinimapMarker>()));
    EXPECT_TRUE(enabled(car.GetComponent<packages::CarController>()));
    EXPECT_TRUE(enabled(car.GetComponent<packages::MinimapCamera>()));
    EXPECT_TRUE(enabled(car.GetComponent<packages::MinimapMarker>()));
    EXPECT_FALSE(enabled(character().GetComponent<packages::WaypointPlayer>()));
    EXPECT_TRUE(enabled(car.GetComponent<packages::WaypointPlayer>()));
    // The waypoint display must now use the car's camera, since the character's camera has been
    // turned off.
    EXPECT_EQ(hudCamera(), m.garicam.get());
    // The lights lie several levels below the car, which is why they are looked up by a nested
    // search and not among its direct children.
    EXPECT_TRUE(find("Car3/Parked/Body/Lights").activeSelf());
    EXPECT_TRUE(active(m.minimap));
    EXPECT_TRUE(active(m.minimaproutes));
    EXPECT_EQ(m.playercar, 3) << "the level controller now tracks car 3";
    EXPECT_EQ(world.log().count(engine::LogLevel::Warning), 0);
}

TEST_F(ManPlayerTest, CarWithoutLightsIsDrivenWithAWarning) {
    startLevel(0);
    // Destroyed before the entry, so the search for the lights finds nothing. The handover must
    // warn and still carry on.
    world.scene().Destroy(*ManPlayer::FindNestedChildByName(&vehicle(2), "Lights"));
    walkInto(entryOf(2));
    man().drivecar();
    advance(2.1f);
    EXPECT_TRUE(vehicle(2).GetComponent<packages::CarController>()->enabled());
    EXPECT_EQ(
        world.log().count(engine::LogLevel::Warning, "Lights object not found in car hierarchy!"),
        1);
}

TEST_F(ManPlayerTest, SecondPressDuringTheWaitEntersTheSameCarTwice) {
    startLevel(0);
    walkInto(entryOf(1));
    man().drivecar();
    advance(1);
    // The two presses would finish at 2 s and 3 s. The first deactivates the character, and that
    // ends the second wait, so at 3.1 s there has still been just one advert.
    man().drivecar();
    advance(1.1f);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_FALSE(character().activeSelf()) << "the first entry has gone through";
    advance(1);
    EXPECT_EQ(interstitials(), 1) << "the second entry ended with the character it ran on";
}

TEST_F(ManPlayerTest, CarEntryStartsThePoliceChaseOnlyInLevelTwoOnceArmed) {
    struct Case {
        int level;
        bool armed;
        bool chase;
    };
    // The chase needs both conditions: level 2 is tried unarmed and armed, and two other levels
    // are tried armed.
    for (const Case& c :
         {Case{2, false, false}, Case{2, true, true}, Case{0, true, false}, Case{4, true, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.armed ? ", armed" : ""));
        startLevel(c.level);
        // Fetched anew for each row, after startLevel.
        GameManager& m = manager();
        // This object and the footsteps start active, so the chase has something visible to turn
        // off and the other rows show them left alone.
        m.extraob[1]->SetActive(true);
        m.footsteps[2]->SetActive(true);
        man().policon = c.armed;
        walkInto(entryOf(0));
        man().drivecar();
        advance(2.01f);
        EXPECT_EQ(active(m.extraob[0]), c.chase);
        EXPECT_EQ(active(m.extraob[1]), !c.chase);
        EXPECT_EQ(active(m.destinationpoint[2]), true);
        EXPECT_EQ(active(m.fillimagemain), c.chase);
        EXPECT_EQ(active(m.footsteps[2]), !c.chase);
        const GameObject* destination =
            m.minimaproutes->GetComponent<packages::MinimapRoute>()->destinationPoint.get();
        // The destination object is active in each row. What the chase changes is whether the
        // minimap route points at it, so the comparison itself has to equal the expected chase
        // value.
        EXPECT_EQ(destination == m.destinationpoint[2].get(), c.chase);
        EXPECT_TRUE(man().policon == c.armed) << "never cleared";
    }
}

// ---- Motorbike and bicycle ---------------------------------------------------------------------

TEST_F(ManPlayerTest, DriveBikeKeepsTheDogUntilTheAdvertAndHandsOverToTheMotorbike) {
    startLevel(0);
    GameManager& m = manager();
    m.wolf->SetActive(true);
    // Turned off beforehand, so finding it off at the end means that the motorbike did not bring
    // it up.
    m.vekcanvas->SetActive(false);
    walkInto(entryOf(6));
    man().drivebike();
    EXPECT_TRUE(active(man().adloadingpanel));
    advance(1.9f);
    // drivecar hides the dog on the press, but here it stays through the wait and goes with the
    // advert.
    EXPECT_TRUE(active(m.wolf));
    advance(0.11f);
    GameObject& bike = vehicle(6);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_FALSE(active(m.wolf));
    EXPECT_TRUE(m.minimapavtive);
    EXPECT_FALSE(active(man().drivebtnbike));
    EXPECT_FALSE(entryOf(6).activeSelf());
    EXPECT_FALSE(character().activeSelf());
    EXPECT_FALSE(active(m.manCam));
    EXPECT_TRUE(enabled(bike.GetComponent<BikeControl>()));
    EXPECT_TRUE(enabled(bike.GetComponent<packages::MinimapCamera>()));
    EXPECT_TRUE(enabled(bike.GetComponent<packages::WaypointPlayer>()));
    EXPECT_EQ(hudCamera(), m.bikecam.get());
    EXPECT_TRUE(active(m.bikecontroller));
    EXPECT_FALSE(bike.GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_TRUE(active(m.minimap));
    EXPECT_FALSE(active(m.vekcanvas)) << "only a car brings up the dashboard";
    advance(0.05f);
    // The shared vehicle number is tracked here, 6, and not the motorbike's own index of 1.
    EXPECT_EQ(m.playercar, 6);
}

TEST_F(ManPlayerTest, DriveCycleHandsOverToTheBicycle) {
    startLevel(0);
    GameManager& m = manager();
    walkInto(entryOf(8));
    // Walking into the volume of vehicle 8 has just selected bicycle 1. The checks on vehicle 8
    // hold only if that bicycle is the one handed over.
    man().drivecycle();
    advance(2.01f);
    GameObject& cycle = vehicle(8);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_FALSE(active(man().drivebtnCycle));
    EXPECT_FALSE(character().activeSelf());
    EXPECT_TRUE(active(m.cyclecontroller));
    EXPECT_TRUE(enabled(cycle.GetComponent<BicycleController>()));
    EXPECT_TRUE(enabled(cycle.GetComponent<packages::MinimapMarker>()));
    EXPECT_TRUE(enabled(cycle.GetComponent<packages::WaypointPlayer>()));
    EXPECT_EQ(hudCamera(), m.cyclecam.get());
    EXPECT_FALSE(cycle.GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(entryOf(8).activeSelf());
    EXPECT_TRUE(active(m.minimaproutes));
}

// ---- Helicopter and houses -------------------------------------------------------------------

TEST_F(ManPlayerTest, HelicopterVolumeSwitchesToTheHelicopterAtOnce) {
    startLevel(4);
    GameManager& m = manager();
    m.wolf->SetActive(true);
    // The footsteps and the next object start active, so that their removal on contact can be
    // seen.
    m.footsteps[3]->SetActive(true);
    m.extraob[2]->SetActive(true);
    m.manCam->SetActive(true);
    walkInto(volume("drivehelicopter"));
    EXPECT_FALSE(active(m.wolf));
    EXPECT_TRUE(active(m.helicoptercontroller));
    EXPECT_FALSE(active(m.footsteps[3]));
    EXPECT_FALSE(active(m.extraob[2]));
    EXPECT_TRUE(active(m.extraob[3]));
    EXPECT_FALSE(character().activeSelf());
    EXPECT_FALSE(active(m.manCam));
    EXPECT_EQ(interstitials(), 0);
}

TEST_F(ManPlayerTest, HouseVolumeStartsTheNearestAnimatorAboveItOnce) {
    startLevel(0);
    GameObject& house = world.object("House");
    auto* animator = house.AddComponent<engine::Animator>();
    // Disabled first, so that walking in is what starts it. The animator sits on the parent of the
    // door volume, so the search has to go upwards.
    animator->setEnabled(false);
    GameObject& door = volume("House", &house);
    walkInto(door);
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(manager().allsounds[0]->isPlaying());
    // The volume deactivates itself, so walking through the same spot again cannot start the
    // animation a second time.
    EXPECT_FALSE(door.activeSelf());
}

// ---- Finding the lights ----------------------------------------------------------------------

TEST_F(ManPlayerTest, FindNestedChildByNameSearchesDepthFirstWithTheParentFirst) {
    // The tree has a match at the root, an inactive one two levels below A and another directly
    // under the root. Starting at the root returns the root itself, because a parent is compared
    // before its children.
    GameObject& root = world.object("Lights");
    GameObject& first = world.object("A", &root);
    GameObject& deep = world.object("Lights", &world.object("B", &first));
    deep.SetActive(false);
    world.object("Lights", &root);
    EXPECT_EQ(ManPlayer::FindNestedChildByName(&root, "Lights"), &root);
    EXPECT_EQ(ManPlayer::FindNestedChildByName(&first, "Lights"), &deep)
        << "inactive descendants count";
    EXPECT_EQ(ManPlayer::FindNestedChildByName(&root, "lights"), nullptr) << "exact names only";
    // A null start gives null back, so a caller needs just one check for "not found".
    EXPECT_EQ(ManPlayer::FindNestedChildByName(nullptr, "Lights"), nullptr);
}

}  // namespace
