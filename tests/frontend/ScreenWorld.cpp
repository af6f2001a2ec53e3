/*
 * Runs the game's real scenes without a display or sound and gives tests a player's hands and
 * eyes: open a scene, find an object, tap it, type, read a label. The constructor registers the
 * scenes and attaches the event system and the UI, and the destructor undoes the last two before
 * the world goes. Opening and tapping use frames of zero length, so only a test's own waits move
 * the clock.
 */
#include "ScreenWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/audio/SilentAudio.h"
#include "platform/content/SceneFiles.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace frontend_testing {

namespace {

const std::filesystem::path kContent = std::filesystem::path(CITYGAME_SOURCE_DIR) / "content";

}  // namespace

ScreenWorld::ScreenWorld() {
    // The screens find links.json through the content folder, as the game does.
    setenv("CITYGAME_CONTENT", kContent.c_str(), 1);
    engine::SilentAudio::install(engine());
    for (const std::string& name : engine::readSceneList(kContent / "scenes")) {
        if (name == "Gameplay") {
            // Known by name only, so the list stays complete without building the level from a
            // file.
            world_.addScene(name);
        } else {
            world_.addScene(name, engine::sceneBuilder(kContent / "scenes" / (name + ".json")));
        }
    }
    engine().setEvents(&events_);
    ui_ = std::make_unique<engine::UiSystem>(engine(), world_.input());
}

ScreenWorld::~ScreenWorld() {
    // The UI was built on the engine and its input, so it goes while both still exist.
    ui_.reset();
    engine().setEvents(nullptr);
}

void ScreenWorld::open(std::string_view sceneName) {
    engine().scenes().loadImmediately(sceneName);
    world_.frame(0);
}

engine::GameObject& ScreenWorld::object(std::string_view name) {
    engine::GameObject* match = nullptr;
    int count = 0;
    // The leading slash makes whole path parts match: "Name" finds "Profile/Name" but not
    // "Profile/NickName".
    const std::string suffix = "/" + std::string(name);
    for (engine::GameObject* candidate : scene().objectsInHierarchyOrder()) {
        const std::string path = candidate->path();
        if (path.size() >= suffix.size() && path.ends_with(suffix)) {
            match = candidate;
            ++count;
        }
    }
    // None or several both throw, so a test cannot quietly look at the wrong object.
    if (count != 1) {
        throw std::runtime_error(std::to_string(count) + " objects named \"" + std::string(name) +
                                 "\" in scene " + scene().name());
    }
    return *match;
}

std::string ScreenWorld::text(std::string_view name) {
    auto* label = object(name).GetComponentInChildren<engine::Text>(true);
    if (!label) throw std::runtime_error("no text on \"" + std::string(name) + "\"");
    return label->text;
}

bool ScreenWorld::click(std::string_view name) {
    engine::GameObject& target = object(name);
    auto* button = target.GetComponent<engine::Button>();
    if (!button) throw std::runtime_error("\"" + std::string(name) + "\" is no button");
    // Shared with the listener, which stays on the button after this call returns. It remains
    // false if the tap never reaches the button, for example under a covering panel.
    auto pressed = std::make_shared<bool>(false);
    button->onClick.AddListener([pressed] { *pressed = true; });
    tapAt(engine::RectTransform::screenRectOf(target, world_.input().screenSize()).center());
    return *pressed;
}

void ScreenWorld::tapAt(engine::Vector2 point) {
    world_.input().pointerDown(point.x, point.y);
    // Press and release each get their own frame, so the UI sees both states.
    world_.frame(0);
    world_.input().pointerUp(point.x, point.y);
    world_.frame(0);
}

void ScreenWorld::type(std::string_view name, std::string_view typed) {
    auto* field = object(name).GetComponent<engine::InputField>();
    if (!field) throw std::runtime_error("\"" + std::string(name) + "\" is no input field");
    field->setText(typed);
    field->EndEdit();
}

int ScreenWorld::advertCount(engine::AdvertKind kind) {
    int count = 0;
    for (const auto& request : world_.adverts().requests()) count += request.kind == kind;
    return count;
}

}  // namespace frontend_testing
