/*
 * These tests put a player vehicle through tagged trigger volumes and against tagged solid
 * objects, then read the scene objects, sounds, drag and adverts that the mission handlers change.
 * A typical test runs startLevel, drive and moveInto, checks what happened at once, and then calls
 * advance to step past each delayed stage. The waits come in pairs that stop just short of a
 * deadline and then just beyond it, because moveInto itself uses up some physics time after the
 * trigger. startLevel loads the scene anew, so objects and components have to be looked up again
 * after every call to it.
 */
#include <gtest/gtest.h>

#include "bicycle/BicycleController.h"
#include "frontend/LevelSelection.h"
#include "frontend/Vehicalselection.h"
#include "missions/CarData.h"
#include "motorbike/BikeControl.h"
#include "packages/minimap/MinimapCamera.h"
#include "packages/minimap/MinimapMarker.h"
#include "packages/minimap/MinimapRenderer.h"
#include "packages/minimap/MinimapRoute.h"
#include "packages/traffic/WaypointWalker.h"
#include "packages/vehicle/CarController.h"
#include "packages/waypoints/WaypointPlayer.h"
#include "packages/waypoints/WaypointSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "support/gameplay/GameplayWorld.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The first vehicle of each kind. Code that removes the selected bike and cycle while a car is
// driven acts on these same two, because their selection indices are still at the first entry.
constexpr int kCar = 0;
constexpr int kMotorbike = 5;
constexpr int kBicycle = 7;

// Adds short ways to the components that many tests read. The tests share no state beyond what
// startLevel and drive set up.
class PlayerTest : public GameplayWorld {
protected:
    // Dereferences the component without a check, so the index must belong to a vehicle that has a
    // Rigidbody.
    engine::Rigidbody& bodyOf(int index) {
        return *vehicle(index).GetComponent<engine::Rigidbody>();
    }
    // Looked up on each call because startLevel replaces the object. It also works while the route
    // object is inactive, which the jeep point test relies on.
    packages::MinimapRoute& route() {
        return *manager().minimaproutes->GetComponent<packages::MinimapRoute>();
    }
    // The level controller's complete sequence shows its loading panel at once.
    bool completing() { return active(manager().addloadingpannel); }
};

// ---- Finishing the level -------------------------------------------------------------------

