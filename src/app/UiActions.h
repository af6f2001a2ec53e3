#pragma once

#include <string>
#include <string_view>

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace app {

// The script's ways of touching the UI, through the same calls a player's touch makes.
// Each returns what was wrong, or an empty text when it was done.
class UiActions {
public:
    // NAME-OR-PATH: the active, interactable button on the object with that name or path.
    // Type.command: the active, interactable button bound to that command of that type.
    // Pressed as a finger at its centre presses it: when something else takes that tap, the
    // answer names what did and the button is not pressed.
    static std::string click(engine::Scene& scene, std::string_view target);
    // TARGET: an object name or path, or Type.field, naming an input field or the text label
    // inside one. Sets its text as if typed: value-changed, then end-of-edit.
    static std::string type(engine::Scene& scene, std::string_view target, const std::string& text);
    // The button the Escape key presses, as a pause key works: a shown resume button first, so
    // that a paused game resumes rather than pausing again behind its own panel, else the pause
    // button; null when there is neither.
    static engine::Button* escapeButton(engine::Scene& scene);
};

}  // namespace app
