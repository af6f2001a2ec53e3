#include <cmath>

#include "ShippedCity.h"
#include "packages/minimap/MinimapRenderer.h"
#include "packages/minimap/MinimapRoute.h"
#include "packages/traffic/RoadNetwork.h"
#include "packages/waypoints/WaypointSystem.h"

using engine::Vector3;

namespace {

// How far a point lies from the nearest centre line of the city's roads.
float offRoad(packages::RoadNetwork& roads, Vector3 point) {
    Vector3 onRoad;
    int from = 0, to = 0;
    roads.nearestLink(point, onRoad, from, to);
    return Vector3::Distance(onRoad, {point.x, 0, point.z});
}

float flatDistance(Vector3 a, Vector3 b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

class MinimapTest : public ShippedCity {
protected:
    packages::MinimapRenderer& minimap() {
        auto* renderer =
            find("Interface/Minimap/MinimapView").GetComponent<packages::MinimapRenderer>();
        EXPECT_TRUE(renderer);
        return *renderer;
    }
    packages::MinimapRoute& route() { return *minimap().route; }

    // What the player sees on the minimap now; fails the test with no map shown.
    packages::MinimapView view() {
        packages::MinimapView shown;
        EXPECT_TRUE(find("Interface/Minimap").activeInHierarchy()) << "the minimap is hidden";
        EXPECT_TRUE(minimap().view(shown)) << "the minimap shows no camera";
        return shown;
    }
};

TEST_F(MinimapTest, OnFootTheMarkerFollowsTheCharacterAndTheRouteLeadsToTheDestination) {
    startLevel(0);
    playIntro();
    world.frame();
    const packages::MinimapView start = view();
    EXPECT_TRUE(start.marker);
    EXPECT_LT(flatDistance(start.centre, character().transform().position()), 0.01f);

    // The character walks a few seconds; the map and its heading go along.
    hold("Vertical", 1);
    world.advance(3);
    hold("Vertical", 0);
    world.frame();
    const packages::MinimapView walked = view();
    const Vector3 here = character().transform().position();
    EXPECT_GT(flatDistance(here, start.centre), 2) << "the character did not walk";
    EXPECT_LT(flatDistance(walked.centre, here), 0.01f);
    const Vector3 facing = character().transform().forward();
    EXPECT_NEAR(walked.heading, std::atan2(facing.x, facing.z) * 57.29578f, 0.5f);

    // The route: from the character, along the roads, to level 0's destination.
    const auto& line = route().points();
    ASSERT_GE(line.size(), 4u);
    EXPECT_LT(flatDistance(line.front(), here), minimap().route->replanDistance);
    EXPECT_EQ(line.back(), manager().destinationpoint[0]->transform().position());
    packages::RoadNetwork& roads = *minimap().roads;
    for (std::size_t i = 1; i + 1 < line.size(); ++i)
        EXPECT_LT(offRoad(roads, line[i]), 0.01f) << "route point " << i << " off the roads";
}

TEST_F(MinimapTest, InACarTheMarkerFollowsTheCar) {
    startLevel(0);
    playIntro();
    engine::GameObject& car = find("Players/Car2");
    board(car);
    world.frame();
    EXPECT_LT(flatDistance(view().centre, car.transform().position()), 0.01f);
    // Wherever the car goes (here: down the road), the map goes with it.
    car.transform().setPosition(car.transform().position() + Vector3(0, 0, 25));
    world.advance(0.5f);
    const packages::MinimapView driving = view();
    EXPECT_TRUE(driving.marker);
    EXPECT_LT(flatDistance(driving.centre, car.transform().position()), 0.01f);
    EXPECT_LT(flatDistance(route().points().front(), car.transform().position()),
              route().replanDistance)
        << "the route starts at the car";
}

TEST_F(MinimapTest, WaypointMarkerSitsOnTheGoalAsTheScreenShowsIt) {
    startLevel(0);
    playIntro();
    auto* hud = manager().hudnavigation->GetComponent<packages::WaypointSystem>();
    ASSERT_TRUE(hud);
    const engine::Vector2 screenSize = world.input().screenSize();
    const Vector3 goal = manager().destinationpoint[0]->transform().position();
    constexpr float kMargin = 40;

    // The character walks up to the goal, the goal ahead of the camera; then past it.
    const auto standAt = [&](float metresShortOfGoal) {
        const engine::Camera* camera = screenCamera();
        EXPECT_TRUE(camera);
        const Vector3 look = camera->transform().forward();
        const Vector3 ahead = Vector3(look.x, 0, look.z).normalized();
        character().transform().setPosition(goal - ahead * metresShortOfGoal);
        world.advance(1.5f);
    };
    standAt(25);
    engine::Camera* screen = screenCamera();
    ASSERT_TRUE(screen);
    packages::WaypointMarker marker;
    ASSERT_TRUE(hud->goalMarker(screenSize, kMargin, marker));
    const Vector3 seen = screen->WorldToScreenPoint(goal, screenSize);
    EXPECT_TRUE(marker.onScreen);
    EXPECT_NEAR(marker.screen.x, seen.x, 1);
    EXPECT_NEAR(marker.screen.y, seen.y, 1);

    // With the goal behind, the marker waits at the screen's edge.
    standAt(-25);
    ASSERT_TRUE(hud->goalMarker(screenSize, kMargin, marker));
    EXPECT_FALSE(marker.onScreen);
    const bool onAnEdge = std::abs(marker.screen.x - kMargin) < 1 ||
                          std::abs(marker.screen.x - (screenSize.x - kMargin)) < 1 ||
                          std::abs(marker.screen.y - kMargin) < 1 ||
                          std::abs(marker.screen.y - (screenSize.y - kMargin)) < 1;
    EXPECT_TRUE(onAnEdge) << marker.screen.x << ", " << marker.screen.y;
}

}  // namespace