TEST_F(PlayerTest, CompleteFinishesAfterThreeSecondsOutsideLevelThree) {
    struct Case {
        int level;
        int vehicle;
        bool carCameraOn;  // a rider ends looking through the main car camera
    };
    // Level 3 is absent because its ending differs and has a test of its own. The four cases
    // together cover all three kinds of vehicle.
    for (const Case& c : {Case{0, kCar, false}, Case{1, kMotorbike, true}, Case{2, kBicycle, true},
                          Case{4, kCar, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", vehicle " + std::to_string(c.vehicle));
        startLevel(c.level);
        GameObject& ride = drive(c.vehicle);
        // All three control sets are switched on, whatever the vehicle. After the trigger the one
        // set that is off must be the one belonging to the ride: a car turns off ui and leaves the
        // other two on.
        manager().ui->SetActive(true);
        manager().cyclecontroller->SetActive(true);
        manager().bikecontroller->SetActive(true);
        manager().fillimagemain->SetActive(true);
        manager().cyclesound->Play();
        GameObject& finish = volume("complete");
        moveInto(ride, finish);

        EXPECT_FALSE(finish.activeSelf());
        // High drag on the Rigidbody damps its velocity, so the ride slows down without its
        // controller being involved.
        EXPECT_FLOAT_EQ(bodyOf(c.vehicle).drag, 10);
        EXPECT_FALSE(manager().cyclesound->isPlaying());
        EXPECT_TRUE(active(manager().fillimagemain)) << "only complete3 hides the damage bar";
        EXPECT_EQ(active(manager().mainvek_cam), c.carCameraOn);
        EXPECT_EQ(active(manager().ui), c.vehicle != kCar);
        EXPECT_EQ(active(manager().bikecontroller), c.vehicle != kMotorbike);
        EXPECT_EQ(active(manager().cyclecontroller), c.vehicle != kBicycle);
        EXPECT_FALSE(active(manager().finalscene[3]));
        EXPECT_FALSE(active(manager().victoryimg));
        // 2.8 s falls short of the 3 s delay and 2.8 + 0.3 = 3.1 s is past it. The margin of 0.2 s
        // absorbs the physics time that moveInto ran after the trigger fired.
        advance(2.8f);
        EXPECT_FALSE(completing());
        advance(0.3f);
        EXPECT_TRUE(completing());
    }
}

TEST_F(PlayerTest, CompleteInLevelThreeShowsTheVictoryAfterFiveSeconds) {
    startLevel(3);
    GameObject& ride = drive(kCar);
    // Both start switched on, so finding them off below proves that the trigger did it and not the
    // scene's initial state.
    manager().mainvek_cam->SetActive(true);
    manager().minimap->SetActive(true);
    moveInto(ride, volume("complete"));
    EXPECT_TRUE(active(manager().finalscene[3]));
    EXPECT_TRUE(active(manager().victoryimg));
    EXPECT_FALSE(active(manager().mainvek_cam));
    EXPECT_TRUE(active(manager().vekcanvas));
    EXPECT_FALSE(active(manager().minimap));
    // 4.8 s and then 5.1 s bracket the 5 s that level 3 leaves for the victory scene, against 3 s
    // elsewhere.
    advance(4.8f);
    EXPECT_FALSE(completing());
    advance(0.3f);
    EXPECT_TRUE(completing());
}

TEST_F(PlayerTest, CompleteThreeHidesTheDamageBarAndFinishesAfterEightSeconds) {
    startLevel(1);
    GameObject& ride = drive(kBicycle);
    manager().fillimagemain->SetActive(true);
    // The tag decides the ending here: complete3 shows finalscene[2] and no victory image, while
    // complete in level 3 shows finalscene[3] with it.
    moveInto(ride, volume("complete3"));
    EXPECT_FALSE(active(manager().fillimagemain));
    EXPECT_TRUE(active(manager().finalscene[2]));
    EXPECT_FALSE(active(manager().mainvek_cam)) << "the final scene takes the camera";
    EXPECT_FALSE(active(manager().victoryimg));
    // 7.8 s and then 8.1 s bracket the delay of 8 s.
    advance(7.8f);
    EXPECT_FALSE(completing());
    advance(0.3f);
    EXPECT_TRUE(completing());
}

// ---- Checkpoints, police, fail ---------------------------------------------------------------

TEST_F(PlayerTest, CheckpointShowsTheEffectForTwoSecondsAndRemovesTheVolume) {
    // Each flash runs its own two-second timer and none restarts another. The first begins at 0
    // and the second at about 1 s. At about 1.8 s the effect is still on, and at about 2.1 s the
    // first timer hides it, although the second would have lasted until about 3 s.
    startLevel(0);
    GameObject& ride = drive(kCar);
    GameObject& first = volume("CheckPoint");
    moveInto(ride, first);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_TRUE(child(kCar, 2).activeSelf());
    advance(1);
    moveInto(ride, volume("CheckPoint"));  // a second flash while the first runs
    advance(0.8f);
    EXPECT_TRUE(child(kCar, 2).activeSelf());
    advance(0.3f);
    EXPECT_FALSE(child(kCar, 2).activeSelf()) << "the first flash to end hides the effect";
}

TEST_F(PlayerTest, PoliceoffSwitchesThePoliceOffAndFailFailsAtOnce) {
    startLevel(2);
    GameObject& ride = drive(kCar);
    // Switched on first, so that the later check sees a real change.
    manager().extraob[0]->SetActive(true);
    moveInto(ride, volume("policeoff"));
    EXPECT_FALSE(active(manager().extraob[0]));
    EXPECT_FALSE(active(manager().fail_p));

    // No advance follows, so the panel has to appear within the trigger call itself. This step
    // comes last because failing sets the time scale to 0, which stops scaled time for anything
    // after it.
    moveInto(ride, volume("fail"));
    EXPECT_TRUE(active(manager().fail_p));
    EXPECT_EQ(world.engine().time().timeScale(), 0);
}

TEST_F(PlayerTest, UnknownTagsAndOtherCaseDoNothing) {
    startLevel(0);
    GameObject& ride = drive(kCar);
    // Tags are matched exactly, including case: the handled ones are "complete", "CheckPoint" and
    // "Finish". A handled volume is switched off on entry, so one that stays active shows that no
    // branch ran.
    for (const char* tag : {"Complete", "checkpoint", "Untagged", "finish"}) {
        GameObject& other = volume(tag);
        moveInto(ride, other);
        EXPECT_TRUE(other.activeSelf()) << tag;
    }
    EXPECT_FLOAT_EQ(bodyOf(kCar).drag, 0);
    EXPECT_FALSE(child(kCar, 2).activeSelf());
    // Longer than the 3 s delay of a real finish, so a sequence started by mistake would have
    // shown itself by now.
    advance(3.5f);
    EXPECT_FALSE(completing());
}

// ---- Mission intro -----------------------------------------------------------------------

TEST_F(PlayerTest, MissionStartInACarPlaysTheIntroAndResetsTheCar) {
    // The intro runs in stages: the controls, camera and minimap go off at once, the car is back
    // at its start position within 4 s, everything returns at 14 s, and traffic follows within 3 s
    // more.
    startLevel(0);
    GameObject& ride = drive(kCar);
    GameManager& m = manager();
    // Each object is first put into the state opposite to the one expected after the trigger.
    // vekcanvas is therefore the one that starts off, since the intro turns it on.
    m.ui->SetActive(true);
    m.mainvek_cam->SetActive(true);
    m.minimap->SetActive(true);
    m.vekcanvas->SetActive(false);
    GameObject& start = volume("missionstart");
    moveInto(ride, start);

    EXPECT_FALSE(start.activeSelf());
    EXPECT_FLOAT_EQ(bodyOf(kCar).drag, 10);
    EXPECT_FALSE(active(m.ui));
    EXPECT_FALSE(active(m.mainvek_cam));
    EXPECT_TRUE(active(m.checkpoints[0]));
    EXPECT_FALSE(active(m.minimap));
    EXPECT_FALSE(active(m.minimaproutes));
    EXPECT_TRUE(active(m.vekcanvas));
    EXPECT_FALSE(active(m.exitcarbtns));
    EXPECT_TRUE(active(m.Level_cams[3]));
    EXPECT_TRUE(active(m.extraob[4]));

    advance(4);
    // startpos is indexed by level, here 0. The small tolerance allows for physics still acting on
    // the body after it was placed.
    EXPECT_LT(Vector3::Distance(ride.transform().position(), m.startpos[0]->transform().position()),
              0.01f);
    // 4 + 9.8 = 13.8 s is still inside the intro, and another 0.3 s makes 14.1 s, just past its
    // end at 14 s.
    advance(9.8f);
    EXPECT_FALSE(active(m.ui));
    EXPECT_TRUE(active(m.Level_cams[3]));
    advance(0.3f);
    EXPECT_FALSE(active(m.Level_cams[3]));
    EXPECT_TRUE(active(m.ui));
    EXPECT_TRUE(active(m.mainvek_cam));
    EXPECT_EQ(route().destinationPoint.get(), &ride) << "the route points at the vehicle itself";
    EXPECT_TRUE(active(m.minimap));
    EXPECT_TRUE(active(m.minimaproutes));
    // The braking drag of 10 has to be taken off again when the intro ends, otherwise the car
    // would stay sluggish for the rest of the level.
    EXPECT_FLOAT_EQ(bodyOf(kCar).drag, 0.01f);
    EXPECT_FALSE(active(m.traffic));
    // Traffic comes back later than the controls. It appears here because startLevel was called
    // with its default of 4096 MB, which is above the memory limit tested next.
    advance(3);
    EXPECT_TRUE(active(m.traffic));
}

TEST_F(PlayerTest, MissionStartOnARideBringsItsControlsBackAndTrafficByMemory) {
    struct Case {
        int vehicle;
        int memoryMB;
        bool traffic;
    };
    // The two memory sizes sit on either side of the limit: 2050 MB still gets no traffic and 2051
    // MB does, so the comparison is a strict "more than 2050".
    for (const Case& c : {Case{kBicycle, 2050, false}, Case{kMotorbike, 2051, true}}) {
        SCOPED_TRACE("vehicle " + std::to_string(c.vehicle));
        startLevel(1, c.memoryMB);
        GameManager& m = manager();
        GameObject& ride = drive(c.vehicle);
        // Binds to the manager's own field, not to a copy. It is valid only until the next
        // startLevel, which is why it is taken inside the loop.
        const engine::Ref<GameObject>& controls =
            c.vehicle == kBicycle ? m.cyclecontroller : m.bikecontroller;
        controls->SetActive(true);
        m.cyclesound->Play();
        m.mainvek_cam->SetActive(true);
        moveInto(ride, volume("missionstart"));
        EXPECT_FALSE(active(controls));
        // Only the bicycle's intro stops this sound. On the motorbike it keeps playing, since the
        // handler treats the two kinds of ride separately.
        EXPECT_EQ(m.cyclesound->isPlaying(), c.vehicle != kBicycle);
        EXPECT_TRUE(active(m.mainvek_cam)) << "only a car's camera goes off";
        // Passes the 14 s intro. The 3 s that follow cover the separate traffic delay, after which
        // the memory size decides.
        advance(14.1f);
        EXPECT_TRUE(active(controls));
        EXPECT_EQ(route().destinationPoint.get(), &ride);
        advance(3);
        EXPECT_EQ(active(m.traffic), c.traffic);
    }
}

// ---- Hand-overs to the character -------------------------------------------------------------

TEST_F(PlayerTest, FinishHandsTheLevelToTheCharacterAtTheShootingPosition) {
    struct Case {
        int level;
        int shootPosition;  // -1: where the character was last left
    };
    // Levels 0, 1 and 4 move the character to entries 0, 1 and 3. Levels 2 and 3 leave it in
    // place, and entry 2 belongs to the jeep point.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, -1}, Case{3, -1}, Case{4, 3}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        startLevel(c.level);
        GameManager& m = manager();
        // The character is off and far from any shooting position, so a move to one, or the lack
        // of it, is easy to tell. Its position is read back from the transform and used as the
        // expected value for -1.
        character().SetActive(false);
        character().transform().setPosition(Vector3(7, 0, -300));
        const Vector3 lastLeft = character().transform().position();
        GameObject& ride = drive(kCar);
        m.minimapavtive = true;
        m.ui->SetActive(true);
        m.vekcanvas->SetActive(true);
        m.traffic->SetActive(true);
        m.wolf->SetActive(true);
        m.mainvek_cam->SetActive(true);
        // Enabled beforehand because only level 4 switches it off during the hand-over. In the
        // other levels it must be left alone.
        vehicle(kCar).GetComponent<packages::WaypointPlayer>()->setEnabled(true);
        // The count is taken before entry, so that the later comparison measures only what this
        // finish requests.
        const int before = interstitials();
        GameObject& finish = volume("Finish");
        moveInto(ride, finish);

        EXPECT_FALSE(m.minimapavtive);
        EXPECT_FALSE(active(m.ui));
        EXPECT_FALSE(active(m.vekcanvas));
        EXPECT_FLOAT_EQ(bodyOf(kCar).drag, 20);
        EXPECT_FALSE(active(m.traffic));
        EXPECT_FALSE(finish.activeSelf());
        for (int i : {0, 1}) {
            EXPECT_TRUE(active(m.footsteps[i]));
            EXPECT_TRUE(active(m.enemies[i]));
        }
        // The hand-over has three stages. Controls, canvas and traffic change on entry. Within 1 s
        // the character, its camera and the minimap take over while the vehicle still stands
        // there. By 3 s the advert has been asked for and the selected vehicles are gone.
        advance(1);
        EXPECT_FALSE(vehicle(kCar).GetComponent<packages::CarController>()->enabled());
        EXPECT_FALSE(vehicle(kCar).GetComponent<packages::MinimapMarker>()->enabled());
        EXPECT_TRUE(character().activeSelf());
        EXPECT_TRUE(active(m.manCam));
        EXPECT_FALSE(active(m.mainvek_cam));
        EXPECT_TRUE(active(m.minimap));
        EXPECT_TRUE(character().GetComponent<packages::MinimapCamera>()->enabled());
        EXPECT_TRUE(character().GetComponent<packages::MinimapMarker>()->enabled());
        // The route and the minimap renderer both have to be pointed at the character, or the map
        // would go on following the vehicle that is about to be switched off.
        EXPECT_EQ(route().startPoint.get(), &character());
        EXPECT_EQ(m.minimaprender->GetComponent<packages::MinimapRenderer>()->shownCamera.get(),
                  character().GetComponent<packages::MinimapCamera>());
        EXPECT_FALSE(active(m.wolf)) << "the dog stays behind for the shoot-out";
        EXPECT_TRUE(active(m.adloadingpanelnew));
        const Vector3 expected = c.shootPosition < 0
                                     ? lastLeft
                                     : m.manshootposition[c.shootPosition]->transform().position();
        EXPECT_LT(Vector3::Distance(character().transform().position(), expected), 0.01f);
        EXPECT_EQ(vehicle(kCar).GetComponent<packages::WaypointPlayer>()->enabled(), c.level != 4);
        EXPECT_TRUE(ride.activeSelf());
        EXPECT_EQ(interstitials(), before);

        // 1 + 2 = 3 s after entry. The loading panel covers the wait and goes away once the
        // interstitial has been requested.
        advance(2);
        EXPECT_EQ(interstitials(), before + 1);
        EXPECT_FALSE(active(m.adloadingpanelnew));
        EXPECT_FALSE(ride.activeSelf());
        EXPECT_FALSE(vehicle(kMotorbike).activeSelf()) << "allbikes[bikeindex] goes too";
        EXPECT_FALSE(vehicle(kBicycle).activeSelf()) << "allcycles[cycleindex] goes too";
        EXPECT_TRUE(vehicle(1).activeSelf()) << "cars that were not selected stay";
    }
}

