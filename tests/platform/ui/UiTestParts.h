#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace engine {
// Readable rectangles in failure messages.
inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "Rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
}  // namespace engine

namespace ui_test {

// A scene component with public commands of every argument kind; remembers each call.
class CommandLog : public engine::Behaviour {
public:
    std::vector<std::string> heard;

    void ping() { heard.push_back("ping"); }
    void add(int amount) { heard.push_back("add " + std::to_string(amount)); }
    void say(const std::string& words) { heard.push_back("say " + words); }
    void level(float value) { heard.push_back("level " + std::to_string(value)); }

    static void describe(engine::Describe<CommandLog>& d);
};

// Writes down every pointer event it gets.
class PointerRecorder : public engine::Behaviour,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler,
                        public engine::PointerClickHandler,
                        public engine::BeginDragHandler,
                        public engine::DragHandler,
                        public engine::EndDragHandler {
public:
    std::vector<std::string> heard;

    void OnPointerDown(const engine::PointerEvent& e) override { note("down", e); }
    void OnPointerUp(const engine::PointerEvent& e) override { note("up", e); }
    void OnPointerClick(const engine::PointerEvent& e) override { note("click", e); }
    void OnBeginDrag(const engine::PointerEvent& e) override { note("begin", e); }
    void OnDrag(const engine::PointerEvent& e) override { note("drag", e); }
    void OnEndDrag(const engine::PointerEvent& e) override { note("end", e); }

private:
    void note(const char* what, const engine::PointerEvent& e);
};

// A test world with input, the UI system and one canvas over a 1280 x 720 screen (one
// reference unit per pixel).
class UiWorld {
public:
    UiWorld();

    // An element whose rectangle is `area` in its parent's units, from the parent's
    // bottom-left corner.
    engine::GameObject& element(std::string name, engine::Rect area,
                                engine::GameObject* parent = nullptr);
    template <class T>
    T& element(std::string name, engine::Rect area, engine::GameObject* parent = nullptr) {
        return *element(std::move(name), area, parent).AddComponent<T>();
    }

    // Presses and releases the mouse, a frame after each step.
    void press(float x, float y);
    void drag(float x, float y);
    void release(float x, float y);
    void click(float x, float y);

    testing_support::TestWorld world;
    engine::Input& input = engine::Input::install(world.engine());
    engine::UiSystem ui{world.engine(), input};
    engine::GameObject& canvasObject;
};

}  // namespace ui_test
