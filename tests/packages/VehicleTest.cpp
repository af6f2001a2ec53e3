/*
 * Checks which car counts as the player's and what follows from that. Enabling a car controller
 * makes it current in the scene's PlayerVehicle system, and disabling the current one clears it.
 * The engine toggle and the dashboard are given no car of their own and follow that choice.
 */
#include <gtest/gtest.h>

#include "packages/vehicle/CarController.h"
#include "packages/vehicle/CarDashboard.h"
#include "packages/vehicle/PlayerVehicle.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// A car standing at the roadside, its controller switched off before the scene goes live.
packages::CarController& parkedCar(TestWorld& world, const char* name) {
    engine::GameObject& object = world.object(name);
    // Inactive while the controller is added and disabled; on an active object the controller
    // would be live for a moment and could become the player's vehicle.
    object.SetActive(false);
    auto& car = world.add<packages::CarController>(object);
    car.setEnabled(false);
    object.SetActive(true);
    return car;
}

TEST(VehicleTest, EnablingACarControllerMakesItThePlayerVehicle) {
    TestWorld world;
    auto& first = parkedCar(world, "Car0");
    auto& second = parkedCar(world, "Car1");
    auto& player = world.scene().system<packages::PlayerVehicle>();
    EXPECT_EQ(player.current.get(), nullptr);
    second.setEnabled(true);
    EXPECT_EQ(player.current.get(), &second);
    first.setEnabled(true);
    EXPECT_EQ(player.current.get(), &first);
    // The second car is still enabled here, yet it does not take the place back.
    first.setEnabled(false);
    EXPECT_EQ(player.current.get(), nullptr) << "a parked car is nobody's vehicle";
}

TEST(VehicleTest, EngineToggleActsOnThePlayerVehicleOnly) {
    TestWorld world;
    auto& parked = parkedCar(world, "Parked");
    auto& driven = parkedCar(world, "Driven");
    auto& player = world.scene().system<packages::PlayerVehicle>();
    player.toggleEngine();  // nobody drives yet: nothing happens
    EXPECT_TRUE(parked.engineRunning);
    driven.setEnabled(true);
    player.toggleEngine();
    EXPECT_FALSE(driven.engineRunning);
    EXPECT_TRUE(parked.engineRunning);
    player.toggleEngine();
    EXPECT_TRUE(driven.engineRunning);
}

TEST(VehicleTest, DashboardShowsThePlayerVehiclesSpeed) {
    TestWorld world;
    auto& dashboard = world.make<packages::CarDashboard>("Dashboard");
    auto& car = parkedCar(world, "Car");
    // Set while the car is parked, so the 0 shown first proves that its speed is ignored until it
    // is the player's.
    car.speed = 72.6f;
    world.frame();
    EXPECT_EQ(dashboard.shownSpeed, 0);
    car.setEnabled(true);
    world.frame();
    // 72.6 is cut to 72, not rounded to 73.
    EXPECT_EQ(dashboard.shownSpeed, 72);
}

}  // namespace
