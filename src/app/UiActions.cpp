/*
 * Finds the UI element a script names and works it through its own press and edit calls, or picks
 * the button that the Escape key stands for. A target is first tested for a registered type before
 * its first dot, which decides between lookup by binding or field and lookup by object name.
 * Checks come before the element is changed, so a refusal from them leaves it as it was and
 * returns the reason as text.
 */
#include "app/UiActions.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/ComponentSearch.h"
#include "app/FieldPath.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonLookup.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HandlerAbove.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace app {

namespace {

// "Type.command" or "Type.field" with a registered Type; anything else names an object.
const engine::ComponentType* typePrefix(std::string_view target, std::string_view& rest) {
    // Only the first dot splits: with a registered type Shop, "Shop.item.label" leaves
    // "item.label" in rest. If the part before the dot is no registered type, rest is untouched
    // and null is returned, so an object whose name contains a dot can still be found by name. The
    // rest is a view into target and lives no longer than its characters.
    const auto dot = target.find('.');
    if (dot == std::string_view::npos) return nullptr;
    const engine::ComponentType* type = engine::ComponentType::find(target.substr(0, dot));
    if (type) rest = target.substr(dot + 1);
    return type;
}

// A script's click is a tap at the button's centre: whatever lies on top there (a lock
// overlay, a panel in front) takes it instead, and a button on a hidden canvas gets nothing.
std::string press(engine::Button* button, const std::string& what, const engine::Scene& scene) {
    // Null is accepted, so that click can hand over the result of its lookup directly.
    if (!button) return "there is no active button " + what + " in scene \"" + scene.name() + "\"";
    const std::string path = button->gameObject().path();
    // The same screen size serves both the button's rectangle and the hit test, so the centre is
    // in the pixel space the test works in.
    const engine::Vector2 screenSize = button->engine().input().screenSize();
    const engine::Vector2 centre =
        engine::RectTransform::screenRectOf(button->gameObject(), screenSize).center();
    engine::Graphic* hit = engine::raycastTargetAt(scene, centre, screenSize);
    if (!hit) return "nothing on screen takes a tap at the centre of " + path;
    // The graphic that is hit may be a child of the button, such as its label, so the comparison
    // is with the click handler found from it and not with the graphic itself.
    engine::GameObject* taker =
        engine::handlerAbove<engine::PointerClickHandler>(&hit->gameObject());
    // With no handler at all, taker is null and also differs from the button; the message then
    // names the graphic that was hit.
    if (taker != &button->gameObject())
        return "the tap at the centre of " + path + " lands on " +
               (taker ? taker : &hit->gameObject())->path();
    if (!button->Click()) return "the button " + path + " is not interactable";
    return {};
}

// The input field a type command means: on the object, or around the text label named.
engine::InputField* fieldAround(engine::Object* target) {
    // A target may be an object or a component on one. Both casts give null for null or for
    // anything else, and the function then returns null.
    engine::GameObject* object = dynamic_cast<engine::GameObject*>(target);
    if (auto* component = dynamic_cast<engine::Component*>(target))
        object = &component->gameObject();
    if (!object) return nullptr;
    // The object's own field wins; the parents are searched only when it has none, which is the
    // case of a label inside a field.
    if (auto* field = object->GetComponent<engine::InputField>()) return field;
    return object->GetComponentInParent<engine::InputField>(true);
}

// Only the name is lowered, so the word must be given in lower case: "ResumeButton" contains
// "resume". The unsigned char matters because tolower is undefined for negative values, which
// bytes beyond ASCII can be as plain char.
bool nameHas(std::string name, std::string_view word) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find(word) != std::string::npos;
}

}  // namespace

std::string UiActions::click(engine::Scene& scene, std::string_view target) {
    std::string_view command;
    // Only the yes or no is used here; the lookup gets the whole "Type.command" text.
    if (typePrefix(target, command))
        return press(engine::findButtonBoundTo(scene, target), "bound to " + std::string(target),
                     scene);
    return press(engine::findButton(scene, target), "\"" + std::string(target) + "\"", scene);
}

std::string UiActions::type(engine::Scene& scene, std::string_view target,
                            const std::string& text) {
    engine::Object* named = nullptr;
    std::string_view field;
    if (typePrefix(target, field)) {
        // A failed lookup is thrown, while this class reports by returned text, so the exception
        // is turned into its message here.
        try {
            named = FieldPath::resolve(scene, target).object();
        } catch (const LookupError& error) {
            return error.what();
        }
        if (!named) return std::string(target) + " does not refer to an object or component";
    } else {
        named = findObject(scene, target);
        if (!named)
            return "there is no object \"" + std::string(target) + "\" in scene \"" + scene.name() +
                   "\"";
    }
    engine::InputField* input = fieldAround(named);
    if (!input) return std::string(target) + " is not an input field or the text inside one";
    // Tested before the text is set, so a refused field keeps its old text and no handler runs.
    if (!input->IsInteractable())
        return "the input field " + input->gameObject().path() + " is inactive or not interactable";
    input->setText(text);
    input->EndEdit();
    return {};
}

engine::Button* UiActions::escapeButton(engine::Scene& scene) {
    engine::Button* pause = nullptr;
    for (engine::Button* button : scene.FindObjectsOfType<engine::Button>()) {
        if (!button->IsInteractable()) continue;
        const std::string& name = button->gameObject().name;
        if (nameHas(name, "resume")) return button;
        // The first pause button is only remembered, because a resume button may still follow:
        // with PauseButton before ResumeButton the loop goes on and returns the latter. A name
        // containing both words counts as resume.
        if (!pause && nameHas(name, "pause")) pause = button;
    }
    return pause;
}

}  // namespace app
