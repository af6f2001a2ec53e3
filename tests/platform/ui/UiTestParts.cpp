/*
 * Implements the shared UI test helpers: it registers the recording components, builds a world
 * with one canvas, places elements on it and plays pointer input. The pointer helpers queue a
 * change and then run a frame, so its effects can be checked when they return.
 */
#include "UiTestParts.h"

#include "platform/core/ComponentType.h"

namespace ui_test {

using namespace engine;

ENGINE_REGISTER_COMPONENT(CommandLog);
ENGINE_REGISTER_COMPONENT(PointerRecorder);

// Bindings find commands by these names, so a method left out here could not be called from a
// test's binding.
void CommandLog::describe(Describe<CommandLog>& d) {
    d.command("ping", &CommandLog::ping)
        .command("add", &CommandLog::add)
        .command("say", &CommandLog::say)
        .command("level", &CommandLog::level);
}

void PointerRecorder::note(const char* what, const PointerEvent& e) {
    heard.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                    std::to_string(static_cast<int>(e.position.y)));
}

UiWorld::UiWorld() : canvasObject(world.object("Canvas")) {
    canvasObject.AddComponent<Canvas>();
}

GameObject& UiWorld::element(std::string name, Rect area, GameObject* parent) {
    GameObject& made = world.object(std::move(name), parent ? parent : &canvasObject);
    auto* rect = made.AddComponent<RectTransform>();
    // With anchors and pivot at the bottom left, the size and position of the area can be used
    // unchanged.
    rect->anchorMin = rect->anchorMax = rect->pivot = Vector2::zero();
    rect->sizeDelta = area.size();
    rect->setAnchoredPosition(area.position());
    return made;
}

void UiWorld::press(float x, float y) {
    input.pointerDown(x, y);
    world.frame();
}

void UiWorld::drag(float x, float y) {
    input.pointerMove(x, y);
    world.frame();
}

void UiWorld::release(float x, float y) {
    input.pointerUp(x, y);
    world.frame();
}

void UiWorld::click(float x, float y) {
    press(x, y);
    release(x, y);
}

}  // namespace ui_test
