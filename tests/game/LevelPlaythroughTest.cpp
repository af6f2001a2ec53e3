#include <memory>
#include <string>
#include <vector>

#include "ShippedCity.h"
#include "app/Autoplay.h"
#include "platform/ui/UiSystem.h"

// The autoplay bot playing a level of the shipped city from its start to its result, through
// a player's inputs only: the whole level as a player meets it.
class LevelPlaythrough : public ShippedCity, public ::testing::WithParamInterface<int> {
protected:
    // The bot where the game puts it in the frame, before the UI that routes its taps.
    void startBot(int level) {
        app::Autoplay::Settings settings;
        settings.goal.level = level;
        bot_ = std::make_unique<app::Autoplay>(world.engine(), settings);
        world.engine().addFrameListener(*bot_);
        ui_ = std::make_unique<engine::UiSystem>(world.engine(), world.input());
        bot_->watch(*ui_);
    }
    ~LevelPlaythrough() override {
        ui_.reset();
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

    std::unique_ptr<app::Autoplay> bot_;
    std::unique_ptr<engine::UiSystem> ui_;
};

namespace {

// What a level asks of the player, as the bot's decisions and its progress lines show it.
struct LevelRun {
    int level;
    float seconds;  // of game time it may take, intro included
    std::vector<const char*> decisions;
};

const LevelRun kRuns[] = {
    {0,
     300,
     {"walks to the vehicle", "taps Gameplay/Interface/DriveCarButton",
      "drives to Gameplay/Levels/Level0/MissionStart",
      "drives to Gameplay/Levels/Level0/CheckPoint", "drives to Gameplay/Levels/Level0/Finish",
      "fights Gameplay/Enemies/", "level 0: in Car4", "level 0: checkpoint 3 of 3",
      "level 0: 6 of 6 enemies down"}},
    // The same road to other volumes, and the shoot-out at the second stage.
    {1,
     300,
     {"drives to Gameplay/Levels/Level1/MissionStart", "drives to Gameplay/Levels/Level1/Finish",
      "fights Gameplay/Enemies/", "level 1: checkpoint 2 of 2", "level 1: 6 of 6 enemies down"}},
    // The jeep point's shoot-out, then a getaway in another car with the police ramming it.
    {2,
     350,
     {"drives to Gameplay/Levels/Level2/JeepPoint",
      "fights Gameplay/Levels/Level2/JeepPointEnemies/",
      "drives to Gameplay/Levels/Level2/PoliceOff", "drives to Gameplay/Levels/Level2/ChaseEnd",
      "level 2: in Car0"}},
    // On foot from the start to a car, and round the helicopter parked across the road.
    {3,
     200,
     {"walks to the vehicle", "drives to Gameplay/Levels/Level3/LevelEnd", "level 3: in Car4"}},
    // The shoot-out on foot, then the helicopter: straight up off its pad, through every
    // checkpoint to the finish in the sky.
    {4,
     300,
     {"fights Gameplay/Enemies/EnemyGroup2/", "walks to Gameplay/Levels/Level4/HelicopterBoarding",
      "flies to Gameplay/Checkpoints/Checkpoint2",
      "flies to Gameplay/Levels/Level4/HelicopterFinish", "level 4: in Helicopter"}},
};

}  // namespace

TEST_P(LevelPlaythrough, FromItsStartToTheCompletePanel) {
    const LevelRun& run = kRuns[GetParam()];
    world.store().SetInt("TotalCash", 40);
    startBot(run.level);
    startLevel(run.level);
    ASSERT_TRUE(playToResult(run.seconds)) << "the bot did not finish the level";
    world.frame();  // the bot sees the panel in the frame after it shows
    for (const char* decision : run.decisions)
        EXPECT_TRUE(world.log().contains(std::string("autoplay: ") + decision)) << decision;
    const std::string complete = "level " + std::to_string(run.level) + ": complete in ";
    EXPECT_TRUE(world.log().contains("autoplay: " + complete)) << complete;
    EXPECT_EQ(world.store().GetInt("Level" + std::to_string(run.level)), 1);
    EXPECT_EQ(world.store().GetInt("TotalCash"), 40 + kReward);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelPlaythrough, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });
