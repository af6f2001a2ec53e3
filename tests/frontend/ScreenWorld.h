#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Vector2.h"
#include "support/RecordedEvents.h"
#include "support/TestWorld.h"

namespace engine {
class Text;
class UiSystem;
}  // namespace engine

namespace frontend_testing {

// The store's writes and saves and the scene loads, in order.
class StoreEvents : public testing_support::RecordedEvents {
public:
    void sceneLoaded(std::string_view name, int) override {
        lines.push_back("scene " + std::string(name));
    }
    void activeChanged(const engine::GameObject&, bool) override {}
    void enabledChanged(const engine::Component&, bool) override {}
    void timeScaleChanged(float) override {}
    void volumeChanged(float) override {}
    void sound(const engine::GameObject&, std::string_view) override {}
    void log(std::string_view, std::string_view) override {}
    void commandCalled(const engine::Component&, std::string_view) override {}
};

// A test world that knows the front end's real scene files (content/scenes) and opens them as
// the game does. "Gameplay" is an empty stand-in: these tests end where a level begins.
class ScreenWorld {
public:
    ScreenWorld();
    ~ScreenWorld();

    testing_support::TestWorld& world() { return world_; }
    engine::Engine& engine() { return world_.engine(); }
    engine::Scene& scene() { return world_.scene(); }
    engine::MemoryStore& store() { return world_.store(); }
    engine::TestDevice& device() { return world_.device(); }
    engine::RecordingAdverts& adverts() { return world_.adverts(); }
    testing_support::CapturedLog& log() { return world_.log(); }
    StoreEvents& events() { return events_; }

    // Loads the scene now and runs one frame of no length, so that every screen has started
    // and the device clock still reads what the test set.
    void open(std::string_view sceneName);
    void frames(int count) { world_.frames(count); }
    void advance(float seconds) { world_.advance(seconds); }
    std::string sceneName() { return scene().name(); }

    // The one object of the active scene whose path ends in this name or "parent/name",
    // active or not; fails the test when there is none or more than one.
    engine::GameObject& object(std::string_view name);
    bool isActive(std::string_view name) { return object(name).activeInHierarchy(); }
    // The text of the label on the object (or its first child that has one).
    std::string text(std::string_view name);
    // Taps the centre of the button as a player would; false when the tap does not press it
    // (inactive, not interactable, or covered by something else there).
    bool click(std::string_view name);
    // A finger down and up at a screen point, a frame of no length each.
    void tapAt(engine::Vector2 point);
    // Types into the input field and ends the edit, as a player would.
    void type(std::string_view name, std::string_view typed);

    template <class T>
    T& screen() {
        T* found = scene().FindObjectOfType<T>(true);
        if (!found) throw std::runtime_error("the scene has no such screen component");
        return *found;
    }

    // Requests of one advert kind so far.
    int advertCount(engine::AdvertKind kind);

private:
    testing_support::TestWorld world_;
    StoreEvents events_;
    std::unique_ptr<engine::UiSystem> ui_;  // turns the taps into button presses
};

}  // namespace frontend_testing
