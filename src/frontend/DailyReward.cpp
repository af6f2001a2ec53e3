/*
 * Pays a daily coin reward and runs the screen around it. Start loads the saved claim time and
 * calendar day, marks that day, then picks the claim view or the countdown view. From then on
 * Update compares the device clock with lastClaimTime every frame, so the screen turns to the
 * claim view by itself once the interval has passed. ClaimReward pays the coins, saves the new
 * claim time and day, and returns to the countdown. lastClaimTime and currentDay are the state
 * everything else derives from, so they must be loaded before any other step.
 */
#include "frontend/DailyReward.h"

#include <cmath>
#include <cstdio>

#include "frontend/SavedKeys.h"
#include "frontend/SceneNames.h"
#include "frontend/ScreenParts.h"
#include "platform/ads/Adverts.h"
#include "platform/device/Device.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"

ENGINE_REGISTER_COMPONENT(DailyReward);

void DailyReward::describe(engine::Describe<DailyReward>& d) {
    using R = DailyReward;
    d.field("rewardDays", &R::rewardDays)
        .field("DailyrewardMainPanel", &R::DailyrewardMainPanel)
        .field("rewardPanel", &R::rewardPanel)
        .field("claimButton", &R::claimButton)
        .field("timerPanel", &R::timerPanel)
        .field("claimYourRewardpanel", &R::claimYourRewardpanel)
        .field("okayButton", &R::okayButton)
        .field("rewardText", &R::rewardText)
        .field("totalCoinsText", &R::totalCoinsText)
        .field("timerText", &R::timerText)
        .field("claimYourRewardText", &R::claimYourRewardText)
        .field("rewardCoins", &R::rewardCoins)
        .field("currentDay", &R::currentDay)
        .command("ClaimReward", &R::ClaimReward)
        .command("CloseRewardPanel", &R::CloseRewardPanel)
        .command("loadscene", &R::loadscene);
}

void DailyReward::Start() {
    // Has to come first: the marker depends on currentDay and the readiness test on lastClaimTime.
    LoadProgress();
    InitializeRewardDays();
    if (IsRewardReady()) {
        ShowClaimUI();
    } else {
        StartCountdown();
    }
    UpdateTotalCoinsDisplay();
}

void DailyReward::Update() {
    if (!IsRewardReady()) {
        UpdateCountdown();
    } else {
        ShowClaimUI();
    }
}

void DailyReward::OnApplicationPause(bool paused) {
    // Only entering the pause writes to the store; resuming changes nothing, and Update picks up
    // the time that passed by reading the clock again.
    if (paused) saveClaimTime();
}

void DailyReward::ClaimReward() {
    engine::KeyValueStore& store = engine().store();
    // Coins, claim time and day land together, or the reward is not taken at all.
    const engine::KeyValueStore::Batch claim(store);
    engine().adverts().ShowInterstitial();
    // Taken before currentDay moves on below, so the amount is that of the day being claimed.
    const int amount = amountFor(currentDay);
    const std::int32_t before = SavedKeys::totalCash.read(store);
    // A balance at its limit takes less than the day's amount: the message says what was paid.
    const std::int64_t paid = std::int64_t{SavedKeys::changeCoins(store, amount)} - before;
    ScreenParts::write(rewardText, "You earned " + std::to_string(paid) + " coins!");
    ScreenParts::show(rewardPanel, true);
    lastClaimTime = engine().device().now();
    SavedKeys::lastClaimTime.write(store, engine().device().formatGeneral(lastClaimTime));
    // With 7 days, day 2 leads to 3 and day 6 wraps to 0. An empty calendar stays at 0, which also
    // avoids a modulo by zero.
    currentDay = dayCount() > 0 ? (currentDay + 1) % dayCount() : 0;
    SavedKeys::currentDay.write(store, currentDay);
    store.Save();
    UpdateTotalCoinsDisplay();
    // Runs after the day has changed, so the marker moves to the next day at the moment of the
    // claim.
    InitializeRewardDays();
    StartCountdown();
}

void DailyReward::CloseRewardPanel() {
    ScreenParts::show(DailyrewardMainPanel, false);
}

void DailyReward::loadscene() {
    engine().scenes().LoadScene(SceneNames::mainMenu);
}