TEST_F(PlayerTest, JeepPointArmsThePoliceChaseAndHandsOverWithTheDog) {
    startLevel(2);
    GameManager& m = manager();
    GameObject& ride = drive(kMotorbike);
    m.bikecontroller->SetActive(true);
    m.minimapavtive = true;
    m.minimaproutes->SetActive(true);
    // The dog starts off here because this hand-over turns it on, the reverse of Finish, which
    // leaves it behind.
    m.wolf->SetActive(false);
    ride.GetComponent<packages::WaypointPlayer>()->setEnabled(true);
    GameObject& point = volume("jeeppoint");
    moveInto(ride, point);

    // Set on entry, before the character is active. Writing a field on a component of an inactive
    // object works, and the value is there when the character wakes.
    EXPECT_TRUE(man().policon);
    EXPECT_FALSE(m.minimapavtive);
    EXPECT_FALSE(active(m.bikecontroller));
    EXPECT_FLOAT_EQ(bodyOf(kMotorbike).drag, 20);
    EXPECT_FALSE(point.activeSelf());
    EXPECT_FALSE(character().activeSelf());
    // Just past a hand-over delay of 1 s. Unlike Finish, the vehicles are removed in this same
    // stage and no second wait follows.
    advance(1.05f);
    EXPECT_FALSE(ride.GetComponent<BikeControl>()->enabled());
    EXPECT_TRUE(character().activeSelf());
    EXPECT_LT(Vector3::Distance(character().transform().position(),
                                m.manshootposition[2]->transform().position()),
              0.01f);
    EXPECT_TRUE(active(m.wolf));
    EXPECT_FALSE(active(m.minimaproutes));
    EXPECT_FALSE(ride.activeSelf());
    // The selected car goes as well, although the player arrived on a motorbike.
    EXPECT_FALSE(vehicle(kCar).activeSelf());
    EXPECT_EQ(route().startPoint.get(), &character());
    // The waypoint component moves from the ride to the character, and the waypoint display has to
    // be given the character's camera along with it.
    EXPECT_FALSE(ride.GetComponent<packages::WaypointPlayer>()->enabled());
    EXPECT_TRUE(character().GetComponent<packages::WaypointPlayer>()->enabled());
    EXPECT_EQ(m.hudnavigation->GetComponent<packages::WaypointSystem>()->playerCamera.get(),
              m.admihudcam.get());
    EXPECT_EQ(interstitials(), 0) << "the jeep point shows no advert";
}

