#include <string>

#include "ShippedCity.h"
#include "app/Autoplay.h"
#include "platform/ui/UiSystem.h"

// The autoplay bot playing a level of the shipped city from its start to its result, through
// a player's inputs only: the whole level as a player meets it.
class LevelPlaythrough : public ShippedCity {
protected:
    // The bot after the script player's place in the frame, with the UI for its taps.
    void startBot(int level) {
        app::Autoplay::Settings settings;
        settings.goal.level = level;
        bot_ = std::make_unique<app::Autoplay>(world.engine(), settings);
        world.engine().addFrameListener(*bot_);
        bot_->watch(ui_);
    }
    ~LevelPlaythrough() override {
        if (bot_) world.engine().removeFrameListener(*bot_);
    }

    // Plays until the complete or the fail panel shows, or the time is up; true if complete.
    bool playToResult(float seconds) {
        for (float played = 0; played < seconds; played += kStride) {
            world.advance(kStride, kFrame);
            if (manager().fail_p->activeInHierarchy()) return false;
            if (manager().completepanel->activeInHierarchy()) return true;
        }
        return false;
    }

    static constexpr int kReward = 500;

private:
    static constexpr float kStride = 1;
    // Coarser than the screen's frame: the bot must cope with what a slow phone gives it.
    static constexpr float kFrame = 1.0f / 30;

    engine::UiSystem ui_{world.engine(), world.input()};
    std::unique_ptr<app::Autoplay> bot_;
};

TEST_F(LevelPlaythrough, LevelZeroFromItsIntroToTheCompletePanel) {
    world.store().SetInt("TotalCash", 40);
    startBot(0);
    startLevel(0);
    ASSERT_TRUE(playToResult(300)) << "the bot did not finish level 0";
    for (const char* decision :
         {"walks to the vehicle", "taps Gameplay/Interface/DriveCarButton",
          "drives to Gameplay/Levels/Level0/MissionStart",
          "drives to Gameplay/Levels/Level0/CheckPoint", "drives to Gameplay/Levels/Level0/Finish",
          "fights Gameplay/Enemies/"})
        EXPECT_TRUE(world.log().contains(std::string("autoplay: ") + decision)) << decision;
    EXPECT_EQ(manager().killcount, 6);
    EXPECT_EQ(world.store().GetInt("Level0"), 1);
    EXPECT_EQ(world.store().GetInt("TotalCash"), 40 + kReward);
}

// On foot from the start to a car, and round the helicopter parked across the road on the
// way to the level's end.
TEST_F(LevelPlaythrough, LevelThreeFromItsStartToTheCompletePanel) {
    world.store().SetInt("TotalCash", 40);
    startBot(3);
    startLevel(3);
    ASSERT_TRUE(playToResult(200)) << "the bot did not finish level 3";
    EXPECT_TRUE(world.log().contains("autoplay: drives to Gameplay/Levels/Level3/LevelEnd"));
    EXPECT_EQ(world.store().GetInt("Level3"), 1);
    EXPECT_EQ(world.store().GetInt("TotalCash"), 40 + kReward);
}

// The shoot-out on foot, then the helicopter: straight up off its pad, through every
// checkpoint to the finish in the sky.
TEST_F(LevelPlaythrough, LevelFourFromItsIntroToTheCompletePanel) {
    world.store().SetInt("TotalCash", 40);
    startBot(4);
    startLevel(4);
    ASSERT_TRUE(playToResult(300)) << "the bot did not finish level 4";
    for (const char* decision :
         {"fights Gameplay/Enemies/EnemyGroup2/", "walks to Gameplay/Levels/Level4/HelicopterBoarding",
          "flies to Gameplay/Checkpoints/Checkpoint2", "flies to Gameplay/Levels/Level4/HelicopterFinish"})
        EXPECT_TRUE(world.log().contains(std::string("autoplay: ") + decision)) << decision;
    EXPECT_EQ(world.store().GetInt("Level4"), 1);
    EXPECT_EQ(world.store().GetInt("TotalCash"), 40 + kReward);
}

// The same road as level 0 to other volumes, and the shoot-out at the second stage.
TEST_F(LevelPlaythrough, LevelOneFromItsIntroToTheCompletePanel) {
    world.store().SetInt("TotalCash", 40);
    startBot(1);
    startLevel(1);
    ASSERT_TRUE(playToResult(300)) << "the bot did not finish level 1";
    for (const char* decision : {"drives to Gameplay/Levels/Level1/MissionStart",
                                 "drives to Gameplay/Levels/Level1/Finish", "fights Gameplay/Enemies/"})
        EXPECT_TRUE(world.log().contains(std::string("autoplay: ") + decision)) << decision;
    EXPECT_EQ(world.store().GetInt("Level1"), 1);
    EXPECT_EQ(world.store().GetInt("TotalCash"), 40 + kReward);
}

// The jeep point's shoot-out, then a getaway in another car with the police ramming it.
TEST_F(LevelPlaythrough, LevelTwoFromItsIntroThroughThePoliceChaseToTheCompletePanel) {
    world.store().SetInt("TotalCash", 40);
    startBot(2);
    startLevel(2);
    ASSERT_TRUE(playToResult(350)) << "the bot did not finish level 2";
    for (const char* decision : {"drives to Gameplay/Levels/Level2/JeepPoint",
                                 "fights Gameplay/Levels/Level2/JeepPointEnemies/",
                                 "drives to Gameplay/Levels/Level2/PoliceOff",
                                 "drives to Gameplay/Levels/Level2/ChaseEnd"})
        EXPECT_TRUE(world.log().contains(std::string("autoplay: ") + decision)) << decision;
    EXPECT_EQ(world.store().GetInt("Level2"), 1);
    EXPECT_EQ(world.store().GetInt("TotalCash"), 40 + kReward);
}
