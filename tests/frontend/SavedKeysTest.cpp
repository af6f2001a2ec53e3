/*
 * Pins down the names, defaults and arithmetic of the saved values against a store held in memory.
 * Keys are written through SavedKeys and read back through the store with literal text, so a
 * renamed key fails here before it cuts players off from what they saved. The coin tests then
 * check that a change returns the new balance, stores it, and stops at the limits of a 32-bit
 * number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "frontend/SavedKeys.h"
#include "platform/core/Diagnostics.h"
#include "platform/store/MemoryStore.h"

namespace {

using Limits = std::numeric_limits<std::int32_t>;

class SavedKeysTest : public ::testing::Test {
protected:
    // Must stay above the store, which is built from it: members are built in the order they are
    // declared and destroyed in reverse.
    engine::Diagnostics diagnostics;
    engine::MemoryStore store{diagnostics};
};

TEST_F(SavedKeysTest, FreshStoreReadsEveryKeyAsItsDefault) {
    for (const SavedKeys::Int& key :
         {SavedKeys::totalCash, SavedKeys::unlockAllCars, SavedKeys::currentDay,
          SavedKeys::controlScheme, SavedKeys::sound, SavedKeys::profilePanelShow}) {
        EXPECT_EQ(key.read(store), 0) << key.key;
    }
    for (const SavedKeys::NumberedInt& family : {SavedKeys::levelCompleted, SavedKeys::dayUnlocked,
                                                 SavedKeys::vehicleOwned, SavedKeys::gunOwned}) {
        EXPECT_EQ(family.read(store, 2), 0) << family.prefix;
    }
    for (const SavedKeys::Text& key :
         {SavedKeys::lastClaimTime, SavedKeys::playerName, SavedKeys::companyName,
          SavedKeys::flagName, SavedKeys::picture}) {
        EXPECT_EQ(key.read(store), "") << key.key;
        // An unsaved text and a saved empty one both read as "", so only exists can tell them
        // apart.
        EXPECT_FALSE(key.exists(store)) << key.key;
    }
    EXPECT_EQ(SavedKeys::volumeValue.read(store), 0.0f);
    EXPECT_TRUE(store.entries().empty()) << "reading must not create keys";
}

TEST_F(SavedKeysTest, EachKeyWritesUnderItsExactText) {
    SavedKeys::totalCash.write(store, 7);
    SavedKeys::picture.write(store, "image3");
    SavedKeys::volumeValue.write(store, 0.25f);
    SavedKeys::levelCompleted.write(store, 4, 1);
    SavedKeys::profilePanelShow.write(store, 2);
    EXPECT_EQ(store.GetInt("TotalCash"), 7);
    EXPECT_EQ(store.GetString("pic"), "image3");
    EXPECT_EQ(store.GetFloat("VolumeValue"), 0.25f);
    EXPECT_EQ(store.GetInt("Level4"), 1);
    EXPECT_EQ(store.GetInt("profilepanelshow"), 2);
    EXPECT_TRUE(SavedKeys::picture.exists(store));
}

TEST_F(SavedKeysTest, NumberedKeysAreThePrefixFollowedByPlainDecimalDigits) {
    struct Case {
        SavedKeys::NumberedInt family;
        int number;
        std::string key;
    };
    const std::vector<Case> cases = {
        {SavedKeys::levelCompleted, 0, "Level0"},  {SavedKeys::levelCompleted, 3, "Level3"},
        {SavedKeys::dayUnlocked, 5, "dayunlock5"}, {SavedKeys::vehicleOwned, 0, "Vehicle0"},
        {SavedKeys::gunOwned, 12, "Gun12"},
    };
    for (const Case& c : cases) {
        // The number follows the prefix with no padding or separator: 12 gives "Gun12" and 0 gives
        // "Level0".
        EXPECT_EQ(c.family.key(c.number), c.key);
        c.family.write(store, c.number, 1);
        EXPECT_EQ(store.GetInt(c.key), 1) << c.key;
    }
}

TEST_F(SavedKeysTest, CoinChangesReadTheWholeBalanceAndWriteTheChangedOne) {
    store.SetInt("TotalCash", 1200);
    EXPECT_EQ(SavedKeys::changeCoins(store, 500), 1700);
    EXPECT_EQ(store.GetInt("TotalCash"), 1700);
    // A video unlock does not test the balance first, so it may go below zero.
    EXPECT_EQ(SavedKeys::changeCoins(store, -2000), -300);
    EXPECT_EQ(store.GetInt("TotalCash"), -300);
}

TEST_F(SavedKeysTest, CoinChangesStopAtTheInt32Limits) {
    struct Case {
        std::int32_t balance;
        // Wider than the balance, so a change may lie far outside what the store can hold.
        std::int64_t change;
        std::int32_t expected;
    };
    // The first case would end 400 above the maximum and stays at it. Maximum plus minimum is
    // 2147483647 - 2147483648 = -1, which fits, so it must come out exact and not be cut off.
    const std::vector<Case> cases = {
        {Limits::max() - 100, 500, Limits::max()},
        {Limits::max(), 1, Limits::max()},
        {Limits::min() + 100, -500, Limits::min()},
        {Limits::min(), -1, Limits::min()},
        {Limits::max(), Limits::min(), -1},
        {0, std::numeric_limits<std::int64_t>::max(), Limits::max()},
        {0, std::numeric_limits<std::int64_t>::min(), Limits::min()},
        {Limits::min(), std::numeric_limits<std::int64_t>::max(), Limits::max()},
    };
    for (const Case& c : cases) {
        store.SetInt("TotalCash", c.balance);
        EXPECT_EQ(SavedKeys::changeCoins(store, c.change), c.expected)
            << c.balance << " + " << c.change;
        EXPECT_EQ(store.GetInt("TotalCash"), c.expected);
    }
}

}  // namespace