// ---- Pedestrians -----------------------------------------------------------------------------

// A pedestrian volume with its hit animation and a route it walks.
GameObject& pedestrian(testing_support::TestWorld& world, GameObject& volumeObject) {
    // The parameter and the states are filled in after the component was added, so Rebind follows
    // to make the animator take them up. Without the "hit" parameter there would be nothing for
    // GetBool to report.
    auto* animator = volumeObject.AddComponent<engine::Animator>();
    engine::AnimatorParameter hit;
    hit.name = "hit";
    hit.type = engine::AnimatorParameterType::Bool;
    animator->controller.parameters = {hit};
    animator->controller.states = {engine::AnimatorState{"Walk", ""},
                                   engine::AnimatorState{"Hit", ""}};
    animator->Rebind();
    auto* walker = volumeObject.AddComponent<packages::WaypointWalker>();
    // The waypoint lies 100 m away along x, too far to be reached in a test. Walking therefore
    // shows as movement in x, while the vehicle comes along z, which keeps walk and flight apart.
    GameObject& waypoint = world.object("Waypoint");
    waypoint.transform().setPosition(volumeObject.transform().position() + Vector3(100, 0, 0));
    walker->route = {&waypoint.transform()};
    return volumeObject;
}

TEST_F(PlayerTest, KnockedPedestrianFliesByTheVehiclesSpeedAndDisappears) {
    struct Case {
        const char* name;
        int vehicle;
        float metresPerSecond;
        Vector3 expectedFlight;  // after the flight, from where the pedestrian stood
    };
    // Force = km/h / 10; the flight climbs force - 1 under its gravity of 2 in its second.
    const Case cases[] = {
        {"car at 72 km/h", kCar, 20, Vector3(0, 6.2f, 7.2f)},
        {"motorbike at 36 km/h, by its body", kMotorbike, 10, Vector3(0, 2.6f, 3.6f)},
        {"car at rest", kCar, 0, Vector3(0, -1, 0)},
    };
    // 20 m/s is 72 km/h, so the force is 7.2: one second carries the pedestrian 7.2 m forward and
    // 7.2 - 1 = 6.2 m up, the 1 being half of gravity 2 over one second. 10 m/s gives 3.6 and 2.6.
    // At rest the force is 0 and only the fall of 1 m is left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startLevel(0);
        GameObject& ride = drive(c.vehicle);
        GameObject& man = pedestrian(world, volume("man"));
        const Vector3 stood = man.transform().position();
        advance(0.1f);  // walking its route
        EXPECT_GT(man.transform().position().x, stood.x);
        const Vector3 knockedAt = man.transform().position();
        // Placed 2.5 m behind along z, so the push points straight along +z. The overlap must
        // exist from this placement alone, since the car at rest does not move into the volume.
        ride.transform().setPosition(knockedAt - Vector3(0, 0, 2.5f));
        bodyOf(c.vehicle).setVelocity(Vector3(0, 0, c.metresPerSecond));
        // One short frame lets the trigger fire while the speed is still set. The ride is then
        // stopped and taken away, so it cannot knock the pedestrian twice, and the full flight
        // that follows shows that the speed at the moment of the knock counts.
        world.frame(0.02f);
        bodyOf(c.vehicle).setVelocity(Vector3::zero());
        moveAway(ride);

        EXPECT_TRUE(man.GetComponent<engine::Animator>()->GetBool("hit"));
        EXPECT_TRUE(manager().allsounds[2]->isPlaying());
        EXPECT_TRUE(manager().allsounds[3]->isPlaying());
        EXPECT_FALSE(man.GetComponent<packages::WaypointWalker>()->enabled());
        // The flight lasts 1 s, so at 1.2 s it is over and the pedestrian rests where it ended,
        // still visible. The next 0.8 s, with the time spent in moveAway, reach the removal at 2
        // s.
        advance(1.2f);
        const Vector3 flight = man.transform().position() - knockedAt;
        EXPECT_NEAR(flight.x, c.expectedFlight.x, 0.3f);
        EXPECT_NEAR(flight.y, c.expectedFlight.y, 0.3f);
        EXPECT_NEAR(flight.z, c.expectedFlight.z, 0.3f);
        EXPECT_TRUE(man.activeSelf());
        advance(0.8f);
        EXPECT_FALSE(man.activeSelf()) << "gone 2 s after the knock";
    }
}

