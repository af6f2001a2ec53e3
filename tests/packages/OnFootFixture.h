#pragma once

#include <gtest/gtest.h>

#include <string>

#include "packages/character/CharacterCamera.h"
#include "packages/character/ThirdPersonCharacter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

// A floor for characters on foot, each set up as the gameplay scene has them: a
// ThirdPersonCharacter on a kinematic body without gravity, with a capsule.
class OnFootFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;  // one fixed step per frame

    OnFootFixture() {
        engine::GameObject& floor = world.object("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        world.add<engine::BoxCollider>(floor).size = {200, 1, 200};
    }

    packages::ThirdPersonCharacter& character(std::string name, engine::Vector3 position) {
        engine::GameObject& object = world.object(std::move(name));
        object.transform().setPosition(position);
        auto& body = world.add<engine::Rigidbody>(object);
        body.mass = 80;
        body.isKinematic = true;
        body.useGravity = false;
        auto& capsule = world.add<engine::CapsuleCollider>(object);
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        return world.add<packages::ThirdPersonCharacter>(object);
    }

    // The player's camera, following the character from the start.
    packages::CharacterCamera& cameraFollowing(packages::ThirdPersonCharacter& player) {
        auto& camera = world.make<packages::CharacterCamera>("CharacterCamera");
        camera.target = &player.gameObject();
        return camera;
    }

    engine::Rigidbody& bodyOf(packages::ThirdPersonCharacter& c) {
        return *c.GetComponent<engine::Rigidbody>();
    }

    void steps(int count) { world.frames(count, kStep); }

    testing_support::TestWorld world;
};
