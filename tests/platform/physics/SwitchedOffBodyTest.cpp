/*
 * Takes rigidbodies through deactivation and reactivation of their objects and checks what is kept
 * and what is dropped. Both tests change the transform while the object is off, switch it on again
 * and then step the simulation, so a body that resumed from its old state would show up in the
 * wrong place or still moving.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

class SwitchedOffBodyTest : public PhysicsFixture {};

// Two bodies switched off in flight come back, in the other order, as bodies of their own:
// at rest where their transforms stand, with their own shape and mass.
TEST_F(SwitchedOffBodyTest, ComesBackAtRestWithItsOwnShapeAndMass) {
    floor();
    Rigidbody& box = boxBody("box", {0, 10, 0}, 1);
    GameObject& ballObject = place("ball", {10, 10, 0});
    world.add<SphereCollider>(ballObject).radius = 2;
    Rigidbody& ball = world.add<Rigidbody>(ballObject);
    ball.mass = 5;
    steps(1);
    for (Rigidbody* body : {&box, &ball}) {
        // Nonzero on every axis, so the zero readings after reactivation can't come from a
        // component that was zero all along.
        body->setVelocity({3, 4, 5});
        body->setAngularVelocity({1, 2, 3});
    }
    steps(5);
    box.gameObject().SetActive(false);
    ball.gameObject().SetActive(false);
    steps(2);

    box.transform().setPosition({-10, 3, 0});
    box.gameObject().SetActive(true);
    ball.transform().setPosition({20, 3, 0});
    ball.gameObject().SetActive(true);
    for (Rigidbody* body : {&box, &ball}) {
        SCOPED_TRACE(body->gameObject().name);
        // Read before the next step, while gravity has had no time to act, so exact equality
        // holds.
        EXPECT_EQ(body->velocity(), Vector3::zero());
        EXPECT_EQ(body->angularVelocity(), Vector3::zero());
    }
    steps(1);
    EXPECT_NEAR(box.transform().position().x, -10, 1e-3f);
    EXPECT_NEAR(ball.transform().position().x, 20, 1e-3f);
    steps(150);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f) << "resting on its own half height";
    EXPECT_NEAR(ball.transform().position().y, 2, 0.05f) << "resting on its own radius";
    box.AddForce({10, 0, 0}, ForceMode::Impulse);
    ball.AddForce({10, 0, 0}, ForceMode::Impulse);
    steps(1);
    EXPECT_NEAR(box.velocity().x, 10, 1) << "a kilogram";
    // The same impulse of 10 gives 10 / 1 = 10 m/s to the box and 10 / 5 = 2 m/s to the ball, so
    // swapped masses would fail both checks.
    EXPECT_NEAR(ball.velocity().x, 2, 0.3f) << "five kilograms";
}

TEST_F(SwitchedOffBodyTest, AMoveAskedBeforeSwitchingOffIsNotCarriedOver) {
    Rigidbody& body = boxBody("kinematic", {0, 5, 0});
    body.isKinematic = true;
    steps(1);
    body.MovePosition({8, 5, 0});
    // No step runs between the request and the switch-off, so the move is still pending here. If
    // it survived, the body would head for x = 8 instead of staying at -4.
    body.gameObject().SetActive(false);
    body.transform().setPosition({-4, 5, 0});
    body.gameObject().SetActive(true);
    steps(2);
    EXPECT_NEAR(Vector3::Distance(body.transform().position(), {-4, 5, 0}), 0, 1e-3f);
}

}  // namespace
