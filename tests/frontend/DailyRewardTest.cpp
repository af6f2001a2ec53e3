/*
 * Drives the daily reward screen through ScreenWorld, with a store, a clock and an event log that
 * the tests set and read. Each test prepares saved values such as CurrentDay and LastClaimTime,
 * opens the scene, taps buttons or moves the clock, and then compares the visible widgets with
 * what was written back. The saved claim time decides between the two states of the screen: ready
 * to claim, or counting down to a full day after the claim. A separate test at the end checks the
 * countdown text without a screen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ScreenWorld.h"
#include "frontend/DailyReward.h"

namespace {

using engine::AdvertKind;
using engine::DateTime;
using frontend_testing::ScreenWorld;

constexpr double kDay = 24.0 * 60 * 60;
const std::vector<int> kRewards = {100, 200, 300, 400, 500, 750, 1000};

class DailyRewardScreen : public ::testing::Test {
protected:
    ScreenWorld screens;

    DateTime now() { return screens.device().now(); }
    // Saves a claim as if it had been made that many seconds before the current clock. Tests call
    // it before open, so that the screen starts from the saved time.
    void claimedAgo(double seconds) {
        screens.store().SetString("LastClaimTime",
                                  screens.device().formatGeneral(now().addSeconds(-seconds)));
    }
    // The day whose today marker is up, or -1.
    int markedDay() {
        // Objects are named Day1 to Day7 while saved days count from 0, hence day - 1. If several
        // markers were up, the last one would be returned.
        int marked = -1;
        for (int day = 1; day <= 7; ++day)
            if (screens.isActive("Day" + std::to_string(day) + "/TodayMarker")) marked = day - 1;
        return marked;
    }
    // ready and waiting look at different objects, so one is not the negation of the other; tests
    // that care about a clean switch check both.
    bool ready() { return screens.isActive("ClaimButton") && screens.isActive("ClaimBanner"); }
    bool waiting() { return screens.isActive("OkayButton") && screens.isActive("TimerPanel"); }
    // A frame of no length, so that the clock reads exactly what the test set.
    void frameAt(DateTime moment) {
        screens.device().setClock(moment);
        screens.world().frame(0);
    }
};

TEST_F(DailyRewardScreen, TheCalendarPaysRisingAmountsOverSevenDays) {
    screens.open("DailyReward");
    EXPECT_EQ(screens.screen<DailyReward>().rewardCoins, kRewards);
    EXPECT_EQ(screens.screen<DailyReward>().rewardDays.size(), kRewards.size());
}

TEST_F(DailyRewardScreen, FirstStartIsReadyAndPaysDayZero) {
    screens.open("DailyReward");
    EXPECT_TRUE(ready());
    EXPECT_FALSE(screens.isActive("OkayButton"));
    EXPECT_EQ(markedDay(), 0);
    EXPECT_EQ(screens.text("Calendar/Coins"), "Coins: 0");

    ASSERT_TRUE(screens.click("ClaimButton"));
    EXPECT_EQ(screens.advertCount(AdvertKind::Interstitial), 1);
    EXPECT_EQ(screens.store().GetInt("TotalCash"), 100);
    EXPECT_EQ(screens.store().GetInt("CurrentDay"), 1);
    EXPECT_EQ(screens.store().GetString("LastClaimTime"), screens.device().formatGeneral(now()));
    EXPECT_EQ(screens.text("EarnedPanel/Window/Message"), "You earned 100 coins!");
    EXPECT_TRUE(screens.isActive("EarnedPanel"));
    EXPECT_EQ(screens.text("Calendar/Coins"), "Coins: 100");
    EXPECT_EQ(markedDay(), 1);
    EXPECT_FALSE(screens.isActive("ClaimButton"));
    EXPECT_FALSE(screens.isActive("ClaimBanner"));
    EXPECT_TRUE(waiting());

    // The claim's writes are made durable at once, after the last of them.
    const auto& lines = screens.events().lines;
    // Guards the index below: size() is unsigned, so size() - 2 would wrap around on a shorter
    // list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "store CurrentDay int 1");
    EXPECT_EQ(lines.back(), "saved");
}

TEST_F(DailyRewardScreen, ClaimingTheLastDayPaysItAndWrapsToDayZero) {
    screens.store().SetInt("CurrentDay", 6);
    screens.store().SetInt("TotalCash", 50);
    // A minute more than a day has passed, so the reward is ready when the screen opens.
    claimedAgo(kDay + 60);
    screens.open("DailyReward");
    EXPECT_EQ(markedDay(), 6);

    ASSERT_TRUE(screens.click("ClaimButton"));
    // The seventh reward is 1000, added to the 50 already saved.
    EXPECT_EQ(screens.store().GetInt("TotalCash"), 1050);
    EXPECT_EQ(screens.store().GetInt("CurrentDay"), 0);
    EXPECT_EQ(markedDay(), 0);
}

TEST_F(DailyRewardScreen, TheMessageSaysWhatABalanceAtItsLimitTook) {
    constexpr std::int32_t kLimit = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t balance;
        const char* message;
    };
    // Day zero pays 100, but the balance stops at the largest 32-bit value. With 40 left below the
    // limit only 40 are added and reported, at the limit 0, and with exactly 100 left the whole
    // reward fits.
    for (const Case& c :
         {Case{kLimit - 40, "You earned 40 coins!"}, Case{kLimit, "You earned 0 coins!"},
          Case{kLimit - 100, "You earned 100 coins!"}}) {
        // All rounds share one store, and the claim of the round before has moved the day on and
        // saved a fresh claim time, so both are set back before the screen opens again.
        screens.store().SetInt("CurrentDay", 0);
        claimedAgo(kDay + 60);
        screens.store().SetInt("TotalCash", c.balance);
        screens.open("DailyReward");
        ASSERT_TRUE(screens.click("ClaimButton"));
        EXPECT_EQ(screens.text("EarnedPanel/Window/Message"), c.message) << c.balance;
        EXPECT_EQ(screens.store().GetInt("TotalCash"), kLimit) << c.balance;
    }
}

TEST_F(DailyRewardScreen, TheCountdownShowsHoursMinutesAndSecondsLeft) {
    // Leaves 3723 seconds of the day to wait, which is one hour, two minutes and three seconds.
    claimedAgo(kDay - (1 * 3600 + 2 * 60 + 3));
    screens.open("DailyReward");
    EXPECT_TRUE(waiting());
    EXPECT_FALSE(ready());
    EXPECT_EQ(screens.text("TimerPanel/Time"), "01:02:03");
}

TEST_F(DailyRewardScreen, TheRewardIsReadyAgainAtExactlyTwentyFourHours) {
    screens.open("DailyReward");
    // Taken before the tap; the clock moves only when the test sets it, so this is also the moment
    // of the claim.
    const DateTime claimed = now();
    ASSERT_TRUE(screens.click("ClaimButton"));

    frameAt(claimed.addSeconds(kDay - 1));
    EXPECT_EQ(screens.text("TimerPanel/Time"), "00:00:01");
    EXPECT_TRUE(waiting());

    // The limit is inclusive: a full day after the claim, to the second, the reward is ready and
    // the countdown is gone.
    frameAt(claimed.addSeconds(kDay));
    EXPECT_TRUE(ready());
    EXPECT_FALSE(screens.isActive("OkayButton"));
    EXPECT_FALSE(screens.isActive("TimerPanel"));
}

TEST_F(DailyRewardScreen, TheNextStartWaitsUntilADayAfterTheSavedClaim) {
    screens.open("DailyReward");
    ASSERT_TRUE(screens.click("ClaimButton"));
    const DateTime claimed = now();

    // The clock moves before the scene is opened again, so the countdown has to come from the
    // saved claim: 24 hours less one leaves 23:00:00.
    screens.device().setClock(claimed.addSeconds(3600));
    screens.open("DailyReward");
    EXPECT_TRUE(waiting());
    EXPECT_EQ(screens.text("TimerPanel/Time"), "23:00:00");
    EXPECT_EQ(markedDay(), 1);
}

TEST_F(DailyRewardScreen, PausingBeforeAnyClaimSavesTheEarliestTimeAndStaysReady) {
    screens.open("DailyReward");
    // Drops the lines logged while opening, so that the comparison below sees only what the pause
    // wrote.
    screens.events().lines.clear();
    screens.engine().applicationPause(true);

    const std::string earliest = screens.device().formatGeneral(DateTime::MinValue());
    EXPECT_EQ(
        screens.events().lines,
        (std::vector<std::string>{"store LastClaimTime string \"" + earliest + "\"", "saved"}));

    // The saved earliest time must read back as a claim long past, otherwise a pause before the
    // first claim would start a day of waiting.
    screens.open("DailyReward");
    EXPECT_TRUE(ready());
}

TEST_F(DailyRewardScreen, ComingBackFromTheBackgroundWritesNothing) {
    screens.open("DailyReward");
    screens.events().lines.clear();
    screens.engine().applicationPause(false);
    EXPECT_TRUE(screens.events().lines.empty());
}

TEST_F(DailyRewardScreen, AnUnreadableClaimTimeCountsAsNeverClaimed) {
    // Day first and separated by dots, unlike the text formatGeneral produces; the screen logs one
    // warning and carries on as on a first start.
    screens.store().SetString("LastClaimTime", "23.12.2026 05:04:09");
    screens.open("DailyReward");
    EXPECT_TRUE(ready());
    EXPECT_EQ(screens.log().count(engine::LogLevel::Warning, "LastClaimTime"), 1);
}

TEST_F(DailyRewardScreen, ASavedDayOutsideTheCalendarStartsAgainAtDayZero) {
    // Valid days run from 0 to 6. The reset day also pays its own reward, 100, and moves on to day
    // 1.
    screens.store().SetInt("CurrentDay", 12);
    screens.open("DailyReward");
    EXPECT_EQ(markedDay(), 0);
    ASSERT_TRUE(screens.click("ClaimButton"));
    EXPECT_EQ(screens.store().GetInt("TotalCash"), 100);
    EXPECT_EQ(screens.store().GetInt("CurrentDay"), 1);
    EXPECT_EQ(screens.log().count(engine::LogLevel::Warning, "CurrentDay"), 1);
}

TEST_F(DailyRewardScreen, CollectingTheRewardGoesToTheMenu) {
    screens.open("DailyReward");
    ASSERT_TRUE(screens.click("ClaimButton"));
    ASSERT_TRUE(screens.click("CollectButton"));
    EXPECT_EQ(screens.sceneName(), "Mainmenu");
}

TEST_F(DailyRewardScreen, OkayWhileWaitingGoesToTheMenu) {
    claimedAgo(60);
    screens.open("DailyReward");
    ASSERT_TRUE(screens.click("OkayButton"));
    screens.world().frame();
    EXPECT_EQ(screens.sceneName(), "Mainmenu");
}

TEST(DailyRewardCountdown, ShowsWholeSecondsOfTheDayLeft) {
    struct Case {
        double remaining;
        const char* shown;
    };
    // Fractions are cut off, not rounded, so half a second shows as zero. In the last case 90061
    // seconds are one day, one hour, one minute and one second, and the day is dropped.
    const Case cases[] = {
        {3723, "01:02:03"},           {1, "00:00:01"}, {0.5, "00:00:00"}, {86399.9, "23:59:59"},
        {25 * 3600 + 61, "01:01:01"},  // a clock set back: days are not shown
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyReward::countdownText(c.remaining), c.shown) << c.remaining;
}

}  // namespace
