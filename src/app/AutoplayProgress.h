#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace packages {
class ThirdPersonCharacter;
}

namespace app {

// The bot's account of a level as the screen shows it, one line a step: what it rides
// ("level 0: in Car4", "level 0: on foot"), the markers it has reached ("level 0: checkpoint 2
// of 3": reached, of reached and still showing) and the enemies it has seen fall ("level 0: 6
// of 6 enemies down"). A line goes out only when something changed.
class AutoplayProgress {
public:
    using Report = std::function<void(const std::string&)>;

    AutoplayProgress(int level, Report report);

    // A marker that counts once it has shown and then gone, or been driven through.
    void addMarker(const engine::GameObject& marker);
    void addEnemy(const packages::ThirdPersonCharacter& enemy);

    // What the player rides now: null on foot. Reported on change.
    void riding(const engine::GameObject* vehicle);
    // A shown marker the bot has been through although it stays up.
    void passed(const engine::GameObject& marker);
    // Markers and enemies as they are this frame, the enemies as seen from the player's eye.
    void look(engine::Vector3 eye);

    // Metres within which a standing enemy shows on the screen: a figure farther off is lost
    // among the streets.
    static constexpr float kSightDistance = 150;
    static bool inView(const packages::ThirdPersonCharacter& enemy, engine::Vector3 eye);

    const std::string& prefix() const { return prefix_; }

private:
    struct Marker {
        const engine::GameObject* object;
        bool seen = false;
        bool reached = false;
    };
    struct Enemy {
        const packages::ThirdPersonCharacter* body;
        bool seen = false;
        bool down = false;
    };

    void lookAtMarkers();
    void lookAtEnemies(engine::Vector3 eye);

    std::string prefix_;  // "level 0: "
    Report report_;
    std::vector<Marker> markers_;
    std::vector<Enemy> enemies_;
    int reached_ = 0;
    int down_ = 0;
    bool ridingKnown_ = false;
    const engine::GameObject* riding_ = nullptr;
};

}  // namespace app
