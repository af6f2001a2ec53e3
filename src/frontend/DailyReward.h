#pragma once

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/device/DateTime.h"

namespace engine {
class Text;
}

// The daily-reward calendar: one claim per 24 hours on the device's local clock, each paying
// the current day's coins and moving the calendar on a day (wrapping after the last). Between
// claims it counts down to the next one.
class DailyReward : public engine::Behaviour {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;

    static constexpr double kRewardIntervalSeconds = 24.0 * 60 * 60;

    std::vector<ObjectRef> rewardDays;  // the first child of each is its today marker
    ObjectRef DailyrewardMainPanel;
    ObjectRef rewardPanel;
    ObjectRef claimButton;
    ObjectRef timerPanel;
    ObjectRef claimYourRewardpanel;
    ObjectRef okayButton;
    TextRef rewardText;
    TextRef totalCoinsText;
    TextRef timerText;
    TextRef claimYourRewardText;
    std::vector<int> rewardCoins;  // coins per day, same order as rewardDays
    int currentDay = 0;
    engine::DateTime lastClaimTime = engine::DateTime::MinValue();
    double rewardInterval = kRewardIntervalSeconds;  // seconds

    static void describe(engine::Describe<DailyReward>& d);

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void ClaimReward();
    void CloseRewardPanel();
    void loadscene();

    // "HH:MM:SS" of the hours (within the day), minutes and seconds of a remaining time.
    static std::string countdownText(double remainingSeconds);

private:
    void LoadProgress();
    void InitializeRewardDays();
    bool IsRewardReady() const;
    void ShowClaimUI();
    void StartCountdown();
    void UpdateCountdown();
    void UpdateTotalCoinsDisplay();

    int dayCount() const { return static_cast<int>(rewardDays.size()); }
    int amountFor(int day);
    double secondsSinceClaim() const;
    void saveClaimTime();
};