TEST_F(PlayerTest, PedestrianAtTheVehiclesPositionFliesStraightUp) {
    startLevel(0);
    // A car at rest whose controller still reports 72 km/h; its entry volume is off, as
    // while it is driven.
    vehicle(kCar).GetComponent<packages::CarController>()->speed = 72;
    child(kCar, 0).SetActive(false);
    // A bare volume without animator or walker, so the knock also has to work for a pedestrian
    // that has neither.
    GameObject& man = volume("man");
    const Vector3 start = man.transform().position();
    // Vehicle and pedestrian share one position, so the offset between them is zero and gives no
    // direction. The horizontal push must then be zero, not an invalid number, while the climb of
    // 7.2 - 1 = 6.2 m stays.
    moveInto(vehicle(kCar), man);
    advance(1.2f);
    const Vector3 flight = man.transform().position() - start;
    EXPECT_NEAR(flight.y, 6.2f, 0.3f);
    EXPECT_NEAR(flight.x, 0, 1e-4f);
    EXPECT_NEAR(flight.z, 0, 1e-4f);
}

TEST_F(PlayerTest, PedestrianStaysWhereItIsWhenTheVehicleGoesFirst) {
    startLevel(0);
    vehicle(kCar).GetComponent<packages::CarController>()->speed = 36;
    child(kCar, 0).SetActive(false);
    GameObject& man = volume("man");
    moveInto(vehicle(kCar), man);
    // Long enough to be in the middle of the one-second flight.
    advance(0.3f);
    // Flight and removal both run on the vehicle's component, and switching its object off ends
    // them. The pedestrian therefore hangs where it was, even after 0.3 + 2.5 = 2.8 s, well past
    // the usual 2 s.
    vehicle(kCar).SetActive(false);
    const Vector3 left = man.transform().position();
    advance(2.5f);
    EXPECT_TRUE(man.activeSelf()) << "its removal ran on the vehicle";
    EXPECT_EQ(man.transform().position(), left);
}

