/*
 * Checks how moving bodies meet one very large static box used as ground. A table of body kinds
 * pairs each collider setup with the height at which its object rests, and several tests combine
 * it with places near to and far from the origin, where float coordinates are coarser. SetUp
 * builds the ground before each test; the tests place a body a known gap above it, step the world
 * and compare the object's y with its resting height. Bodies made in a loop are removed before the
 * next one takes the same place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"

using namespace engine;

namespace {

// Remembers the collisions its body hears.
class Impacts : public Component {
public:
    int enters = 0;
    Collider* other = nullptr;
    float speed = 0;
    // Only the latest collider and speed are kept, while the count covers all calls. The speed is
    // a magnitude, so it doesn't tell the direction of approach.
    void OnCollisionEnter(const Collision& collision) override {
        ++enters;
        other = collision.collider;
        speed = collision.relativeVelocity.magnitude();
    }
};

// A body of one kind, its object placed restHeight above the point where its lowest point
// stands on the ground.
struct BodyKind {
    const char* name;
    // Distance from the object's origin down to the lowest point of its shape: half of 0.9 for the
    // car box, zero for the helicopter, whose origin lies on its underside.
    float restHeight;
    // Runs on an object that is already placed and turned, and adds the colliders first, then the
    // body.
    std::function<Rigidbody&(testing_support::TestWorld&, GameObject&)> build;
};

Rigidbody& withBody(testing_support::TestWorld& world, GameObject& object, float mass) {
    auto& body = world.add<Rigidbody>(object);
    body.mass = mass;
    return body;
}

const BodyKind kKinds[] = {
    {"car box", 0.45f,
     [](testing_support::TestWorld& world, GameObject& object) -> Rigidbody& {
         world.add<BoxCollider>(object).size = {1.9f, 0.9f, 4.4f};
         return withBody(world, object, 1200);
     }},
    {"character capsule", 0.9f,
     [](testing_support::TestWorld& world, GameObject& object) -> Rigidbody& {
         auto& capsule = world.add<CapsuleCollider>(object);
         capsule.radius = 0.4f;
         // The height includes both round ends, so half of 1.8 gives the resting height of 0.9.
         capsule.height = 1.8f;
         Rigidbody& body = withBody(world, object, 80);
         // Standing on a round end, the capsule would tip over if it could turn, and its height
         // would then no longer be 0.9.
         body.constraints = RigidbodyConstraints::FreezeRotation;
         return body;
     }},
    {"ball", 0.5f,
     [](testing_support::TestWorld& world, GameObject& object) -> Rigidbody& {
         world.add<SphereCollider>(object).radius = 0.5f;
         return withBody(world, object, 5);
     }},
    // A helicopter's box, and a car whose cabin sits on its chassis: children of the body.
    {"helicopter box", 0.0f,
     [](testing_support::TestWorld& world, GameObject& object) -> Rigidbody& {
         auto& box = world.add<BoxCollider>(object);
         box.size = {3, 3, 10};
         // Raising the box by half its height of 3 puts its bottom face level with the object's
         // origin.
         box.center = {0, 1.5f, 0};
         return withBody(world, object, 3000);
     }},
    {"compound car", 0.45f,
     [](testing_support::TestWorld& world, GameObject& object) -> Rigidbody& {
         auto& chassis = world.make<BoxCollider>("chassis", &object);
         chassis.size = {1.9f, 0.9f, 4.4f};
         auto& cabin = world.make<BoxCollider>("cabin", &object);
         cabin.size = {1.7f, 0.7f, 2.2f};
         // The cabin's bottom is at 0.8 - 0.35 = 0.45, just on the chassis top, so the chassis
         // alone decides the resting height.
         cabin.transform().setLocalPosition({0, 0.8f, -0.3f});
         return withBody(world, object, 1200);
     }},
};

// Far from the centre as well as at it.
const Vector3 kPlaces[] = {{0, 0, 0}, {155, 0, 375}, {900, 0, -900}};

// The city's ground: a static box 2 km across with its top at y = 0.
class GroundContactTest : public PhysicsFixture {
protected:
    // Two millimetres, tight enough to show a body that sinks in or hovers.
    static constexpr float kTolerance = 0.002f;  // m

    BoxCollider* ground = nullptr;

    // The centre is half the thickness below zero, which puts the top at 0. The sides lie at x and
    // z = ±1000, so the place at 900, -900 is still 100 m inside the rim.
    void SetUp() override { ground = &staticBox("Ground", {0, -0.5f, 0}, {2000, 1, 2000}); }

    // The gap `above` is measured from the body's lowest point to the height of `at`. The 30
    // degree turn about y leaves that gap alone but takes the box edges out of line with the
    // ground's axes.
    GameObject& make(const BodyKind& kind, Vector3 at, float above) {
        GameObject& object = place(kind.name, at + Vector3{0, kind.restHeight + above, 0});
        object.transform().setRotation(Quaternion::Euler(0, 30, 0));
        kind.build(world, object);
        return object;
    }
    // The step after Destroy comes before the next body is made, so the old one isn't in its way.
    // The reference must not be used afterwards.
    void remove(GameObject& object) {
        world.scene().Destroy(object);
        steps(1);
    }
};

TEST_F(GroundContactTest, BodiesOfEveryShapeRestOnItsTopAnywhere) {
    for (const BodyKind& kind : kKinds) {
        for (const Vector3& at : kPlaces) {
            GameObject& object = make(kind, at, 0.05f);
            // Three seconds: falling 5 cm takes about 0.1 s, and the rest is time to settle or to
            // drift.
            steps(150);
            EXPECT_NEAR(object.transform().position().y, kind.restHeight, kTolerance)
                << kind.name << " at " << at.x << ", " << at.z;
            remove(object);
        }
    }
}

// A body coming down at 8 m/s travels 16 cm a step: it stops on the top, not in it, and
// nothing throws it back up. It is held level and has no weight, like the helicopter landing
// on its rotor, so whatever pushed it off would show.
TEST_F(GroundContactTest, BodiesComingDownFastStopOnItsTopAndReportTheImpact) {
    for (const BodyKind& kind : kKinds) {
        for (const Vector3& at : kPlaces) {
            // At 0.16 m a step these gaps leave 4 cm, 11 cm and 1 cm before the step that reaches
            // the ground, so the unhindered move would end at different depths below the top.
            for (float above : {1.0f, 1.07f, 1.13f}) {
                GameObject& object = make(kind, at, above);
                Rigidbody& body = *object.GetComponent<Rigidbody>();
                body.useGravity = false;
                // Added to the constraints the kind already has, so the capsule stays fully frozen
                // while the others may still turn about y.
                body.constraints = body.constraints | RigidbodyConstraints::FreezeRotationX |
                                   RigidbodyConstraints::FreezeRotationZ;
                body.setVelocity({0, -8, 0});
                // Added before the first step, so that the landing can't be missed.
                Impacts& heard = world.add<Impacts>(object);
                // The lowest point of the whole descent is kept, because a body that sank in and
                // was pushed out again would look right at the end.
                float lowest = object.transform().position().y;
                // The longest gap, 1.13 m, is closed during the eighth step, which leaves at least
                // four more in which a rebound would show.
                for (int i = 0; i < 12; ++i) {  // down in 8 steps at most
                    steps(1);
                    lowest = std::min(lowest, object.transform().position().y);
                }
                const std::string what = std::string(kind.name) + " at " + std::to_string(at.x) +
                                         ", " + std::to_string(at.z) + " from " +
                                         std::to_string(above);
                EXPECT_GT(lowest, kind.restHeight - kTolerance) << what;
                EXPECT_NEAR(object.transform().position().y, kind.restHeight, kTolerance) << what;
                EXPECT_LT(body.velocity().magnitude(), 0.05f) << what;
                // One landing gives one call, also for the car with two colliders; a contact that
                // broke and formed again would count twice.
                EXPECT_EQ(heard.enters, 1) << what;
                EXPECT_EQ(heard.other, ground) << what;
                // The speed reported is that of the approach, although the body has stopped by the
                // time it is read here.
                EXPECT_NEAR(heard.speed, 8, 0.2f) << what;
                remove(object);
            }
        }
    }
}

TEST_F(GroundContactTest, ABoxPushedAlongSlidesWithoutBumping) {
    for (const Vector3& at : kPlaces) {
        GameObject& object = make(kKinds[0], at, 0);
        Rigidbody& body = *object.GetComponent<Rigidbody>();
        // One second to settle, so that the measurements below cover sliding only.
        steps(50);
        // The starting values lie on the far sides of 0.45, so the first sample replaces both
        // heights. A downward speed never raises fastestUp above zero.
        float highest = 0, lowest = 1, fastestUp = 0;
        for (int i = 0; i < 150; ++i) {  // 15 m
            // Setting x anew makes up for what friction took in the last step. The y speed is
            // passed through unchanged, or a bump would be wiped out before it could be seen.
            body.setVelocity({5, body.velocity().y, 0});
            steps(1);
            const float height = object.transform().position().y;
            highest = std::max(highest, height);
            lowest = std::min(lowest, height);
            fastestUp = std::max(fastestUp, body.velocity().y);
        }
        EXPECT_GT(object.transform().position().x, at.x + 14) << at.x;
        EXPECT_LT(highest, kKinds[0].restHeight + kTolerance) << at.x;
        EXPECT_GT(lowest, kKinds[0].restHeight - kTolerance) << at.x;
        EXPECT_LT(fastestUp, 0.05f) << at.x;
        remove(object);
    }
}

TEST_F(GroundContactTest, RaysStillHitItsTopExactly) {
    for (const Vector3& at : kPlaces) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(world.scene(), at + Vector3{0, 10, 0}, Vector3::down(), hit));
        EXPECT_EQ(hit.collider, ground);
        EXPECT_NEAR(hit.point.y, 0, 1e-4f) << at.x;
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f) << at.x;
    }
}

TEST_F(GroundContactTest, BodiesFollowTheGroundWhenCodeMovesIt) {
    GameObject& object = make(kKinds[0], kPlaces[1], 0.05f);
    steps(100);
    // The centre goes from -0.5 to -0.8, so the top drops by 0.3 and the box should come to rest
    // at 0.15. By now it has been lying still, and it must notice that its support has gone.
    ground->transform().setPosition({0, -0.8f, 0});
    steps(100);
    EXPECT_NEAR(object.transform().position().y, kKinds[0].restHeight - 0.3f, kTolerance);
}

// Past the ground's rim there is nothing to stand on; at the rim its edge still holds.
TEST_F(GroundContactTest, ABodyPastTheRimFallsAndOneOverItsEdgeStands) {
    // The ball's nearest point is at 1000.6 - 0.5 = 1000.1, clear of the rim at 1000. In one
    // second of free fall it drops nearly 5 m, well past the -1 tested below.
    GameObject& past = make(kKinds[2], {1000.6f, 0, 0}, 0.01f);
    // The centre is 0.2 m inside the rim, so the ball's lowest point is still over the top. The
    // 200 m along z keeps the two balls apart.
    GameObject& over = make(kKinds[2], {999.8f, 0, 200}, 0.01f);
    steps(50);
    EXPECT_LT(past.transform().position().y, -1);
    EXPECT_NEAR(over.transform().position().y, kKinds[2].restHeight, 0.01f);
}

}  // namespace
