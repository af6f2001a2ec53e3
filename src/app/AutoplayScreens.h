#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/math/Vector2.h"

namespace engine {
class Button;
}

class LevelSelection;

namespace app {

class AutoplayView;

// One thing the autoplay bot means to do.
struct AutoplayStep {
    std::string action;                  // what the log says: "clicks MainMenu.play"
    std::string note;                    // logged before the action when not empty
    std::function<void()> perform;       // unless it is a tap
    bool repeatable = false;             // may be done again on the same visit to a screen
    std::optional<engine::Vector2> tap;  // the screen point a press lands on
};

// What the bot is after: the player name it types and the level it asks for.
struct AutoplayGoal {
    int level = 0;
    std::string playerName = "Autoplay";
};

// The bot's knowledge of the front-end screens and the level: on each, what a patient player
// does next. Nothing while there is nothing to do yet (a panel still covers the screen, the
// screen has not started) and on a scene it does not know.
class AutoplayScreens {
public:
    static std::optional<AutoplayStep> next(const AutoplayView& view, const AutoplayGoal& goal);

private:
    // The level a player who wants `wanted` plays: it when open, else the last open one before
    // it, whose completion opens the way on.
    // Level 0 is always open; level k (from 1) while its button is reachable and its lock
    // overlay (the first child of LevelButton[k - 1]) is not showing.
    static int chooseLevel(const AutoplayView& view, const LevelSelection& screen, int wanted);
    static std::optional<AutoplayStep> click(const AutoplayView& view, engine::Button* button,
                                             std::string action);
    static std::optional<AutoplayStep> click(const AutoplayView& view,
                                             const std::string& typeDotCommand);
    static std::optional<AutoplayStep> profile(const AutoplayView& view, const AutoplayGoal& goal);
    static std::optional<AutoplayStep> dailyReward(const AutoplayView& view);
    static std::optional<AutoplayStep> level(const AutoplayView& view, const AutoplayGoal& goal);
    static bool levelOpen(const AutoplayView& view, const LevelSelection& screen, int level);
};

}  // namespace app
