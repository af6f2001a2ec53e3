/*
 * Checks that a fuel store keeps its amount between zero and capacity, and that its gauge and
 * pickup sound follow.
 */
#include <gtest/gtest.h>

#include <limits>

#include "HelicopterRig.h"
#include "packages/flight/FuelStore.h"

using testing_support::TestWorld;

namespace {

class FuelStoreTest : public ::testing::Test {
protected:
    FuelStoreTest() {
        store.fuelGauge = &world.make<engine::Image>("Gauge");
        store.audioSource = &world.add<engine::AudioSource>(store.gameObject());
        store.fuel = 40;
        // Burning nothing leaves the 40 as it is.
        store.Burn(0);
    }

    TestWorld world;
    // The log is installed before the store and its audio source are created.
    helicopter_testing::SoundLog& sounds = helicopter_testing::installSoundLog(world);
    packages::FuelStore& store = world.make<packages::FuelStore>("Fuel");
};

TEST_F(FuelStoreTest, AddingFillsUpToTheCapacityAndPlaysTheClip) {
    store.AddFuel(30, helicopter_testing::clip("glug"));
    EXPECT_EQ(store.fuel, 70);
    EXPECT_FLOAT_EQ(store.fuelGauge->fillAmount(), 0.7f);
    // 70 + 50 would be 120, but the store stops at 100 and still plays the clip.
    store.AddFuel(50, helicopter_testing::clip("glug"));
    EXPECT_EQ(store.fuel, 100);
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"glug", "glug"}));
}

TEST_F(FuelStoreTest, BurningEmptiesItAndNoNumberChangesNothing) {
    store.Burn(15);
    EXPECT_EQ(store.fuel, 25);
    // A NaN let into the sum would stay there, since every later addition or subtraction gives NaN
    // again. A negative pickup is refused too and does not act as a burn.
    store.Burn(std::numeric_limits<float>::quiet_NaN());
    store.AddFuel(std::numeric_limits<float>::quiet_NaN(), {});
    store.AddFuel(-10, {});
    EXPECT_EQ(store.fuel, 25);
    store.Burn(100);
    EXPECT_EQ(store.fuel, 0);
    EXPECT_TRUE(store.empty());
    EXPECT_EQ(store.fuelGauge->fillAmount(), 0);
}

}  // namespace
