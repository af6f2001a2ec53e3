/*
 * Flies tagged bodies into a trigger volume and checks how the checkpoint chain advances. The
 * fixture lists an active checkpoint followed by an inactive one; flyer() brings a body in, and
 * the tests then read the active state of both.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/Checkpoints.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

class CheckpointsTest : public ::testing::Test {
protected:
    CheckpointsTest() {
        current.AddComponent<engine::BoxCollider>()->isTrigger = true;
        current.transform().setPosition(Vector3(0, 0, 10));
        checkpoints.checkPoints = {&current, &following};
        following.SetActive(false);
    }

    // A body that flies into the current checkpoint's volume.
    GameObject& flyer(const std::string& tag) {
        GameObject& made = world.object(tag);
        made.tag = tag;
        auto* body = made.AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        made.AddComponent<engine::BoxCollider>();
        world.frames(2);
        made.transform().setPosition(Vector3(0, 0, 10));
        return made;
    }

    TestWorld world;
    GameObject& current = world.object("Checkpoint0");
    GameObject& following = world.object("Checkpoint1");
    Checkpoints& checkpoints = world.add<Checkpoints>(current);
};

// The two switches do not happen together: one frame after entry both checkpoints are active, and
// the old one is gone within the next 0.05 s.
TEST_F(CheckpointsTest, HelicopterBringsUpTheNextBeforeRetiringThisOne) {
    flyer("Helicopter");
    world.frame();
    EXPECT_TRUE(following.activeSelf());
    EXPECT_TRUE(current.activeSelf());
    world.advance(0.05f);
    EXPECT_TRUE(following.activeSelf());
    EXPECT_FALSE(current.activeSelf());
}

TEST_F(CheckpointsTest, OtherTagsPassThroughWithoutEffect) {
    // The lower-case "helicopter" shows that the tag comparison is case-sensitive.
    for (const char* tag : {"Player", "man", "helicopter"}) flyer(tag);
    world.advance(0.5f);
    EXPECT_TRUE(current.activeSelf());
    EXPECT_FALSE(following.activeSelf());
}

}  // namespace
