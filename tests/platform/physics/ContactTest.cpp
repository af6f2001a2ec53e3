/*
 * Checks friction and the messages that objects get when colliders touch, overlap and part. A
 * Listener counts the enter, exit and collision calls on one object, and the tests compare its
 * totals after a number of steps, because contacts are reported as the world steps and not at the
 * moment code moves something. The cases cover triggers on static and moving objects, bodies put
 * in place by code, and bodies asleep, which must neither hear the same contact again nor miss a
 * new one. Counts run on through a test, so later checks include the earlier events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/Collision.h"
#include "platform/physics/SphereCollider.h"

using namespace engine;

namespace {

// Counts what one object hears.
class Listener : public Component {
public:
    int enters = 0, exits = 0, collisions = 0;
    // Speed of the latest collision, as a size without direction; 0 until there is one.
    float lastSpeed = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
    void OnCollisionEnter(const Collision& collision) override {
        ++collisions;
        lastSpeed = collision.relativeVelocity.magnitude();
    }
};

class ContactTest : public PhysicsFixture {};

TEST_F(ContactTest, BoxWithStaticFrictionOneRestsOnASlopeAndSlidesWithATenth) {
    for (float friction : {1.0f, 0.1f}) {
        BoxCollider& slope = staticBox("slope", {0, 0, 0}, {20, 1, 20});
        slope.transform().setRotation(Quaternion::Euler(0, 0, 20));  // tan 20° ≈ 0.36
        // A box slides once the slope's tangent is greater than the friction: 0.36 lies between
        // the two values tried, so one box holds and the other goes.
        slope.material.staticFriction = slope.material.dynamicFriction = friction;
        // On the slope's top face, in its frame.
        Rigidbody& box = boxBody("box", slope.transform().TransformPoint({0, 1.0f, 0}));
        // Laid flat on the slope; left upright it would land on an edge and tip, and the distance
        // moved would not be down to friction alone.
        box.transform().setRotation(slope.transform().rotation());
        // Both surfaces get the same material, so the friction between them isn't mixed with a
        // default.
        box.GetComponent<BoxCollider>()->material = slope.material;
        const Vector3 start = box.transform().position();
        steps(100);
        const float moved = Vector3::Distance(box.transform().position(), start);
        if (friction == 1.0f)
            EXPECT_LT(moved, 0.05f);
        else
            EXPECT_GT(moved, 1.0f);
        world.scene().Destroy(box.gameObject());
        world.scene().Destroy(slope.gameObject());
        steps(1);
    }
}

TEST_F(ContactTest, TriggerEnterAndExitOnceEachAsABodyPassesThrough) {
    BoxCollider& volume = staticBox("volume", {0, 0, 0}, {2, 2, 2});
    volume.isTrigger = true;
    Listener& atVolume = world.add<Listener>(volume.gameObject());
    Rigidbody& body = boxBody("body", {-5, 0, 0}, 1, {0.5f, 0.5f, 0.5f});
    Listener& atBody = world.add<Listener>(body.gameObject());
    body.useGravity = false;
    body.setVelocity({5, 0, 0});
    steps(100);
    // It went from -5 to about 5 without slowing: a trigger reports a body but does not push it.
    EXPECT_GT(body.transform().position().x, 4.9f);
    EXPECT_EQ(atVolume.enters, 1);
    EXPECT_EQ(atVolume.exits, 1);
    // Both sides hear the meeting, the moving body as well as the volume.
    EXPECT_EQ(atBody.enters, 1);
    EXPECT_EQ(atBody.exits, 1);
}

// Inside a round trigger's bounds but off its ball, a body has left it, though the broadphase
// pair stays: whether code or the step moved it there, the trigger sees it go and come back.
TEST_F(ContactTest, TriggerSeesABodyLeaveItsShapeWithinItsBounds) {
    for (const bool byCode : {true, false}) {
        SCOPED_TRACE(byCode ? "moved by code" : "moved by the step");
        // Each way of moving gets a world of its own, so the counts start from 0.
        testing_support::TestWorld fresh;
        GameObject& ball = fresh.object("ball");
        auto& volume = fresh.add<SphereCollider>(ball);
        volume.radius = 2;
        volume.isTrigger = true;
        Listener& heard = fresh.add<Listener>(ball);
        GameObject& object = fresh.object("body");
        fresh.add<BoxCollider>(object).size = {0.2f, 0.2f, 0.2f};
        Rigidbody& body = fresh.add<Rigidbody>(object);
        body.useGravity = false;
        fresh.frames(5, kStep);
        ASSERT_EQ(heard.enters, 1);

        // Even the nearest corner of the small box, at (1.65, 1.65), is 2.33 m from the centre and
        // so off the ball, while its far side at 1.85 is still within the bounds.
        const Vector3 corner{1.75f, 1.75f, 0};  // 2.47 m out, within the 2 m box around the ball
        if (byCode) {
            body.transform().setPosition(corner);
            fresh.frame(kStep);
        } else {
            // The speed that covers the whole way in the ten frames that follow.
            body.setVelocity(corner / (10 * kStep));
            fresh.frames(10, kStep);
            // Held still there, so that the frame after it sees the body at the corner and not
            // beyond.
            body.setVelocity(Vector3::zero());
            fresh.frame(kStep);
        }
        EXPECT_EQ(heard.exits, 1);
        // Put back by code in both cases; only the way out differs.
        body.transform().setPosition(Vector3::zero());
        fresh.frame(kStep);
        EXPECT_EQ(heard.enters, 2);
    }
}

TEST_F(ContactTest, ABodysOwnTriggerChildNeverMeetsTheBody) {
    Rigidbody& car = boxBody("car", {0, 0, 0});
    car.useGravity = false;
    GameObject& driveVolume = world.object("DriveTrigger", &car.gameObject());
    auto& volume = world.add<BoxCollider>(driveVolume);
    volume.isTrigger = true;
    // Reaches 1.5 m to each side and so holds the car's own box from the first step. That overlap
    // must not count.
    volume.size = {3, 3, 3};
    // Listens on the body's object, while the trigger is on a child: the body hears for the
    // colliders below it.
    Listener& heard = world.add<Listener>(car.gameObject());
    Rigidbody& walker = boxBody("walker", {-6, 0, 0}, 1, {0.5f, 0.5f, 0.5f});
    walker.useGravity = false;
    steps(5);
    EXPECT_EQ(heard.enters, 0);
    walker.setVelocity({5, 0, 0});
    steps(50);                   // into the volume
    EXPECT_EQ(heard.enters, 1);  // the walker, not the car's own box
}

TEST_F(ContactTest, TriggerOnKinematicBodyMovedByCodeReportsToo) {
    BoxCollider& volume = staticBox("volume", {0, 0, 0}, {2, 2, 2});
    volume.isTrigger = true;
    Listener& heard = world.add<Listener>(volume.gameObject());
    Rigidbody& body = boxBody("mover", {-5, 0, 0});
    body.isKinematic = true;
    // One step with the body outside, so that the overlap after the move is a new one.
    steps(1);
    // Set down inside without any velocity; the overlap must be found from where the body is, not
    // from its motion.
    body.transform().setPosition({0, 0, 0});
    steps(1);
    EXPECT_EQ(heard.enters, 1);
    body.transform().setPosition({5, 0, 0});
    steps(1);
    EXPECT_EQ(heard.exits, 1);
}

TEST_F(ContactTest, DeactivatingEndsContactsWithAnExitAndDestroyingWithout) {
    // Large enough to hold both bodies from the start.
    BoxCollider& volume = staticBox("volume", {0, 0, 0}, {4, 4, 4});
    volume.isTrigger = true;
    Listener& heard = world.add<Listener>(volume.gameObject());
    Rigidbody& first = boxBody("first", {0, 0, 0});
    Rigidbody& second = boxBody("second", {1, 0, 0});
    first.useGravity = second.useGravity = false;
    steps(1);
    ASSERT_EQ(heard.enters, 2);
    first.gameObject().SetActive(false);
    steps(1);
    EXPECT_EQ(heard.exits, 1);
    // Coming back counts as a new enter, even though the body is where it was.
    first.gameObject().SetActive(true);
    steps(1);
    EXPECT_EQ(heard.enters, 3);
    world.scene().Destroy(second.gameObject());
    // Two steps give an exit time to arrive if one were sent; the count must stay at the 1 from
    // the deactivation.
    steps(2);
    EXPECT_EQ(heard.exits, 1);
}

TEST_F(ContactTest, CollisionEnterReportsTheClosingSpeedOfAHeadOnHit) {
    Rigidbody& left = boxBody("left", {-3, 0, 0});
    Rigidbody& right = boxBody("right", {3, 0, 0});
    left.useGravity = right.useGravity = false;
    left.setVelocity({4, 0, 0});
    right.setVelocity({-6, 0, 0});
    Listener& heard = world.add<Listener>(left.gameObject());
    steps(50);
    EXPECT_EQ(heard.collisions, 1);
    // 4 + 6 = 10: the speed of one body seen from the other, which neither has by itself.
    EXPECT_NEAR(heard.lastSpeed, 10, 0.05f);
}

// A body at rest touches the same things step after step: it hears each once, and again only
// what code puts against it or what it is moved onto.
TEST_F(ContactTest, CollisionEnterOnceAtRestAndAgainForWhatCodeBrings) {
    floor();
    Rigidbody& body = boxBody("body", {0, 0.5f, 0});
    Listener& heard = world.add<Listener>(body.gameObject());
    steps(200);
    // The checks that follow are about a body the step no longer moves, so it must really be
    // asleep here.
    ASSERT_TRUE(body.IsSleeping());
    EXPECT_EQ(heard.collisions, 1);

    steps(100);
    EXPECT_EQ(heard.collisions, 1) << "nothing new while it rests";
    boxBody("lid", {0, 1.5f, 0});  // made resting on top of it
    steps(1);
    EXPECT_EQ(heard.collisions, 2) << "a box made on top of it";

    staticBox("step", {0, 0.5f, 10}, {1, 1, 1});
    // Without gravity the body hovers where it is put, so only being placed on the step can bring
    // about the contact.
    body.useGravity = false;
    // The step's top is at 1 and the body's bottom at 1.52 - 0.5 = 1.02, a gap of 2 cm. At 1.5 the
    // two faces just meet.
    body.transform().setPosition({0, 1.52f, 10});  // over the step, away from the floor and lid
    steps(5);
    EXPECT_EQ(heard.collisions, 2) << "not on the step yet";
    body.transform().setPosition({0, 1.5f, 10});
    steps(1);
    EXPECT_EQ(heard.collisions, 3) << "put down on the step";
}

// A trigger keeps what rests in it, and hears it come and go as code moves or reshapes the
// trigger, or gives the resting body another collider.
TEST_F(ContactTest, TriggerFollowsWhatCodeDoesAroundABodyAtRest) {
    floor();
    Rigidbody& body = boxBody("body", {0, 0.5f, 0});
    // Begins at x 8.5, well clear of the body at the origin.
    BoxCollider& volume = staticBox("volume", {10, 1, 0}, {3, 3, 3});
    volume.isTrigger = true;
    Listener& heard = world.add<Listener>(volume.gameObject());
    steps(200);
    ASSERT_TRUE(body.IsSleeping());
    ASSERT_EQ(heard.enters, 0);

    // Now reaches from -0.5 to 2.5 in height and so takes in some floor as well. Only the body is
    // counted, because two static colliders make no pair.
    volume.transform().setPosition({0, 1, 0});
    steps(1);
    EXPECT_EQ(heard.enters, 1) << "moved over the body";
    steps(200);
    EXPECT_EQ(heard.exits, 0) << "the body sleeps on inside";

    // The object stays where it is and only the shape moves within it, up to heights 9.5 to 12.5.
    // refreshShape() follows each change of center, so that the next step works with the new
    // shape.
    volume.center = {0, 10, 0};
    volume.refreshShape();
    steps(1);
    EXPECT_EQ(heard.exits, 1) << "reshaped off the body";
    volume.center = Vector3::zero();
    volume.refreshShape();
    steps(1);
    EXPECT_EQ(heard.enters, 2) << "reshaped back over it";

    BoxCollider& more = world.add<BoxCollider>(body.gameObject());
    // Enters are counted for each collider, not for each body, so a second one on a body already
    // inside is heard by itself.
    more.center = {0, 0.5f, 0};
    steps(1);
    EXPECT_EQ(heard.enters, 3) << "only the new collider enters";
    EXPECT_EQ(heard.exits, 1);

    steps(200);
    ASSERT_TRUE(body.IsSleeping());
    body.transform().setPosition({0, 0.5f, 20});
    steps(1);
    // The one exit from before and one for each of the two colliders.
    EXPECT_EQ(heard.exits, 3) << "both colliders taken out by code";
}

struct TriggerPairCase {
    bool firstOnBody, secondOnBody;
    int enters;  // heard by each side
};

TEST_F(ContactTest, TwoTriggersMeetOnlyWhenOneHasABody) {
    const TriggerPairCase cases[] = {
        {false, false, 0},
        {true, false, 1},
        {false, true, 1},
        {true, true, 1},
    };
    for (const TriggerPairCase& c : cases) {
        Listener* heard[2];
        GameObject* objects[2];
        for (int i = 0; i < 2; ++i) {
            // Half a metre apart and 1 m wide, so the two overlap from the first step.
            BoxCollider& volume = staticBox("volume", {i * 0.5f, 0, 0}, {1, 1, 1});
            volume.isTrigger = true;
            // Kinematic, so the volume counts as having a body but doesn't fall away from the
            // other.
            if (i == 0 ? c.firstOnBody : c.secondOnBody)
                world.add<Rigidbody>(volume.gameObject()).isKinematic = true;
            heard[i] = &world.add<Listener>(volume.gameObject());
            objects[i] = &volume.gameObject();
        }
        steps(2);
        EXPECT_EQ(heard[0]->enters, c.enters) << c.firstOnBody << c.secondOnBody;
        EXPECT_EQ(heard[1]->enters, c.enters) << c.firstOnBody << c.secondOnBody;
        // Both must be gone before the next case, whose volumes are made in the same places and
        // would meet them.
        for (GameObject* object : objects) world.scene().Destroy(*object);
        steps(1);
    }
}

}  // namespace
