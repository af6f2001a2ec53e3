/*
 * Finds buttons and input fields by the Type.command they run and lets through only those a press
 * can reach. Each lookup ends in pressPoint(), which tries points across the widget's screen
 * rectangle and asks the UI what lies on top there. The scene and the UI system are held by
 * reference and must outlive the view; nothing is cached, so every call sees the current state.
 */
#include "app/AutoplayView.h"

#include <array>
#include <optional>
#include <vector>

#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonLookup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace app {

namespace {

// One of the calls runs Type.command (with this argument, when one is asked for).
bool bindsTo(const std::vector<engine::CommandCall>& calls, std::string_view typeDotCommand,
             std::optional<std::string_view> argument = std::nullopt) {
    // "MainMenu.play" splits into the type MainMenu and the command play; a name without a dot
    // matches nothing.
    const auto dot = typeDotCommand.find('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view typeName = typeDotCommand.substr(0, dot);
    const std::string_view command = typeDotCommand.substr(dot + 1);
    for (const engine::CommandCall& call : calls) {
        const engine::Component* receiver = call.target.get();
        // A call whose target is null is passed over. Without a wanted argument, a call matches
        // whatever argument it carries.
        if (receiver && receiver->type().name == typeName && call.command == command &&
            (!argument || call.argument == *argument))
            return true;
    }
    return false;
}

}  // namespace

AutoplayView::AutoplayView(const engine::Scene& scene, const engine::UiSystem& ui,
                           engine::Vector2 screenSize)
    : scene_(scene), ui_(ui), screenSize_(screenSize) {}

engine::Button* AutoplayView::button(std::string_view typeDotCommand) const {
    // Only the one button the lookup returns is tested, so if it is covered the answer is null.
    // The overload with an argument goes on to further matches instead.
    engine::Button* found = engine::findButtonBoundTo(scene_, typeDotCommand);
    return found && reachable(*found) ? found : nullptr;
}

engine::Button* AutoplayView::button(std::string_view typeDotCommand,
                                     std::string_view argument) const {
    for (engine::Button* each : scene_.FindObjectsOfType<engine::Button>()) {
        if (bindsTo(each->onClick.calls, typeDotCommand, argument) && reachable(*each)) return each;
    }
    return nullptr;
}

engine::InputField* AutoplayView::field(std::string_view typeDotCommand) const {
    for (engine::InputField* each : scene_.FindObjectsOfType<engine::InputField>()) {
        if (bindsTo(each->onEndEdit.calls, typeDotCommand) && reachable(*each)) return each;
    }
    return nullptr;
}

template <class Widget>
std::optional<engine::Vector2> AutoplayView::pressPoint(const Widget& widget) const {
    if (!widget.IsInteractable()) return std::nullopt;
    // Across the widget and up to its edges, where a thumb finds what still shows.
    constexpr std::array<float, 5> kAlong = {0.5f, 0.25f, 0.75f, 0.05f, 0.95f};
    // The rectangle depends on screenSize_, which is fixed when the view is made; after a resize a
    // new view is needed.
    const engine::Rect rect = engine::RectTransform::screenRectOf(widget.gameObject(), screenSize_);
    // Up to 25 points are tried, the centre first. For a rectangle at (10, 20) of 200 by 100 they
    // begin with (110, 70), then (110, 45).
    for (float across : kAlong) {
        for (float up : kAlong) {
            const engine::Vector2 point{rect.x + rect.width * across, rect.y + rect.height * up};
            const engine::GameObject* hit = topmostAt(point);
            // A press goes to the nearest widget at or above what it lands on, as the UI
            // routes it.
            if (hit && hit->template GetComponentInParent<Widget>() == &widget) return point;
        }
    }
    return std::nullopt;
}

// The template's body is in this file, so each widget type used elsewhere must be instantiated
// here or the program will not link.
template std::optional<engine::Vector2> AutoplayView::pressPoint(const engine::Button&) const;
template std::optional<engine::Vector2> AutoplayView::pressPoint(const engine::InputField&) const;

const engine::GameObject* AutoplayView::topmostAt(engine::Vector2 point) const {
    const engine::Graphic* graphic = ui_.Raycast(scene_, point);
    return graphic ? &graphic->gameObject() : nullptr;
}

}  // namespace app
