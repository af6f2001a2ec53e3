#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/ConfigurableJoint.h"

using namespace engine;

namespace {

enum class Setter { TransformEachStep, TransformEachFrame, MoveRotationEachStep, RollEachStep };

// Puts its object back to one heading, or, the way the bicycle's controller rides its frame,
// levels its roll every step and keeps the pitch and heading the physics gave it while pushing
// it forward.
class HeadingHolder : public Component {
public:
    Setter setter = Setter::TransformEachStep;
    Quaternion heading = Quaternion::identity();
    float push = 0;  // N, forward

    void FixedUpdate() override {
        Rigidbody& body = *GetComponent<Rigidbody>();
        const Vector3 angles = transform().eulerAngles();
        if (setter == Setter::TransformEachStep) transform().setRotation(heading);
        if (setter == Setter::MoveRotationEachStep) body.MoveRotation(heading);
        if (setter == Setter::RollEachStep)
            transform().setRotation(Quaternion::Euler(angles.x, angles.y, 0));
        body.AddForce(transform().forward() * push);
    }
    void Update() override {
        if (setter == Setter::TransformEachFrame) transform().setRotation(heading);
    }
};

class RotationSetTest : public PhysicsFixture {
protected:
    // A 20 kg frame whose box sits above its origin, on two 4 kg wheels that are its children
    // and locked to it, as the city's bicycles are; its centre of mass is then moved down onto
    // the axles, as the bicycle's set-up does.
    Rigidbody& twoWheeler(Quaternion heading) {
        GameObject& object = place("frame", {0, 0.35f, 0});
        object.transform().setRotation(heading);
        auto& box = world.add<BoxCollider>(object);
        box.size = {0.2f, 0.3f, 0.8f};
        box.center = {0, 0.45f, 0};
        Rigidbody& frame = world.add<Rigidbody>(object);
        frame.mass = 20;
        for (float along : {0.55f, -0.55f}) {
            auto& tyre = world.make<SphereCollider>("wheel", &object);
            tyre.radius = 0.35f;
            tyre.transform().setLocalPosition({0, 0, along});
            world.add<Rigidbody>(tyre.gameObject()).mass = 4;
            auto& joint = world.add<ConfigurableJoint>(tyre.gameObject());
            joint.connectedBody = &frame;
            joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJointMotion::Locked;
            if (along < 0)
                joint.angularYMotion = joint.angularZMotion = ConfigurableJointMotion::Locked;
        }
        steps(1);
        frame.setCenterOfMass(Vector3::zero());
        return frame;
    }
};

TEST_F(RotationSetTest, BodyHeldAtAHeadingEndsThereWithoutSpin) {
    struct Case {
        Setter setter;
        float push;
    };
    const Case cases[] = {
        {Setter::TransformEachStep, 0},    {Setter::TransformEachFrame, 0},
        {Setter::MoveRotationEachStep, 0}, {Setter::TransformEachStep, 40},
        {Setter::RollEachStep, 0},         {Setter::RollEachStep, 40},
    };
    for (const Case& c : cases) {
        floor();
        const Quaternion heading = Quaternion::Euler(0, 30, 0);
        Rigidbody& frame = twoWheeler(heading);
        auto& holder = world.add<HeadingHolder>(frame.gameObject());
        holder.setter = c.setter;
        holder.heading = heading;
        holder.push = c.push;
        world.advance(10);
        const int which = static_cast<int>(c.setter);
        EXPECT_LT(Quaternion::Angle(frame.transform().rotation(), heading), 0.5f)
            << which << " " << c.push << ": " << frame.transform().eulerAngles().y;
        EXPECT_LT(frame.angularVelocity().magnitude(), 0.02f) << which << " " << c.push;
        EXPECT_NEAR(frame.transform().position().y, 0.35f, 0.01f) << which << " on its wheels";
        world.scene().Destroy(frame.gameObject());
        world.scene().Destroy(*world.scene().Find("floor"));
        steps(1);
    }
}

TEST_F(RotationSetTest, TeleportedSpinningBodyKeepsItsSpin) {
    Rigidbody& body = boxBody("box", {0, 0, 0});
    body.useGravity = false;
    body.angularDrag = 0;
    body.setAngularVelocity({0, 2, 0});
    steps(1);
    body.transform().setRotation(Quaternion::Euler(0, 90, 0));
    steps(1);
    EXPECT_NEAR(body.angularVelocity().y, 2, 1e-4f);
    EXPECT_NEAR(body.transform().eulerAngles().y, 90 + 2 * kStep * 57.2957795f, 1e-2f);
}

// A kinematic body turned by MoveRotation turns at the rate of the moves, and what it pushes
// feels that; a kinematic body turned through its transform is placed, with no spin.
TEST_F(RotationSetTest, MoveRotationSpinsAKinematicBodyAndSettingItsTransformDoesNot) {
    Rigidbody& swept = boxBody("swept", {0, 0, 0});
    Rigidbody& placed = boxBody("placed", {5, 0, 0});
    for (Rigidbody* body : {&swept, &placed}) body->isKinematic = true;
    steps(1);
    for (int i = 1; i <= 10; ++i) {
        swept.MoveRotation(Quaternion::Euler(0, i * 1.0f, 0));
        placed.transform().setRotation(Quaternion::Euler(0, i * 1.0f, 0));
        steps(1);
    }
    const float rate = 1.0f / 57.2957795f / kStep;  // one degree a step
    EXPECT_NEAR(swept.angularVelocity().y, rate, 1e-3f);
    EXPECT_NEAR(swept.transform().eulerAngles().y, 10, 1e-3f);
    EXPECT_EQ(placed.angularVelocity(), Vector3::zero());
    EXPECT_NEAR(placed.transform().eulerAngles().y, 10, 1e-3f);
}

}  // namespace
