/*
 * Shared base for the physics tests: it owns a world, puts boxes and bodies into it and moves time
 * on. Tests place their objects first, then call steps() and read the results through the
 * references the helpers returned.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

// A scene with helpers to place bodies and static boxes, stepped one fixed step per frame.
class PhysicsFixture : public ::testing::Test {
protected:
    // Seconds per step, so steps(50) is one second.
    static constexpr float kStep = 0.02f;

    testing_support::TestWorld world;

    engine::GameObject& place(std::string name, engine::Vector3 position) {
        engine::GameObject& object = world.object(std::move(name));
        object.transform().setPosition(position);
        return object;
    }
    // The position is the box's centre. The body is dynamic and falls unless the test turns
    // gravity off.
    engine::Rigidbody& boxBody(std::string name, engine::Vector3 position, float mass = 1,
                               engine::Vector3 size = engine::Vector3::one()) {
        engine::GameObject& object = place(std::move(name), position);
        world.add<engine::BoxCollider>(object).size = size;
        auto& body = world.add<engine::Rigidbody>(object);
        body.mass = mass;
        return body;
    }
    // Static because it gets no Rigidbody. Its top is at position.y + size.y / 2, which makes it 0
    // for the floor below.
    engine::BoxCollider& staticBox(std::string name, engine::Vector3 position,
                                   engine::Vector3 size) {
        auto& box = world.add<engine::BoxCollider>(place(std::move(name), position));
        box.size = size;
        return box;
    }
    engine::BoxCollider& floor() { return staticBox("floor", {0, -0.5f, 0}, {200, 1, 200}); }
    void steps(int count) {
        for (int i = 0; i < count; ++i) world.frame(kStep);
    }
};
