/*
 * Checks a component that empties itself by moving its direct children to the top level of the
 * scene. Each test puts objects under it, runs a frame, then looks at their parents and world
 * positions. Grandchildren must stay with their own parent, and children added later must move
 * too.
 */
#include <gtest/gtest.h>

#include "presentation/Spliter.h"
#include "support/TestWorld.h"

using engine::Quaternion;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

TEST(SpliterTest, ChildrenMoveToTheTopLevelKeepingTheirWorldPlacement) {
    TestWorld world;
    auto& spliter = world.make<Spliter>("---- Props ----");
    spliter.transform().setPosition(Vector3(10, 0, 0));
    // The quarter turn and the offset make local and world positions differ, so a move that kept
    // the local values would be caught.
    spliter.transform().setRotation(Quaternion::Euler(0, 90, 0));
    engine::GameObject& lamp = world.object("Lamp", &spliter.gameObject());
    // Turned 90 degrees about y, (0, 0, 2) becomes (2, 0, 0), and with the parent at x = 10 the
    // lamp stands at (12, 0, 0).
    lamp.transform().setLocalPosition(Vector3(0, 0, 2));
    engine::GameObject& bench = world.object("Bench", &spliter.gameObject());
    engine::GameObject& bulb = world.object("Bulb", &lamp);
    // Read before the frame, while the lamp is still a child, to compare with its place
    // afterwards.
    const Vector3 lampPlace = lamp.transform().position();
    world.frame();
    EXPECT_EQ(spliter.transform().childCount(), 0);
    EXPECT_EQ(lamp.transform().parent(), nullptr);
    EXPECT_EQ(bench.transform().parent(), nullptr);
    EXPECT_EQ(bulb.transform().parent(), &lamp.transform()) << "only direct children move";
    EXPECT_NEAR(Vector3::Distance(lamp.transform().position(), lampPlace), 0, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(lampPlace, Vector3(12, 0, 0)), 0, 1e-4f);
    EXPECT_EQ(world.scene().Find("Lamp"), &lamp) << "found at the top level";
}

TEST(SpliterTest, InactiveChildrenAndOnesPutUnderItLaterMoveToo) {
    TestWorld world;
    auto& spliter = world.make<Spliter>("---- Vehicles ----");
    engine::GameObject& parked = world.object("ParkedCar", &spliter.gameObject());
    parked.SetActive(false);
    world.frame();
    EXPECT_EQ(parked.transform().parent(), nullptr) << "an inactive child moves as well";
    engine::GameObject& spawned = world.object("Spawned", &spliter.gameObject());
    spawned.transform().setPosition(Vector3(3, 1, 4));
    world.frame();
    EXPECT_EQ(spawned.transform().parent(), nullptr)
        << "a child put under it in play moves next frame";
    EXPECT_NEAR(Vector3::Distance(spawned.transform().position(), Vector3(3, 1, 4)), 0, 1e-4f);
}

}  // namespace
