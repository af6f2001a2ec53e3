/*
 * Walks agents over navigation meshes made from boxes or from triangles given in code, and checks
 * the path, the stopping, the resuming and the failures. The fixture lays out ground, an obstacle
 * and a surface before it adds the agent; a test then sets a destination and runs the world
 * forward, since the agent moves only as frames pass. The surface tests at the end build their own
 * worlds, one without ground and one from two triangles.
 */
#include <gtest/gtest.h>

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWalkable.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A 20 x 20 ground with a 4 x 2 x 4 block in its middle, between the agent and its goal.
class NavMeshAgentTest : public ::testing::Test {
protected:
    TestWorld world;
    NavMeshAgent* agent = nullptr;
    const Vector3 goal{0, 0, 7};

    void SetUp() override {
        auto& ground = world.make<NavMeshWalkable>("ground");
        ground.size = {20, 0.2f, 20};
        // Half the thickness below zero, so that the top of the ground lies at height 0.
        ground.center = {0, -0.1f, 0};
        auto& block = world.make<NavMeshWalkable>("block");
        block.size = {4, 2, 4};
        // Stands on the ground and covers -2 to 2 in x and z, right across the straight line from
        // the agent to the goal.
        block.center = {0, 1, 0};
        block.walkable = false;
        world.make<NavMeshSurface>("surface");
        GameObject& unit = world.object("unit");
        unit.transform().setPosition({0, 0, -7});
        agent = &world.add<NavMeshAgent>(unit);
        agent->speed = 4;
        agent->stoppingDistance = 0.5f;
    }

    // Measured flat, because the mesh may lie a little above or below the ground.
    float distanceToGoal() const {
        const Vector3 at = agent->transform().position();
        return Vector3::Distance({at.x, 0, at.z}, {goal.x, 0, goal.z});
    }
};

TEST_F(NavMeshAgentTest, WalksAroundTheObstacleAndStopsWithinStoppingDistance) {
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->hasPath());
    float closestToBlock = Mathf::Infinity;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        world.frame();
        const Vector3 at = agent->transform().position();
        // The larger of |x| and |z| is under 2 exactly when the point is within the block's square
        // outline: (2.5, 1) gives 2.5, outside. The smallest value over the walk tells whether the
        // agent ever cut through.
        closestToBlock = std::min(closestToBlock, std::max(std::abs(at.x), std::abs(at.z)));
    }
    EXPECT_LE(distanceToGoal(), agent->stoppingDistance + 0.05f);
    EXPECT_GT(distanceToGoal(), agent->stoppingDistance - 0.2f);  // stopped short, not on top
    EXPECT_GE(closestToBlock, 2.0f);                              // never inside the block
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance + 1e-3f);
}

TEST_F(NavMeshAgentTest, RemainingDistanceShrinksAsItWalks) {
    ASSERT_TRUE(agent->SetDestination(goal));
    float last = agent->remainingDistance();
    EXPECT_GT(last, 14);  // longer than the straight line through the block
    // Five half seconds at speed 4 cover at most 10 of the more than 14 to go, so the agent is
    // still on its way when its speed is checked after the loop.
    for (int step = 0; step < 5; ++step) {
        world.advance(0.5f);
        const float now = agent->remainingDistance();
        EXPECT_LT(now, last);
        last = now;
    }
    EXPECT_GT(agent->velocity().magnitude(), 3.5f);
    EXPECT_LE(agent->velocity().magnitude(), 4.01f);
}

TEST_F(NavMeshAgentTest, StoppedAgentsHoldStillAndResume) {
    ASSERT_TRUE(agent->SetDestination(goal));
    world.advance(1);
    // Stopping keeps the path, so clearing the flag is enough to go on; no new destination is set.
    agent->setIsStopped(true);
    const Vector3 held = agent->transform().position();
    world.advance(1);
    EXPECT_EQ(agent->transform().position(), held);
    EXPECT_EQ(agent->velocity(), Vector3::zero());
    EXPECT_TRUE(agent->hasPath());
    agent->setIsStopped(false);
    world.advance(1);
    EXPECT_GT(Vector3::Distance(agent->transform().position(), held), 1);
}

TEST_F(NavMeshAgentTest, DestinationsOffTheMeshAndWarps) {
    EXPECT_FALSE(agent->SetDestination({100, 0, 100}));
    EXPECT_FALSE(agent->hasPath());
    // Without a path the distance is infinite, so a test for "close enough" can't take it for an
    // arrival.
    EXPECT_EQ(agent->remainingDistance(), Mathf::Infinity);
    // The point is 1 above the ground; the agent is set down on the mesh below it, not left in the
    // air.
    EXPECT_TRUE(agent->Warp({5, 1, 5}));
    EXPECT_NEAR(agent->transform().position().y, 0, 0.2f);
    // The ground ends at z 10, so there is no mesh near this point to be put on.
    EXPECT_FALSE(agent->Warp({0, 0, 50}));
}

TEST(NavMeshSurfaceTest, WithoutWalkableGroundThereIsNoMeshAndAgentsStay) {
    TestWorld world;
    world.make<NavMeshSurface>("surface");
    NavMeshAgent& agent = world.make<NavMeshAgent>("unit");
    EXPECT_FALSE(agent.SetDestination({3, 0, 3}));
    world.frames(10);
    // Still where it was made: with no mesh under it the agent must neither move nor fall.
    EXPECT_EQ(agent.transform().position(), Vector3::zero());
    EXPECT_GE(world.log().count(LogLevel::Warning, "no geometry"), 1);
}

TEST(NavMeshSurfaceTest, TrianglesGivenInCodeMakeGround) {
    TestWorld world;
    auto& surface = world.make<NavMeshSurface>("surface");
    // One 10 x 10 square, clockwise seen from above.
    surface.addGeometry({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3}, true);
    // The triangles have to be handed over before the build, and the agent is made once the mesh
    // exists.
    ASSERT_TRUE(surface.BuildNavMesh());
    NavMeshAgent& agent = world.make<NavMeshAgent>("unit");
    ASSERT_TRUE(agent.SetDestination({3, 0, 3}));
    world.advance(5);
    const Vector3 at = agent.transform().position();
    EXPECT_LT(Vector3::Distance({at.x, 0, at.z}, {3, 0, 3}), 0.05f);
    EXPECT_NEAR(at.y, 0, 0.2f);  // the mesh lies within a cell height or so of the ground
}

}  // namespace