// ---- Collisions ------------------------------------------------------------------------------

class PlayerCollisionTest : public PlayerTest {
protected:
    // A solid object with this tag for the car to run into.
    GameObject& obstacle(const char* tag) {
        GameObject& made = world.object(std::string(tag) + "Obstacle");
        made.tag = tag;
        made.transform().setPosition(Vector3(0, 0, 800));
        // There is no Rigidbody, so the obstacle is immovable and stays in place from one ram to
        // the next. It extends 2 m from its centre along z, the axis on which the car arrives.
        made.AddComponent<engine::BoxCollider>()->size = Vector3(2, 2, 4);
        return made;
    }
    // One separate collision per call. The car starts 3.5 m from the centre, 1.5 m from the near
    // face, and covers up to 1 m at 10 m/s in 0.1 s, its own length closing the gap. Moving away
    // ends the contact, so the next call counts as a new hit. The velocity is set on car 0, so
    // ride has to be that car.
    void ram(GameObject& ride, GameObject& other) {
        ride.transform().setPosition(other.transform().position() - Vector3(0, 0, 3.5f));
        bodyOf(kCar).setVelocity(Vector3(0, 0, 10));
        world.advance(0.1f);
        bodyOf(kCar).setVelocity(Vector3::zero());
        moveAway(ride);
    }
    engine::Image& bar() { return *manager().fillimage; }
};

