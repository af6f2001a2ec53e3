#include <algorithm>
#include <string>
#include <vector>

#include "ShippedCity.h"
#include "app/UiActions.h"
#include "frontend/LevelSelection.h"
#include "platform/ads/RecordingAdverts.h"
#include "platform/ui/Text.h"

namespace {

class ResultPanels : public ShippedCity {
protected:
    // Wins the level the way its missions end it and waits out the complete sequence.
    void win() {
        manager().complete();
        world.advance(6.1f);
        ASSERT_TRUE(manager().completepanel->activeInHierarchy());
    }
    std::string shown(const std::string& path) {
        auto* text = find(path).GetComponent<engine::Text>();
        return text && find(path).activeInHierarchy() ? text->text : "(not shown)";
    }
    long rewardedVideos() {
        const auto& requests = world.adverts().requests();
        return std::count_if(requests.begin(), requests.end(), [](const auto& request) {
            return request.kind == engine::AdvertKind::Rewarded;
        });
    }
};

TEST_F(ResultPanels, TheCompletePanelNamesItsNumbers) {
    startLevel(2);
    world.store().SetInt("TotalCash", 1200);
    win();
    EXPECT_EQ(shown("Interface/CompletePanel/RewardCaption"), "Reward");
    EXPECT_EQ(shown("Interface/CompletePanel/RewardText"), "500");
    EXPECT_EQ(shown("Interface/CompletePanel/BalanceCaption"), "Coins");
    EXPECT_EQ(shown("Interface/CompletePanel/BalanceText"), "1200");
}

TEST_F(ResultPanels, DoubleRewardPaysOnceForAVideoAndNothingOffline) {
    struct Case {
        bool online;
        int cash;
        const char* reward;
        long videos;
    };
    for (const Case& c : {Case{true, 1200 + 1000, "1000", 1}, Case{false, 1200 + 500, "500", 0}}) {
        startLevel(2);
        world.device().setNetworkReachable(c.online);
        world.store().SetInt("TotalCash", 1200);
        const long videosBefore = rewardedVideos();
        win();
        tap("DoubleRewardButton");
        tap("DoubleRewardButton");
        EXPECT_EQ(world.store().GetInt("TotalCash"), c.cash) << c.online;
        EXPECT_EQ(shown("Interface/CompletePanel/RewardText"), c.reward) << c.online;
        EXPECT_EQ(rewardedVideos() - videosBefore, c.videos) << c.online;
    }
}

// The loading panel that next raises takes a second tap; a second panel's next button, or
// its command run again, must not carry the level past the last one either.
TEST_F(ResultPanels, NextPressedTwiceStagesTheFollowingLevel) {
    startLevel(3);
    win();
    EXPECT_EQ(app::UiActions::click(world.scene(), "NextButton"), "");
    EXPECT_NE(app::UiActions::click(world.scene(), "NextButton").find("LoadingPanel"),
              std::string::npos);
    manager().next();
    world.advance(4.1f);
    world.frame();
    EXPECT_EQ(LevelSelection::LevelNo, 4);
    const auto* staged = world.scene().FindObjectOfType<GameManager>(true);
    ASSERT_TRUE(staged);
    EXPECT_TRUE(staged->levels[4]->activeInHierarchy());
}

// The last level's victory picture stays up over the complete panel: it must let a tap at
// the middle of next through to the button.
TEST_F(ResultPanels, TheVictoryPictureLetsNextBeTapped) {
    startLevel(3);
    manager().victoryimg->SetActive(true);
    win();
    tap("NextButton");
    world.advance(4.1f);
    world.frame();
    EXPECT_EQ(LevelSelection::LevelNo, 4);
}

}  // namespace
