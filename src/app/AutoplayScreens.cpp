/*
 * Picks the bot's next step from the name of the active scene. Most scenes come down to one
 * button, found through AutoplayView by the command it runs and turned into a tap at a point where
 * a press reaches it. The profile screen can give a typing step instead, and the level screen
 * first works out which level is open. Nothing is remembered between calls: each answer comes from
 * the view and the goal alone, so asking again after a step gives the one that follows.
 */
#include "app/AutoplayScreens.h"

#include <algorithm>
#include <string_view>

#include "app/AutoplayView.h"
#include "frontend/LevelSelection.h"
#include "frontend/SceneNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace app {

namespace {

constexpr std::string_view kSelectLevel = "LevelSelection.SelectLevel";

}  // namespace

std::optional<AutoplayStep> AutoplayScreens::next(const AutoplayView& view,
                                                  const AutoplayGoal& goal) {
    const std::string& scene = view.scene().name();
    if (scene == SceneNames::splash) return click(view, "Splash.Acccept");
    if (scene == SceneNames::profile) return profile(view, goal);
    if (scene == SceneNames::dailyReward) return dailyReward(view);
    if (scene == SceneNames::mainMenu) return click(view, "MainMenu.play");
    if (scene == SceneNames::garage) return click(view, "Vehicalselection.SelectVehicle");
    if (scene == SceneNames::gunSelect) return click(view, "GunSelection.SelectVehicle");
    if (scene == SceneNames::mode) return click(view, "ModeScript.Vorlanmode");
    if (scene == SceneNames::level) return level(view, goal);
    // The complete panel's next goes on to the following level; before the level, the
    // intro's fast-forward.
    if (scene == SceneNames::gameplay) {
        // Both buttons belong to the same scene, so the order decides: forwardspeed is pressed
        // only while next cannot be.
        if (auto next = click(view, "GameManager.next")) return next;
        return click(view, "GameManager.forwardspeed");
    }
    return std::nullopt;
}

// Takes a null button so that a lookup can be passed in directly. The point is worked out here
// because the step carries screen coordinates, not the button.
std::optional<AutoplayStep> AutoplayScreens::click(const AutoplayView& view, engine::Button* button,
                                                   std::string action) {
    if (!button) return std::nullopt;
    const std::optional<engine::Vector2> point = view.pressPoint(*button);
    if (!point) return std::nullopt;
    AutoplayStep press;
    press.action = "clicks " + std::move(action);
    press.tap = point;
    return press;
}

std::optional<AutoplayStep> AutoplayScreens::click(const AutoplayView& view,
                                                   const std::string& typeDotCommand) {
    return click(view, view.button(typeDotCommand), typeDotCommand);
}

// The name first, then on: the field's end of editing saves it.
std::optional<AutoplayStep> AutoplayScreens::profile(const AutoplayView& view,
                                                     const AutoplayGoal& goal) {
    engine::InputField* name = view.field("PlayerData.setname");
    // Once the field holds the wanted name this test fails and the call goes on to the button;
    // without it the bot would type the name for ever.
    if (name && name->text() != goal.playerName) {
        const std::string text = goal.playerName;
        AutoplayStep typing;
        typing.action = "types \"" + text + "\" into " + name->gameObject().path();
        // The text is copied into the step, but the field is held by pointer, so the step must run
        // while the field still exists.
        typing.perform = [name, text] {
            // The text has to be in place before editing ends, as that is when the bound commands
            // run.
            name->setText(text);
            name->EndEdit();
        };
        return typing;
    }
    return click(view, "PlayerData.loadscene");
}

// Collect an earned reward, else claim one that is ready, else go on to the menu.
std::optional<AutoplayStep> AutoplayScreens::dailyReward(const AutoplayView& view) {
    if (auto collect = click(view, "DailyReward.CloseRewardPanel")) return collect;
    if (auto claim = click(view, "DailyReward.ClaimReward")) return claim;
    return click(view, "DailyReward.loadscene");
}

std::optional<AutoplayStep> AutoplayScreens::level(const AutoplayView& view,
                                                   const AutoplayGoal& goal) {
    const auto* screen = view.scene().FindObjectOfType<LevelSelection>();
    if (!screen) return std::nullopt;
    const int chosen = chooseLevel(view, *screen, goal.level);
    const std::string argument = std::to_string(chosen);
    // The argument tells the level buttons apart, since they share one command. If level 0 was
    // chosen as the fallback and its button is covered, the step is empty and the bot waits.
    auto step = click(view, view.button(kSelectLevel, argument),
                      std::string(kSelectLevel) + " " + argument);
    // With level 4 wanted and level 2 the last open one, the note reads "level 4 is locked;
    // choosing level 2 instead". An empty step must not be written to, hence the first test.
    if (step && chosen != goal.level)
        step->note = "level " + std::to_string(goal.level) + " is locked; choosing level " +
                     argument + " instead";
    return step;
}

int AutoplayScreens::chooseLevel(const AutoplayView& view, const LevelSelection& screen,
                                 int wanted) {
    // LevelButton has no entry for level 0, so four entries mean five levels, and a wanted level
    // of 9 starts the search at 4. A negative one skips the loop and gives 0.
    const int levels = static_cast<int>(screen.LevelButton.size()) + 1;
    for (int level = std::min(wanted, levels - 1); level > 0; --level)
        if (levelOpen(view, screen, level)) return level;
    return 0;
}

bool AutoplayScreens::levelOpen(const AutoplayView& view, const LevelSelection& screen, int level) {
    if (level == 0) return true;
    // Level 1 is entry 0. Level 0 has returned above, so the subtraction cannot wrap round for it.
    const auto entry = static_cast<std::size_t>(level - 1);
    if (level < 0 || entry >= screen.LevelButton.size()) return false;
    const engine::GameObject* button = screen.LevelButton[entry].get();
    // The reachable button is looked up by its command and argument, while the lock is read from
    // the LevelButton object; a level needs both to count as open.
    if (!button || !view.button(kSelectLevel, std::to_string(level))) return false;
    // The lock overlay lets presses through to the button under it: it must be looked for.
    const engine::Transform& transform = button->transform();
    // A button without children has no lock overlay. The count is tested first because front() on
    // an empty list is undefined.
    return transform.childCount() == 0 ||
           !transform.children().front()->gameObject().activeInHierarchy();
}

}  // namespace app
