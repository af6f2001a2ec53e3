/*
 * Looks a button up by name, by path or by the command its click runs. Both public searches share
 * one scan of the scene's buttons, firstButton, and differ only in the test they hand it.
 */
#include "platform/ui/ButtonLookup.h"

#include <string>

#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

namespace engine {
namespace {

template <class Matches>
Button* firstButton(const Scene& scene, Matches matches) {
    // Remembers the first match that cannot be pressed while the scan goes on looking for one that
    // can.
    Button* fallback = nullptr;
    for (Button* button : scene.FindObjectsOfType<Button>()) {
        if (!button->isActiveAndEnabled() || !matches(*button)) continue;
        if (button->IsInteractable()) return button;
        if (!fallback) fallback = button;
    }
    return fallback;
}

bool namedAs(const GameObject& object, std::string_view nameOrPath) {
    if (nameOrPath.find('/') == std::string_view::npos) return object.name == nameOrPath;
    const std::string full = object.path();  // "Scene/root/.../name"
    if (full == nameOrPath) return true;
    // Cuts the scene name and the slash after it: "Mainmenu/Canvas/Play" loses 8 + 1 characters
    // and leaves "Canvas/Play".
    const std::string_view fromRoot =
        std::string_view(full).substr(object.scene().name().size() + 1);
    return fromRoot == nameOrPath;
}

}  // namespace

Button* findButton(const Scene& scene, std::string_view nameOrPath) {
    return firstButton(scene, [&](const Button& b) { return namedAs(b.gameObject(), nameOrPath); });
}

Button* findButtonBoundTo(const Scene& scene, std::string_view typeDotCommand) {
    const auto dot = typeDotCommand.find('.');
    if (dot == std::string_view::npos) return nullptr;
    const std::string_view typeName = typeDotCommand.substr(0, dot);
    // Only the first dot splits, so a later one would stay in the command.
    const std::string_view command = typeDotCommand.substr(dot + 1);
    return firstButton(scene, [&](const Button& button) {
        for (const CommandCall& call : button.onClick.calls) {
            const Component* receiver = call.target.get();
            // A target that is gone gives null, so it is tested before its type is read.
            if (call.command == command && receiver && receiver->type().name == typeName)
                return true;
        }
        return false;
    });
}

}  // namespace engine
