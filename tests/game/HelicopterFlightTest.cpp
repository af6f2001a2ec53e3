/*
 * Flies level 4's helicopter through the shipped city and checks parking, flight, gun, radar,
 * missiles and checkpoints by where things end up. The tests start the level, and nearly all of
 * them go through boardHelicopter, since the helicopter is kinematic until the pilot is aboard.
 * After that they either fly with held keys and axes or put the helicopter in place with
 * placeHelicopter, and let game time run before they measure. Input is state that lasts, so what a
 * test presses or holds it also has to release.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ShippedCity.h"
#include "helicopter/BulletScript.h"
#include "helicopter/EnemyAI.h"
#include "helicopter/MissileScript.h"
#include "helicopter/RadarSystem.h"
#include "level/Checkpoints.h"
#include "packages/flight/FlightController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransform.h"

using engine::GameObject;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

namespace {

// Level 4's helicopter stretch in the shipped city, flown with the keys and the mouse.
class HelicopterFlight : public ShippedCity {
protected:
    // Looked up at each call and not kept, so the accessors below need a started level but hold no
    // pointer from an earlier one.
    GameObject& helicopter() { return find("Helicopter"); }
    engine::Rigidbody& body() { return *helicopter().GetComponent<engine::Rigidbody>(); }
    packages::FlightController& flight() {
        return *helicopter().GetComponent<packages::FlightController>();
    }
    Vector3 at() { return helicopter().transform().position(); }

    // Level 4 through its intro, then on foot into the helicopter's boarding volume.
    void boardHelicopter() {
        startLevel(4);
        playIntro();
        // The character is set down in the volume, and half a second lets the boarding happen. Two
        // signs confirm it: the character has gone and the helicopter's controls are up. A failed
        // assertion leaves this helper only, not the test that called it.
        character().transform().setPosition(
            find("Levels/Level4/HelicopterBoarding").transform().position());
        world.advance(0.5f);
        ASSERT_FALSE(character().activeInHierarchy()) << "the character is still on foot";
        ASSERT_TRUE(find("HelicopterControls").activeInHierarchy());
    }
    // Holds a key for a while of game time.
    void holdKey(KeyCode key, float seconds) {
        world.input().keyDown(key);
        world.advance(seconds);
        world.input().keyUp(key);
        // One more frame lets the game see the key released before the caller goes on.
        world.frame();
    }
    // Puts the hovering helicopter somewhere, as the script's place verb does.
    void placeHelicopter(Vector3 position) {
        helicopter().transform().setPosition(position);
        // Moving the transform leaves the body its speed, and with it the helicopter would drift
        // off the spot during the half second below.
        body().setVelocity(Vector3::zero());
        world.advance(0.5f);
    }
    void pressMouse(int button, float seconds) {
        world.input().mouseButtonDown(button);
        world.advance(seconds);
        world.input().mouseButtonUp(button);
        world.frame();
    }
    Vector2 screen() { return world.input().screenSize(); }
    Vector2 centreOnScreen(const GameObject& element) {
        // The rectangle is given by a corner and its size: one at (100, 50) that is 40 wide and 20
        // high has its centre at (120, 60).
        const engine::Rect rect = engine::RectTransform::screenRectOf(element, screen());
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
    // The radar icon of a tracked object (the one the radar drew last there), or null.
    GameObject* radarIcon(const GameObject& tracked);
};

GameObject* HelicopterFlight::radarIcon(const GameObject& tracked) {
    // Entries are matched by the identity of the object. One that has no icon yet gives null, just
    // as an untracked object does. The icon returned may be inactive, so callers check separately
    // whether it shows.
    auto* radar = find("HelicopterControls/RadarHolder/RadarCamera").GetComponent<RadarSystem>();
    for (auto& [item, map] : radar->TargetList)
        if (item.get() == &tracked && map.TargetPoint) return &map.TargetPoint->gameObject();
    return nullptr;
}

TEST_F(HelicopterFlight, ParkedOnItsPadUntilBoardedThenHoldsItsHeightWithNoInput) {
    startLevel(4);
    // Taken before the intro, so the check below covers the intro as well as the five seconds
    // after it.
    const Vector3 pad = at();
    playIntro();
    world.advance(5);
    EXPECT_LT(Vector3::Distance(at(), pad), 0.01f) << "parked, it stays on its pad";
    // Neither gravity nor forces move a kinematic body, which keeps the helicopter on its pad;
    // boarding has to clear the flag before it can fly.
    EXPECT_TRUE(body().isKinematic);

    character().transform().setPosition(
        find("Levels/Level4/HelicopterBoarding").transform().position());
    world.advance(0.5f);
    ASSERT_FALSE(character().activeInHierarchy());
    EXPECT_FALSE(body().isKinematic) << "the pilot is aboard: it flies";
    EXPECT_FALSE(manager().minimap->activeInHierarchy()) << "the radar takes the minimap's place";
    holdKey(KeyCode::Space, 2);
    world.advance(2);  // the climb eases out
    const float height = at().y;
    EXPECT_GT(height, 10);
    world.advance(5);
    EXPECT_NEAR(at().y, height, 0.3f) << "no input, no climb";
    EXPECT_LT(body().velocity().magnitude(), 0.2f);
}

TEST_F(HelicopterFlight, TheCameraBehindDrawsTheScreenAndFollowsThroughAFlight) {
    boardHelicopter();
    engine::Camera* chase = find("Helicopter/CameraTPS").GetComponent<engine::Camera>();
    world.frame();
    EXPECT_EQ(screenCamera(), chase);
    // Measured at rest behind the helicopter; after the climb, the cruise and the turn the camera
    // must be back at this distance to within 0.1 m.
    const float behind = cameraDistanceTo(helicopter());
    holdKey(KeyCode::Space, 7);  // above the tallest roofs
    world.advance(2);
    const Vector3 climbed = at();
    EXPECT_GT(climbed.y, 50);
    // An axis keeps its value until it is set again, so forward stays held through the turn: 10 +
    // 2 + 2 = 14 seconds. At 30 m/s that is 420 m at most, which leaves the 300 m below room for
    // gathering speed and for the bend.
    hold("Vertical", 1);
    world.advance(10);  // north, out over the fields beyond the city
    hold("Horizontal", 1);
    world.advance(2);
    hold("Horizontal", 0);
    world.advance(2);
    hold("Vertical", 0);
    const Vector3 flown = at();
    EXPECT_GT(Vector3::Distance(flown, climbed), 300) << "cruising at up to 30 m/s";
    EXPECT_NEAR(flown.y, climbed.y, 1) << "level flight";
    EXPECT_EQ(screenCamera(), chase);
    EXPECT_NEAR(cameraDistanceTo(helicopter()), behind, 0.1f);

    const int healthBeforeLanding = flight().health;  // the level's units may have hit it
    world.input().keyDown(KeyCode::LeftShift);
    // Comes down in half-second steps until it is almost on the ground. The limit of 60 steps, 30
    // seconds, makes a helicopter that never lands fail the height check below instead of hanging
    // the test.
    for (int step = 0; step < 60 && at().y > 0.15f; ++step) world.advance(0.5f);
    world.input().keyUp(KeyCode::LeftShift);
    world.advance(2);
    EXPECT_NEAR(at().y, 0, 0.01f) << "landed on the fields";
    EXPECT_LT(body().velocity().magnitude(), 0.2f);
    EXPECT_EQ(flight().health, healthBeforeLanding) << "a landing costs nothing";
}

TEST_F(HelicopterFlight, BulletsLeaveTheMuzzleAlongItsAimAndEndOnTheGroundAhead) {
    boardHelicopter();
    holdKey(KeyCode::Space, 2);
    world.advance(2);
    const engine::Transform& muzzle = find("Helicopter/Muzzle").transform();
    const Vector3 from = muzzle.position();
    const Vector3 aim = muzzle.forward();
    ASSERT_LT(aim.y, -0.2f) << "the gun looks down at the ground ahead";
    // The ground ahead is taken as the plane y = 0. The line of fire loses -aim.y of height per
    // metre, so from a height of 12 with aim.y at -0.4 it lands 12 / 0.4 = 30 m along the aim. The
    // assertion above keeps the divisor well away from zero.
    const Vector3 groundAhead = from + aim * (from.y / -aim.y);
    world.input().mouseButtonDown(0);
    world.advance(0.25f);
    const auto bullets = world.scene().FindObjectsOfType<BulletScript>();
    ASSERT_GE(bullets.size(), 2u) << "the gun fires while the button is held";
    for (const BulletScript* bullet : bullets) {
        const Vector3 flew = bullet->transform().position() - from;
        // The aim has length 1, so the dot product is the distance flown along it and the length
        // of the cross product is the distance off it. A bullet 3 m ahead and 0.04 m aside gives 3
        // and 0.04, and passes.
        EXPECT_GE(Vector3::Dot(flew, aim), 0) << "ahead of the muzzle";
        EXPECT_LT(Vector3::Cross(flew, aim).magnitude(), 0.05f) << "on the line of its aim";
    }
    world.input().mouseButtonUp(0);
    world.advance(1);
    EXPECT_TRUE(world.scene().FindObjectsOfType<BulletScript>().empty())
        << "well before their three seconds are up";
    const GameObject* spark = world.scene().Find("Spark");
    ASSERT_NE(spark, nullptr) << "the hit effect where the bullets struck";
    EXPECT_LT(Vector3::Distance(spark->transform().position(), groundAhead), 2.5f)
        << "on the ground where the gun looks";
}

TEST_F(HelicopterFlight, AUnitShotBreaksIntoDebrisAndLeavesTheRadar) {
    boardHelicopter();
    GameObject& unit = find("ExtraObjects/HelicopterMission/EnemyUnit0");
    auto& enemy = *unit.GetComponent<EnemyAI>();
    // Hovering south of the unit, the gun's line of fire meets it.
    const Vector3 target = unit.transform().position() + Vector3(0, 1, 0);
    const engine::Transform& muzzle = find("Helicopter/Muzzle").transform();
    const float height = 12;
    // Where the muzzle sits relative to the helicopter, measured in its present attitude; it holds
    // after the move because placeHelicopter changes only the position.
    const Vector3 offset = muzzle.position() - at();
    // How far north a shot travels while it drops to the target's height. With the muzzle at 11,
    // the target at 1 and a forward of (0, -0.5, 0.87), the drop is 10 and the reach 10 / 0.5 *
    // 0.87 = 17.4 m. The helicopter is then placed that far south, less the muzzle's own offset.
    // Its x is simply the target's, so the gun has to lie on the centre line and point north.
    const float reach = (height + offset.y - target.y) / -muzzle.forward().y * muzzle.forward().z;
    placeHelicopter({target.x, height, target.z - reach - offset.z});
    GameObject* icon = radarIcon(unit);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->activeInHierarchy()) << "on the radar while it lives";
    // Start positions are kept by name because the bodies are listed afresh after the blast.
    // Pieces that shared a name would share an entry, so the count below is one of distinct names.
    std::map<std::string, Vector3> pieces;
    for (const auto* part : unit.GetComponentsInChildren<engine::Rigidbody>())
        pieces[part->gameObject().name] = part->transform().position();
    ASSERT_GE(pieces.size(), 4u) << "the unit is built of debris bodies";

    world.input().mouseButtonDown(0);
    // Fires for four seconds at most, looking every tenth so that it stops soon after the unit
    // breaks up.
    for (int step = 0; step < 40 && !enemy.isExploded; ++step) world.advance(0.1f);
    world.input().mouseButtonUp(0);
    ASSERT_TRUE(enemy.isExploded) << "health left: " << enemy.Health;
    world.advance(1.5f);
    int moved = 0;
    for (const auto* part : unit.GetComponentsInChildren<engine::Rigidbody>()) {
        EXPECT_FALSE(part->isKinematic);
        // The comparison adds 1 for each piece that has moved more than half a metre. Three are
        // enough, so one of four may stay where it fell.
        moved +=
            Vector3::Distance(part->transform().position(), pieces[part->gameObject().name]) > 0.5f;
    }
    EXPECT_GE(moved, 3) << "the pieces fly apart";
    EXPECT_FALSE(icon->activeInHierarchy()) << "off the radar";
    world.advance(5);
    // The unit is gone by now, 6.5 seconds after the blast, so it is looked up by path; the
    // references taken above must not be used any more.
    EXPECT_EQ(world.scene().Find("ExtraObjects/HelicopterMission/EnemyUnit0"), nullptr);
}

TEST_F(HelicopterFlight, TheRadarCentresOnTheHelicopterAndShowsUnitsAroundIt) {
    // Fixed before the interface is measured, because the limits below are in pixels.
    world.input().setScreenSize({1920, 1080});
    boardHelicopter();
    GameObject& unit = find("ExtraObjects/HelicopterMission/EnemyUnit0");
    const GameObject& background = find("HelicopterControls/Cockpit/RadarPanel/Background");
    const engine::Rect radar = engine::RectTransform::screenRectOf(background, screen());
    const Vector2 centre{radar.x + radar.width / 2, radar.y + radar.height / 2};
    const Vector3 below = unit.transform().position();
    // The icon lies opposite to the helicopter's own offset: hovering 60 m east of the unit puts
    // the unit to the west, so east is -1. All three cases keep the same height of 40 m.
    struct Case {
        Vector3 helicopterFromUnit;
        float east, north;  // where the unit's icon should lie from the radar's centre
    } cases[] = {{{0, 40, 0}, 0, 0}, {{60, 40, 0}, -1, 0}, {{0, 40, 60}, 0, -1}};
    for (const Case& c : cases) {
        placeHelicopter(below + c.helicopterFromUnit);
        const GameObject* icon = radarIcon(unit);
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(icon->activeInHierarchy());
        // Pixels from the radar's centre, with y growing northwards. The axis a case leaves at
        // zero has to stay within 2 pixels, so a radar with its axes swapped would fail.
        const Vector2 shown = centreOnScreen(*icon) - centre;
        SCOPED_TRACE(testing::Message() << "icon at " << shown.x << ", " << shown.y);
        EXPECT_TRUE(radar.Contains(centreOnScreen(*icon))) << "inside the radar";
        if (c.east == 0 && c.north == 0) {
            EXPECT_LT(shown.magnitude(), 2) << "at the centre";
        }
        if (c.east < 0) {
            EXPECT_LT(shown.x, -10) << "west of the centre";
        }
        if (c.north < 0) {
            EXPECT_LT(shown.y, -10) << "south of the centre";
        }
        if (c.east == 0) {
            EXPECT_NEAR(shown.x, 0, 2);
        }
        if (c.north == 0) {
            EXPECT_NEAR(shown.y, 0, 2);
        }
    }
}

TEST_F(HelicopterFlight, MissilesThatMissEndAfterTheirLife) {
    boardHelicopter();
    // High over the units, their missiles that miss climb on into the empty sky.
    placeHelicopter(find("ExtraObjects/HelicopterMission/EnemyUnit1").transform().position() +
                    Vector3(0, 60, 0));
    // One flight, not one missile: an object that is launched again gets a new entry. A negative
    // lived means that the flight is still going on.
    struct Seen {
        engine::Ref<GameObject> missile;
        float born;
        float lived = -1;
    };
    std::vector<Seen> seen;
    float now = 0;
    for (; now < 20; now += 0.1f) {
        world.advance(0.1f);
        // A flight ends when its missile goes, or goes inactive to be launched again later.
        for (Seen& s : seen)
            if (s.lived < 0 && (!s.missile || !s.missile->activeInHierarchy()))
                s.lived = now - s.born;
        for (MissileScript* missile : world.scene().FindObjectsOfType<MissileScript>()) {
            // Only open flights count as known. Ends are recorded first in each step, so a missile
            // whose earlier flight has ended is entered again when it is next seen flying.
            const bool known = std::any_of(seen.begin(), seen.end(), [&](const Seen& s) {
                return s.lived < 0 && s.missile.get() == &missile->gameObject();
            });
            if (!known) seen.push_back({&missile->gameObject(), now});
        }
    }
    ASSERT_GE(seen.size(), 3u) << "the units fire at the helicopter";
    int outlived = 0;
    for (const Seen& s : seen) {
        // Flights still open at the end are measured up to now. Births and ends are seen in steps
        // of 0.1 s, so the limits lie two steps either side of five seconds.
        EXPECT_LE(s.lived < 0 ? now - s.born : s.lived, 5.2f);
        // Adds 1 for a flight that lasted nearly the full time. One that is still open holds -1
        // and adds nothing.
        outlived += s.lived > 4.8f;
    }
    EXPECT_GE(outlived, 1) << "some missed and burnt out";
}

TEST_F(HelicopterFlight, FlyingThroughTheLiveCheckpointBringsUpTheNext) {
    boardHelicopter();
    GameObject& first = find("ExtraObjects/HelicopterMission/FirstCheckpoint");
    ASSERT_TRUE(first.activeInHierarchy()) << "the chain is live once the helicopter is boarded";
    const auto& chain = first.GetComponent<Checkpoints>()->checkPoints;
    // Asserted before entry 1 is read; that entry is the checkpoint expected to come up next.
    ASSERT_EQ(chain.size(), 2u);
    GameObject* next = chain[1].get();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->name, "Checkpoint0");
    EXPECT_FALSE(next->activeInHierarchy());
    // Starts 5 m below and 20 m south of the checkpoint, outside its centre, so that it is reached
    // by flying forward and not by being placed in it.
    placeHelicopter(first.transform().position() + Vector3(0, -5, -20));
    hold("Vertical", 1);
    world.advance(2);
    hold("Vertical", 0);
    // Both halves of the handover count: the next checkpoint comes up and the one flown through
    // goes, so the two are not live together.
    EXPECT_TRUE(next->activeInHierarchy());
    EXPECT_FALSE(first.activeInHierarchy());
}

}  // namespace
