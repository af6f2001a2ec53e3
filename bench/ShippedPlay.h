// The shipped gameplay scene played as a player plays it, for the benchmarks of a whole frame:
// a level through its intro to the moment the character is on foot, then on foot or in one of
// the vehicles with the throttle held.
#pragma once

#include <filesystem>
#include <string>

#include "app/UiActions.h"
#include "frontend/LevelSelection.h"
#include "level/GameManager.h"
#include "missions/CarData.h"
#include "missions/ManPlayer.h"
#include "platform/content/SceneFiles.h"
#include "support/TestWorld.h"

namespace bench {

class ShippedPlay {
public:
    // Longer than the longest intro shot of any level.
    static constexpr float kLongestIntro = 110;

    // Loads "Gameplay" at this level on a device with memory to spare (traffic on) and plays
    // the intro; problem() says what went wrong, if anything.
    explicit ShippedPlay(int level) {
        engine::SilentAudio::install(world.engine());
        engine::registerSceneList(world.engine().scenes(), engine::contentDirectory() / "scenes");
        LevelSelection::LevelNo = level;
        world.device().setMemoryMB(4096);
        world.engine().scenes().loadImmediately("Gameplay");
        world.frame();
        manager = world.scene().FindObjectOfType<GameManager>(true);
        if (!manager) {
            problem_ = "the gameplay scene has no GameManager";
            return;
        }
        for (float waited = 0; !onFoot() && waited < kLongestIntro; waited += 0.5f)
            world.advance(0.5f, 1.0f / 20);
        if (!onFoot()) problem_ = "the intro never handed over to foot";
    }
    ~ShippedPlay() { LevelSelection::LevelNo = 0; }

    const std::string& problem() const { return problem_; }
    bool onFoot() const { return manager->mancontroller->activeInHierarchy(); }

    // Walks into the vehicle's drive volume and taps the drive button it offers.
    void board(const std::string& vehiclePath) {
        engine::GameObject* vehicle = world.scene().Find(vehiclePath);
        if (!vehicle || vehicle->transform().childCount() == 0) {
            problem_ = "no vehicle " + vehiclePath;
            return;
        }
        const engine::GameObject& volume = vehicle->transform().GetChild(0)->gameObject();
        const auto* data = volume.GetComponent<CarData>();
        const auto* man = manager->mancontroller->GetComponent<ManPlayer>();
        if (!data || !man) {
            problem_ = vehiclePath + " has no drive volume";
            return;
        }
        const engine::Ref<engine::GameObject>& button =
            data->Vehicletype == "Bike"    ? man->drivebtnbike
            : data->Vehicletype == "Cycle" ? man->drivebtnCycle
                                           : man->drivebtn;
        manager->mancontroller->transform().setPosition(volume.transform().position());
        world.advance(0.1f);
        if (!button || !button->activeInHierarchy()) {
            problem_ = "no drive button offered at " + vehiclePath;
            return;
        }
        tap(button->path());
        world.advance(2.5f);
        if (onFoot()) problem_ = "the character is still on foot beside " + vehiclePath;
    }

    // Walks into the boarding volume of level 4's helicopter.
    void boardHelicopter() {
        engine::GameObject* boarding = world.scene().Find("Levels/Level4/HelicopterBoarding");
        if (!boarding) {
            problem_ = "no helicopter boarding volume";
            return;
        }
        manager->mancontroller->transform().setPosition(boarding->transform().position());
        world.advance(0.5f);
        if (onFoot()) problem_ = "the character is still on foot at the helicopter";
    }

    void tap(const std::string& button) {
        const std::string failure = app::UiActions::click(world.scene(), button);
        if (!failure.empty()) problem_ = "tapping " + button + ": " + failure;
        world.frame();
    }

    testing_support::TestWorld world;
    GameManager* manager = nullptr;

private:
    std::string problem_;
};

}  // namespace bench
