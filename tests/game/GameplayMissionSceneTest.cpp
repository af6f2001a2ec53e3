/*
 * Checks the mission wiring of the shipped gameplay scene, first as data and then in motion. One
 * test follows the references between the manager, the vehicles, their entry volumes, the drive
 * buttons and the helicopter, and the other boards a car on level 0 and carries it into the
 * mission start. Each test loads its level with startLevel and works on the manager it returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShippedCity.h"
#include "frontend/Vehicalselection.h"
#include "level/GameManager.h"
#include "missions/CarData.h"
#include "missions/HelicopterScript.h"
#include "missions/ManPlayer.h"
#include "missions/Player.h"
#include "packages/vehicle/CarController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"

using engine::GameObject;

namespace {

// The mission wiring of the gameplay scene as the game ships it.
class GameplayMissionSceneTest : public ShippedCity {
protected:
    // The mover jumps to the target instead of travelling there, so a volume can only notice it
    // once physics has stepped. Only the position is set; heading and speed stay as they were.
    void moveInto(GameObject& mover, const GameObject& target) {
        mover.transform().setPosition(target.transform().position());
        world.advance(0.05f);  // at least two physics steps
    }
};

TEST_F(GameplayMissionSceneTest, EveryVehicleAndItsEntryVolumeAreWired) {
    GameManager& manager = startLevel(0);
    for (int i = 0; i < static_cast<int>(manager.Players.size()); ++i) {
        const GameObject& vehicle = *manager.Players[i];
        SCOPED_TRACE(vehicle.name);
        const Player* player = vehicle.GetComponent<Player>();
        ASSERT_TRUE(player);
        EXPECT_EQ(player->manager.get(), &manager);
        const GameObject& entry = vehicle.transform().GetChild(0)->gameObject();
        EXPECT_EQ(entry.tag, "drive") << "child 0 is the entry volume the exit brings back";
        const CarData* data = entry.GetComponent<CarData>();
        ASSERT_TRUE(data);
        // Slots 5 and 6 are bikes, 7 and 8 cycles, and the others count as cars. The index on a
        // volume counts within the list of its own kind: for slot 6 it is looked up in allbikes,
        // so with two bikes there a value of 6 would fail the bound below.
        const bool bike = i == 5 || i == 6;
        const bool cycle = i == 7 || i == 8;
        EXPECT_EQ(data->Vehicletype, bike ? "Bike" : cycle ? "Cycle" : "Car");
        const auto& list = bike ? manager.allbikes : cycle ? manager.allcycles : manager.Players;
        ASSERT_LT(data->vehicelindex, static_cast<int>(list.size()));
        EXPECT_EQ(list[data->vehicelindex].get(), &vehicle) << "the volume names its own vehicle";
    }
    const ManPlayer* man = manager.mancontroller->GetComponent<ManPlayer>();
    ASSERT_TRUE(man);
    EXPECT_EQ(man->manager.get(), &manager);
    EXPECT_TRUE(manager.mancontroller->GetComponent<engine::Rigidbody>())
        << "the character needs a body to meet static volumes";
    // Only the first entry spells out std::pair: the element type is deduced from it, and the
    // other two braces convert to that type.
    for (const auto& [button, command] : {std::pair{man->drivebtn, "drivecar"},
                                          {man->drivebtnbike, "drivebike"},
                                          {man->drivebtnCycle, "drivecycle"}}) {
        ASSERT_TRUE(button) << command;
        EXPECT_FALSE(button->activeSelf()) << command;
        // Exactly one call, so that a tap gives one command, and so that calls[0] below exists.
        const auto& calls = button->GetComponent<engine::Button>()->onClick.calls;
        ASSERT_EQ(calls.size(), 1u) << command;
        EXPECT_EQ(calls[0].target.get(), man);
        EXPECT_EQ(calls[0].command, command);
    }
    const auto* helicopter = world.scene().FindObjectOfType<HelicopterScript>(true);
    ASSERT_TRUE(helicopter);
    EXPECT_EQ(helicopter->manager.get(), &manager);
}

TEST_F(GameplayMissionSceneTest, LevelZeroWalkDriveAndMissionStart) {
    GameManager& manager = startLevel(0);
    playIntro();
    GameObject& car = *manager.Players[2];
    board(car);
    EXPECT_EQ(Vehicalselection::_index, 2);
    EXPECT_EQ(manager.playercar, 2);
    EXPECT_FALSE(manager.mancontroller->activeSelf());

    GameObject& start = find("Levels/Level0/MissionStart");
    moveInto(car, start);
    EXPECT_FALSE(start.activeSelf());
    EXPECT_TRUE(manager.Level_cams[3]->activeSelf());
    // The camera of the mission start has to give the screen back within 14.1 seconds.
    world.advance(14.1f);
    EXPECT_FALSE(manager.Level_cams[3]->activeSelf());
    EXPECT_TRUE(manager.ui->activeSelf());
    // Counted last, so that the walk, the boarding and the mission start are all covered.
    EXPECT_EQ(world.log().count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(world.log().count(engine::LogLevel::Error), 0);
}

}  // namespace
