#pragma once

#include <optional>
#include <string_view>

#include "platform/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Scene;
class UiSystem;
}  // namespace engine

namespace app {

// What the autoplay bot sees of the active scene: the widgets a player could work right now.
// A widget counts only when it is active, interactable and on top at its centre, so a
// loading panel or a lock over it keeps the bot's hands off, as it would a player's.
// Widgets are found by the commands they are bound to, so that layout renames don't matter.
class AutoplayView {
public:
    AutoplayView(const engine::Scene& scene, const engine::UiSystem& ui,
                 engine::Vector2 screenSize);

    const engine::Scene& scene() const { return scene_; }

    // The button whose click runs Type.command ("MainMenu.play"); null unless reachable.
    engine::Button* button(std::string_view typeDotCommand) const;
    // The same, among the buttons that pass this argument ("LevelSelection.SelectLevel", "2").
    engine::Button* button(std::string_view typeDotCommand, std::string_view argument) const;
    // The input field whose end of editing runs Type.command; null unless reachable.
    engine::InputField* field(std::string_view typeDotCommand) const;
    // A press somewhere on the widget lands on it: nothing drawn above catches it there. The
    // centre is tried first, then the parts that still show round a picture laid over it.
    template <class Widget>
    bool reachable(const Widget& widget) const {
        return pressPoint(widget).has_value();
    }
    // Where on the screen a press lands on the widget; none when nowhere.
    template <class Widget>
    std::optional<engine::Vector2> pressPoint(const Widget& widget) const;

private:
    const engine::GameObject* topmostAt(engine::Vector2 point) const;

    const engine::Scene& scene_;
    const engine::UiSystem& ui_;
    engine::Vector2 screenSize_;
};

}  // namespace app