TEST_F(PlayerCollisionTest, PoliceCarsDrainTheDamageBarAndTheTwentiethFails) {
    startLevel(2);
    GameObject& ride = drive(kCar);
    GameObject& police = obstacle("policecar");
    ASSERT_FALSE(active(manager().fillimagemain)) << "drains while the bar is hidden too";
    // Each hit takes 1/20 of the bar: 19 hits leave 1 - 0.95 = 0.05, and the twentieth empties it.
    // The tolerance covers the rounding of 19 subtractions.
    for (int hit = 1; hit <= 19; ++hit) ram(ride, police);
    EXPECT_NEAR(bar().fillAmount(), 0.05f, 1e-4f);
    EXPECT_FALSE(active(manager().fail_p));
    ram(ride, police);
    EXPECT_EQ(bar().fillAmount(), 0);
    EXPECT_TRUE(active(manager().fail_p));
}

TEST_F(PlayerCollisionTest, WithoutADamageBarPoliceCarsDoNothing) {
    startLevel(2);
    GameObject& ride = drive(kCar);
    world.scene().Destroy(*manager().fillimage);
    // Runs a frame so that the destruction has taken effect before the collision. bar() must not
    // be called from here on, because it dereferences the destroyed image.
    world.frame();
    ram(ride, obstacle("policecar"));
    EXPECT_FALSE(active(manager().fail_p));
    EXPECT_FALSE(child(kCar, 3).activeSelf());
}

