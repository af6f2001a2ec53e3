#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "level/GameManager.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

// The gameplay scene exactly as the game ships it (content/scenes/Gameplay.json), beside the
// other scenes of the content folder, played the way a player plays it: taps on buttons, the
// axes, keys and the pointer, and checked on what the player would see.
class ShippedCity : public ::testing::Test {
protected:
    ShippedCity();
    ~ShippedCity() override;  // puts the process-wide selections back

    // Sets the level and the device memory, loads "Gameplay" and runs its first frame.
    GameManager& startLevel(int level, int memoryMB = 4096);
    // Plays the level's intro shot through to the moment the character is on foot.
    void playIntro();
    // Walks the character into the vehicle's drive volume, taps the drive button it offers and
    // waits out the hand-over (the advert-loading panel), leaving the player in the vehicle.
    void board(engine::GameObject& vehicle);
    // Taps the centre of the active, interactable button at this object name or path; fails
    // the test if no such button takes the tap.
    void tap(std::string_view button);
    // Puts a finger on the middle of a screen element, or lifts it, then runs a frame.
    void finger(const engine::GameObject& element, bool down);
    // Holds a virtual axis at a value as the touch controls and scripts do; 0 lets it go.
    void hold(std::string_view axis, float value);

    GameManager& manager() { return *manager_; }
    engine::GameObject& character() { return *manager_->mancontroller; }
    // An object by path from a root of the scene ("Players/Car0"); fails the test if absent.
    engine::GameObject& find(const std::string& path);
    // The camera whose picture fills the screen, or null.
    engine::Camera* screenCamera() { return engine::Camera::drawingScreen(world.scene()); }
    // How far the screen's camera is from an object, or infinity with no camera.
    float cameraDistanceTo(const engine::GameObject& object);

    testing_support::TestWorld world;

private:
    GameManager* manager_ = nullptr;
};
