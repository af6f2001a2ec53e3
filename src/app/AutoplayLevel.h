#pragma once

#include <string>
#include <vector>

#include "app/AutoplayPilot.h"
#include "app/AutoplayProgress.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class Rigidbody;
class Scene;
}  // namespace engine

namespace packages {
class CharacterCamera;
class MinimapRoute;
class RoadNetwork;
class ThirdPersonCharacter;
}  // namespace packages

class EnemyAI;
class GameManager;

namespace app {

class AutoplayHand;
class AutoplayView;

// The bot at play in a level, from the moment the level hands over to the player until its
// result shows. Each frame it sees what a player sees (who it plays now, the level's mission
// volumes still waiting, the minimap's goal, the enemies standing, the buttons on offer) and
// answers with a player's inputs only: taps on reachable buttons, the "Horizontal"/"Vertical"
// axes, keys, the mouse's look and its fire button. Every change of mind is logged
// ("autoplay: drives to Levels/Level0/MissionStart"), and every step of the level is reported
// through AutoplayProgress.
class AutoplayLevel {
public:
    AutoplayLevel(engine::Engine& engine, const engine::Scene& scene, GameManager& manager,
                  AutoplayHand& hand, AutoplayProgress::Report report);
    ~AutoplayLevel();

    void play(const AutoplayView& view, float deltaTime);
    // True once the complete or the fail panel shows: there is nothing left to play.
    bool over() const;
    bool completed() const;
    bool failed() const;
    int level() const { return level_; }
    // The story's last level: its complete panel's next leads back to the main menu.
    bool lastLevel() const;
    // The last decision, as logged ("drives to Gameplay/Levels/Level0/Finish").
    const std::string& doing() const { return decision_; }

private:
    enum class Role { Watching, OnFoot, Vehicle, Helicopter };

    struct Volume {
        engine::GameObject* object;
        std::string tag;
        // Driven through: a volume that stays on after it has done its work (the police-off
        // point) is not the next goal for ever.
        bool passed = false;
    };

    Role role() const;
    void report(Role now);
    engine::Vector3 playerAt(Role now) const;
    void playOnFoot(const AutoplayView& view, float deltaTime);
    void playVehicle(float deltaTime);
    void playHelicopter(float deltaTime);

    // 1. An enemy within its gun's reach is fought. 2. A volume the character walks into is
    // walked to. 3. Volumes that want a vehicle: a drive button on offer is tapped, else the
    // nearest vehicle is walked to. 4. An enemy standing in view is hunted. 5. Else the
    // minimap's goal.
    packages::ThirdPersonCharacter* enemyInSight(engine::Vector3 from, float range) const;
    const Volume* nextVolume(bool onFoot) const;
    void markPassed(engine::Vector3 vehicleAt);
    bool tapDriveButton(const AutoplayView& view);
    // The volume a vehicle's driver walks into: its first child.
    static engine::GameObject* driveVolume(const engine::GameObject& vehicle);
    engine::GameObject* nearestVehicle(engine::Vector3 from) const;
    engine::GameObject* routeGoal() const;

    void fight(packages::ThirdPersonCharacter& enemy, float deltaTime);
    // The helicopter's machine gun, held while an enemy unit in reach is under its nose.
    void fireAtUnits();
    void pullTrigger(bool on);
    void walkTo(const engine::GameObject& goal, float deltaTime);
    // Turns the look camera towards a heading and pitch, as far as a hand moves the mouse in
    // one frame.
    void look(float heading, float pitch, float deltaTime);

    engine::GameObject* drivenVehicle() const;
    engine::GameObject* helicopterGoal() const;

    // Logs the decision ("drives to Levels/Level0/Finish") when it differs from the last.
    void decide(const char* verb, const engine::GameObject* object = nullptr);
    void hold(const PilotControls& controls);
    void letGo();

    engine::Engine& engine_;
    GameManager& manager_;
    AutoplayHand& hand_;
    int level_;
    std::vector<Volume> volumes_;
    std::vector<packages::ThirdPersonCharacter*> enemies_;
    std::vector<engine::GameObject*> helicopterCheckpoints_;
    std::vector<EnemyAI*> units_;  // the helicopter's targets on the ground
    engine::GameObject* helicopter_ = nullptr;
    packages::RoadNetwork* roads_ = nullptr;
    packages::MinimapRoute* minimapRoute_ = nullptr;
    packages::CharacterCamera* lookCamera_ = nullptr;

    std::vector<engine::Button*> driveButtons_;  // car, motorbike, bicycle

    AutoplayPilot pilot_;
    Role playing_ = Role::Watching;
    const char* verb_ = nullptr;
    const engine::GameObject* decidedOn_ = nullptr;
    std::string decision_;
    AutoplayProgress progress_;
    bool courseMarked_ = false;  // the helicopter's checkpoints are counted once it flies
    float boardingFor_ = 0;      // s of the hand-over still to wait after a tap
    bool firing_ = false;
    bool sprinting_ = false;
    bool lifting_ = false;
};

}  // namespace app
