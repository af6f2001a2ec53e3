/*
 * Checks raycasts and sphere overlaps against boxes whose faces lie at known places, so that each
 * expected distance, point and normal can be worked out by hand. Most tests query right after
 * creating the colliders, without a step, so the queries must see new colliders at once. The later
 * tests cover very large, turned and moved boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

using namespace engine;

namespace {

class QueryTest : public PhysicsFixture {};

TEST_F(QueryTest, RaycastReportsTheNearestHitWithPointNormalAndBody) {
    // The far box is made first, so a query that returned the first collider created would fail.
    staticBox("far", {0, 0, 10}, {1, 1, 1});
    Rigidbody& near = boxBody("near", {0, 0, 5});
    near.useGravity = false;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world.scene(), Vector3::zero(), Vector3::forward(), hit));
    // The near box is centred at 5 with half a metre to each face, so the ray meets it at 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
    EXPECT_NEAR(hit.point.z, 4.5f, 0.01f);
    // The normal points out of the face, back against the ray.
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_EQ(hit.rigidbody, &near);
    EXPECT_EQ(Physics::RaycastAll(world.scene(), Vector3::zero(), Vector3::forward()).size(), 2u);
    // A limit of 4 ends the ray half a metre short of the nearer box.
    EXPECT_FALSE(Physics::Raycast(world.scene(), Vector3::zero(), Vector3::forward(), 4));
}

TEST_F(QueryTest, RayStartingInsideABoxDoesNotReportIt) {
    // The ray starts at the centre of this box and leaves through its front face, which must not
    // count as a hit.
    BoxCollider& around = staticBox("around", {0, 0, 0}, {2, 2, 2});
    BoxCollider& ahead = staticBox("ahead", {0, 0, 6}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world.scene(), Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, &ahead);
    EXPECT_NE(hit.collider, &around);
}

TEST_F(QueryTest, LayerMasksAndTriggerChoiceFilterHits) {
    BoxCollider& volume = staticBox("volume", {0, 0, 3}, {1, 1, 1});
    // With the default arguments a trigger is hit like any other collider, so the first ray stops
    // at the volume.
    volume.isTrigger = true;
    BoxCollider& wall = staticBox("wall", {0, 0, 6}, {1, 1, 1});
    wall.gameObject().layer = 8;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world.scene(), Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, &volume);
    ASSERT_TRUE(Physics::Raycast(world.scene(), Vector3::zero(), Vector3::forward(), hit,
                                 Physics::kInfinity, Physics::kAllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, &wall);
    // The mask has every bit but the eighth, which leaves out the wall's layer. With triggers
    // ignored as well, nothing remains to hit.
    EXPECT_FALSE(Physics::Raycast(world.scene(), Vector3::zero(), Vector3::forward(), hit,
                                  Physics::kInfinity, ~(1 << 8), QueryTriggerInteraction::Ignore));
}

TEST_F(QueryTest, OverlapSphereFindsExactlyTheCollidersWithinTheRadius) {
    BoxCollider& inside = staticBox("inside", {2, 0, 0}, {1, 1, 1});         // near face at 1.5
    BoxCollider& touching = staticBox("touching", {0, 0, 3.4f}, {1, 1, 1});  // near face at 2.9
    staticBox("outside", {0, 0, -3.6f}, {1, 1, 1});                          // near face at 3.1
    BoxCollider& trigger = staticBox("trigger", {0, 2, 0}, {1, 1, 1});
    // The trigger's near face is 1.5 from the centre, and the default query includes it.
    trigger.isTrigger = true;
    Rigidbody& body = boxBody("body", {-2, 0, 0});
    body.useGravity = false;
    std::vector<Collider*> found = Physics::OverlapSphere(world.scene(), Vector3::zero(), 3);
    // The body counts through its collider, since the result lists colliders and not bodies.
    std::vector<Collider*> expected = {&inside, &touching, &trigger,
                                       body.GetComponent<BoxCollider>()};
    // Both lists are sorted by address, so the order of the results doesn't matter, but a missing,
    // extra or repeated collider still fails.
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);

    // Into a list kept by the caller: what it held before goes.
    std::vector<Collider*> kept = {&trigger, &trigger};
    // The small sphere lies wholly inside the box and reaches none of its faces, yet it overlaps
    // it. The call returns the number found and fills the list.
    EXPECT_EQ(Physics::OverlapSphere(world.scene(), {2, 0, 0}, 0.2f, kept), 1);
    EXPECT_EQ(kept, std::vector<Collider*>{&inside});
}

// The city's ground is one 2 km box, 1 m thick, its top at y = 0.
TEST_F(QueryTest, RaysDownOntoAVeryLargeBoxHitItsTopExactly) {
    staticBox("ground", {0, -0.5f, 0}, {2000, 1, 2000});
    const float heights[] = {0.05f, 0.3f, 0.5f, 2};
    // The last place is one metre from two of the rims, where coordinates are largest.
    const Vector3 places[] = {{0, 0, 0},      {3.7f, 0, -12.2f}, {250, 0, 480},
                              {-900, 0, 900}, {900, 0, -900},    {999, 0, 999}};
    for (Vector3 place : places) {
        for (float height : heights) {
            // As the top is at 0, the height of the origin is also the expected distance.
            const Vector3 origin = place + Vector3::up() * height;
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(world.scene(), origin, Vector3::down(), hit, 5))
                << place.x << " " << place.z << " from " << height;
            EXPECT_NEAR(hit.point.y, 0, 1e-3f) << place.x << " " << place.z << " from " << height;
            EXPECT_NEAR(hit.distance, height, 1e-3f);
            EXPECT_NEAR(hit.point.x, place.x, 1e-3f);
            EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
        }
    }
}

TEST_F(QueryTest, RaysAlongAndAcrossALargeTurnedBoxHitItsFacesExactly) {
    BoxCollider& slab = staticBox("slab", {100, 2, 50}, {800, 4, 600});
    slab.transform().setRotation(Quaternion::Euler(0, 30, 0));
    // Directions and normals need the turn alone, while points go through TransformPoint, which
    // adds the slab's position too.
    const Quaternion turn = slab.transform().rotation();
    struct Case {
        Vector3 from;       // in the slab's frame
        Vector3 direction;  // in the slab's frame
        float distance;
        Vector3 normal;  // in the slab's frame
    };
    // The half sizes are 400, 2 and 300, so each distance is the start's gap to its face: 5 - 2 =
    // 3 onto the top, 405 - 400 = 5 at the side, 310.3 - 300 = 10.3 at the end and 3 - 2 = 1 from
    // below.
    const Case cases[] = {
        {{-390, 5, 290}, {0, -1, 0}, 3, {0, 1, 0}},            // onto the top near a corner
        {{-405, 1, 0}, {1, 0, 0}, 5, {-1, 0, 0}},              // into the left side
        {{120, -0.5f, 310.3f}, {0, 0, -1}, 10.3f, {0, 0, 1}},  // into the far end
        {{0, -3, 0}, {0, 1, 0}, 1, {0, -1, 0}},                // up into the bottom
    };
    for (const Case& c : cases) {
        const Vector3 origin = slab.transform().TransformPoint(c.from);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(world.scene(), origin, turn * c.direction, hit, 50))
            << c.from.x << " " << c.from.y << " " << c.from.z;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.from.x << " " << c.from.z;
        EXPECT_LT(Vector3::Distance(hit.normal, turn * c.normal), 1e-4f);
        EXPECT_EQ(hit.collider, &slab);
    }
    // Just past an edge the ray misses.
    EXPECT_FALSE(Physics::Raycast(world.scene(), slab.transform().TransformPoint({-400.01f, 5, 0}),
                                  turn * Vector3::down(), 50));
}

TEST_F(QueryTest, StaticCollidersMovedThroughTheirParentsAreFoundWhereTheyAreNow) {
    GameObject& first = place("first", {0, 0, 0});
    GameObject& second = place("second", {-20, 0, 0});
    BoxCollider& box = world.make<BoxCollider>("box", &first);
    box.transform().setLocalPosition({0, 0, 5});
    // Lets physics take in the box at its first place, so that the moves below have something
    // outdated to replace.
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world.scene(), Vector3::zero(), Vector3::forward(), hit));

    first.transform().setPosition({10, 0, 0});  // seen at once, before the next step
    // The old place must be empty as well: the box is now at x = 10, well away from this ray.
    EXPECT_FALSE(Physics::Raycast(world.scene(), Vector3::zero(), Vector3::forward()));
    ASSERT_TRUE(Physics::Raycast(world.scene(), {10, 0, 0}, Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    // With the local place kept at z = 5, the box lands at x = -20 in the world. Here too only the
    // parent changes; the box's own position is not set.
    box.transform().SetParent(&second.transform(), false);  // keeps its local place
    steps(1);
    EXPECT_FALSE(Physics::Raycast(world.scene(), {10, 0, 0}, Vector3::forward()));
    EXPECT_TRUE(Physics::Raycast(world.scene(), {-20, 0, 0}, Vector3::forward()));
}

}  // namespace