TEST_F(PlayerCollisionTest, CarCrashShowsTheEffectForTwoSeconds) {
    startLevel(0);
    GameObject& ride = drive(kCar);
    GameObject& car = obstacle("Car");
    ram(ride, car);
    EXPECT_TRUE(child(kCar, 3).activeSelf());
    EXPECT_TRUE(manager().allsounds[2]->isPlaying());
    EXPECT_FLOAT_EQ(bar().fillAmount(), 1) << "only police cars drain the bar";
    // On a clock that starts with the first hit, the second comes at about 0.65 s. The effect is
    // still on at about 1.8 s and off at about 2.1 s, when the first timer ends, though the second
    // would run to about 2.65 s.
    advance(0.5f);
    ram(ride, car);  // about 0.65 s after the first
    advance(1);
    EXPECT_TRUE(child(kCar, 3).activeSelf());
    advance(0.3f);
    EXPECT_FALSE(child(kCar, 3).activeSelf()) << "the first flash to end hides the effect";
}

TEST_F(PlayerCollisionTest, OtherObstaclesDoNothing) {
    startLevel(0);
    GameObject& ride = drive(kCar);
    ram(ride, obstacle("Untagged"));
    EXPECT_FALSE(child(kCar, 3).activeSelf());
    EXPECT_FLOAT_EQ(bar().fillAmount(), 1);
}

// ---- Glide -----------------------------------------------------------------------------------

TEST_F(PlayerTest, GlideClosesTwiceTheFrameTimeOfTheDistanceToTheLevelsTarget) {
    startLevel(2);
    GameObject& car = vehicle(kCar);
    // Target is indexed by level, hence entry 2 for level 2.
    engine::Transform& target = *manager().Target[2];
    target.setPositionAndRotation(Vector3(0, 0, 100), engine::Quaternion::Euler(Vector3(0, 90, 0)));
    car.transform().setPosition(Vector3::zero());
    world.frame(0.05f);
    EXPECT_EQ(car.transform().position(), Vector3::zero()) << "Move is off";

    playerOf(kCar).Move = true;
    world.frame(0.05f);
    EXPECT_NEAR(car.transform().position().z, 10, 1e-3f);  // 2 x 0.05 of 100
    // The step is a share of what remains, so it shrinks: 10 of 100, then 0.1 x 90 = 9, which
    // gives 19. The turn follows the same rule and has covered 90 x (1 - 0.81) = 17.1 degrees
    // after two frames.
    world.frame(0.05f);
    EXPECT_NEAR(car.transform().position().z, 19, 1e-3f);
    EXPECT_NEAR(car.transform().eulerAngles().y, 90 * (1 - 0.9f * 0.9f), 0.5f);
}

}  // namespace
