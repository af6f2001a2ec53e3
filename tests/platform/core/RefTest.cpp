/*
 * These tests check that a Ref tells a living object from a destroyed one. They take references,
 * ask the scene to destroy something, run frames or advance time, and then test whether the
 * references still resolve.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class Marker : public Behaviour {};

class RefTest : public ::testing::Test {
protected:
    TestWorld world;
};

// Destroying the parent also ends its child and the child's component. All references, including
// the one converted to the base type, hold until the frame has run.
TEST_F(RefTest, RefToAnObjectReadsNullAfterTheFrameItIsDestroyedIn) {
    GameObject& parent = world.object("parent");
    GameObject& child = world.object("child", &parent);
    Marker& marker = world.add<Marker>(child);
    const Ref<GameObject> parentRef = &parent;
    const Ref<GameObject> childRef = &child;
    const Ref<Marker> markerRef = &marker;
    const Ref<Component> baseRef = markerRef;
    EXPECT_EQ(markerRef, &marker);
    EXPECT_EQ(baseRef.get(), &marker);

    world.scene().Destroy(parent);
    EXPECT_TRUE(parentRef && childRef && markerRef);
    world.frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(markerRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(markerRef, nullptr);
}

// With time scale 0, two seconds pass without using up the delay. After that 0.9 s is still short
// of 1 s, and 0.15 s more makes 1.05 s.
TEST_F(RefTest, DelayedDestroyWaitsForScaledTime) {
    GameObject& object = world.object("slow");
    const Ref<GameObject> ref = &object;
    world.scene().Destroy(object, 1.0f);
    world.engine().setTimeScale(0);
    world.advance(2.0f);
    EXPECT_TRUE(ref);
    world.engine().setTimeScale(1);
    world.advance(0.9f);
    EXPECT_TRUE(ref);
    world.advance(0.15f);
    EXPECT_FALSE(ref);
}

TEST_F(RefTest, DestroyingAComponentLeavesItsObject) {
    Marker& marker = world.make<Marker>("holder");
    const Ref<Marker> markerRef = &marker;
    const Ref<GameObject> objectRef = &marker.gameObject();
    world.scene().Destroy(marker, 0.5f);
    world.advance(0.6f);
    EXPECT_FALSE(markerRef);
    ASSERT_TRUE(objectRef);
    EXPECT_EQ(objectRef->GetComponent<Marker>(), nullptr);
}

// The request is refused with one warning, and the object keeps its transform.
TEST_F(RefTest, TransformCannotBeDestroyedAlone) {
    GameObject& object = world.object("kept");
    world.scene().Destroy(object.transform());
    world.frame();
    EXPECT_EQ(world.log().count(LogLevel::Warning, "transform"), 1);
    EXPECT_EQ(&object.transform().gameObject(), &object);
}

TEST_F(RefTest, RefNeverResolvesToTheObjectThatReusesItsSlot) {
    GameObject& first = world.object("first");
    const Ref<GameObject> ref = &first;
    world.scene().Destroy(first);
    world.frame();
    GameObject& second = world.object("second");
    // The checks below prove something only if the second object really took the first one's
    // index, so the test stops here when it did not.
    ASSERT_EQ(second.handle().index, ref.handle().index) << "the freed slot was not reused";
    EXPECT_FALSE(ref);
    EXPECT_NE(ref.get(), &second);
}

}  // namespace
