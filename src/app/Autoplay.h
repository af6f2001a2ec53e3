#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayScreens.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class RecordingAdverts;
class Scene;
class UiSystem;
}  // namespace engine

namespace app {

class AutoplayLevel;
class AutoplayView;

// A bot that plays like a patient player: through the front end (privacy, profile name,
// daily reward, menu, the owned vehicle and gun, the mode) to the chosen level, whose intro
// it fast-forwards, and then the level itself to its result (AutoplayLevel). On the screens
// it acts only on what a press would reach, each action a pause after the screen has settled
// on it, so a viewer can follow; it logs every action ("autoplay: clicks MainMenu.play") and
// does none twice on one visit to a screen. Where adverts are on screen (the desktop) it closes each full-screen one once it
// can and waits out the app-open card; in a headless run nothing covers the screen.
//
// Register it with the engine where the script player is (after it, before the input
// service and the UI), and hand it the UI once that is made: until then it sees nothing.
class Autoplay : public engine::FrameListener {
public:
    // Unscaled seconds a screen must show the same next step before the bot takes it.
    static constexpr double kPause = 1.0;
    // A player glances at the screen rather than reading every frame; this also keeps the
    // bot's searches off most frames.
    static constexpr double kLookInterval = 0.1;

    struct Settings {
        AutoplayGoal goal;
        bool advertsOnScreen = false;
    };

    Autoplay(engine::Engine& engine, Settings settings);
    ~Autoplay() override;

    void watch(const engine::UiSystem& ui) { ui_ = &ui; }

    void beginFrame(float unscaledDeltaTime) override;

private:
    void look(double now);
    void noteVisit(const engine::Scene& scene);
    std::optional<AutoplayStep> nextStep(const AutoplayView& view) const;
    std::optional<AutoplayStep> advertStep(engine::RecordingAdverts& adverts) const;
    engine::RecordingAdverts* advertOnScreen() const;
    bool alreadyDone(const AutoplayStep& step) const;
    void take(const AutoplayStep& step);

    engine::Engine& engine_;
    Settings settings_;
    const engine::UiSystem* ui_ = nullptr;
    double nextLook_ = 0;

    // The visit to a screen lasts as long as the scene's first root object.
    std::string visitScene_;
    engine::Ref<engine::GameObject> visitMarker_;
    std::vector<std::string> done_;
    // At play in the gameplay scene, for the visit.
    std::unique_ptr<AutoplayLevel> level_;

    // The step the screen has shown since `pendingSince_`.
    std::string pending_;
    double pendingSince_ = 0;
};

}  // namespace app