std::string DailyReward::countdownText(double remainingSeconds) {
    // Whole seconds, cut toward zero; the days are not shown.
    const auto total = static_cast<long long>(std::trunc(remainingSeconds));
    // For example 3725.9 seconds is cut to 3725, which gives 1 hour, 2 minutes and 5 seconds:
    // "01:02:05".
    const long long hours = total / 3600 % 24;
    const long long minutes = total / 60 % 60;
    const long long seconds = total % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    return text;
}

void DailyReward::LoadProgress() {
    engine::KeyValueStore& store = engine().store();
    // This value stays when nothing usable is saved. The time elapsed since it is far beyond the
    // interval, so the reward counts as ready.
    lastClaimTime = engine::DateTime::MinValue();
    if (SavedKeys::lastClaimTime.exists(store)) {
        const std::string saved = SavedKeys::lastClaimTime.read(store);
        if (auto parsed = engine().device().parseGeneral(saved)) {
            lastClaimTime = *parsed;
        } else {
            // Written under another culture or damaged: a reward the player cannot reach would
            // be worse than one paid early, so it counts as never claimed.
            engine().log().warning("DailyReward: saved \"LastClaimTime\" \"" + saved +
                                   "\" is not a date and time; the reward is ready");
        }
    }
    currentDay = SavedKeys::currentDay.read(store);
    // A saved day 7 in a 7-day calendar falls back to 0. When the calendar is empty there is no
    // upper limit to test, and only a negative day is reset.
    if (currentDay < 0 || (dayCount() > 0 && currentDay >= dayCount())) {
        engine().log().warning("DailyReward: saved \"CurrentDay\" " + std::to_string(currentDay) +
                               " is not a day of the calendar; starting again at day 0");
        currentDay = 0;
    }
}

// Every marker is switched off before one is switched on, so this can be called after any change
// of currentDay without knowing which day was marked before. Empty references and days without a
// child are skipped.
void DailyReward::InitializeRewardDays() {
    for (const ObjectRef& day : rewardDays) {
        if (day && day->transform().childCount() > 0)
            day->transform().children().front()->gameObject().SetActive(false);
    }
    // False for an empty calendar, which then shows no marker. The index cannot be negative here,
    // because LoadProgress resets such a value and ClaimReward only counts upwards or wraps to 0.
    if (currentDay < dayCount()) {
        const ObjectRef& today = rewardDays[currentDay];
        if (today && today->transform().childCount() > 0)
            today->transform().children().front()->gameObject().SetActive(true);
    }
}

bool DailyReward::IsRewardReady() const {
    return secondsSinceClaim() >= rewardInterval;
}

void DailyReward::ShowClaimUI() {
    ScreenParts::show(claimButton, true);
    ScreenParts::show(claimYourRewardpanel, true);
    ScreenParts::show(okayButton, false);
    ScreenParts::show(timerPanel, false);
}

// Only switches the panels. The timer text is filled in by UpdateCountdown on the following
// updates.
void DailyReward::StartCountdown() {
    ScreenParts::show(claimButton, false);
    ScreenParts::show(claimYourRewardpanel, false);
    ScreenParts::show(okayButton, true);
    ScreenParts::show(timerPanel, true);
}

void DailyReward::UpdateCountdown() {
    // With the 86400-second interval and 80000 seconds elapsed, 6400 remain, shown as "01:46:40".
    const double remaining = rewardInterval - secondsSinceClaim();
    // The clock is read again after the test in Update, so the interval can run out between the
    // two readings. This keeps a zero or negative time out of the timer text.
    if (remaining <= 0) {
        ShowClaimUI();
        return;
    }
    ScreenParts::write(timerText, countdownText(remaining));
}

void DailyReward::UpdateTotalCoinsDisplay() {
    ScreenParts::write(totalCoinsText, "Coins: " + ScreenParts::coins(engine().store()));
}

int DailyReward::amountFor(int day) {
    // rewardCoins and rewardDays are separate lists and may differ in length. A day without an
    // amount pays 0 and is logged, and the calendar still moves on.
    if (day >= 0 && day < static_cast<int>(rewardCoins.size())) return rewardCoins[day];
    engine().log().warning("DailyReward: no amount configured for day " + std::to_string(day) +
                           "; paying 0");
    return 0;
}

double DailyReward::secondsSinceClaim() const {
    return engine().device().now().secondsSince(lastClaimTime);
}

void DailyReward::saveClaimTime() {
    engine::KeyValueStore& store = engine().store();
    SavedKeys::lastClaimTime.write(store, engine().device().formatGeneral(lastClaimTime));
    store.Save();
}
