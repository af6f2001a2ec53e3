#pragma once

#include <string>

#include "ShippedCity.h"
#include "packages/character/CharacterCamera.h"
#include "packages/character/ThirdPersonCharacter.h"
#include "platform/ui/UiSystem.h"

// The shipped city on foot: the look camera turned by the mouse, fire held on the mouse
// button, fingers on the screen through the UI, and the ways to the levels' shooting stages.
class OnFootCity : public ShippedCity {
protected:
    // The on-foot camera the level's manCam carries.
    packages::CharacterCamera& look();
    // Turns the view onto a point by moving the mouse, as a player does.
    void lookAt(engine::Vector3 point);
    // Holds the fire button of the mouse on the enemy until it falls or the time is up;
    // true if it fell.
    bool shootDown(packages::ThirdPersonCharacter& enemy, float seconds = 8);
    // A finger pressed at a screen point, moved by an offset over some frames, and lifted.
    void drag(engine::Vector2 from, engine::Vector2 by);
    // A finger tapping the middle of an object of the interface.
    void touch(const engine::GameObject& element);
    // Plays the level up to its shoot-out: the intro, then in levels 0 and 1 the car driven
    // into the level's "Finish" volume and in level 2 into its jeep point; level 4's comes
    // with the intro. Leaves the character on foot at its shooting position.
    void reachShootingStage(int level);
    // The live enemies of the level, in scene order.
    std::vector<packages::ThirdPersonCharacter*> enemies();

    engine::UiSystem ui{world.engine(), world.input()};

private:
    void turnView(engine::Vector3 point);
    void driveInto(const std::string& volumePath);
};
