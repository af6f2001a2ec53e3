#include "ShippedCity.h"

// The fixture itself: the shipped scene starts a level, plays its intro and boards the car the
// way a player does.
TEST_F(ShippedCity, LevelZeroIntroHandsOverToFootAndTheCarCanBeBoarded) {
    startLevel(0);
    EXPECT_FALSE(character().activeInHierarchy()) << "the intro shot plays first";
    playIntro();
    EXPECT_NE(screenCamera(), nullptr) << "something draws the screen on foot";
    engine::GameObject& car = find("Players/Car2");
    board(car);
    EXPECT_EQ(manager().playercar, 2);
}
