#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayHand.h"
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
// does none twice on one visit to a screen. Where adverts are on screen (the desktop) it closes
// each full-screen one once it can and waits out the app-open card; in a headless run nothing
// covers the screen.
//
// It reports each step of a level on the progress stream ("level 0: in Car4", "level 0:
// complete in 412 s") and ends the run with its result: the goal reached (the chosen level
// complete, or with the whole game every level and the main menu again), the level failed
// ("failed: ..."), or no step for a long while ("stuck: ..."). A locked level is reached by
// playing the levels before it.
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
    // Unscaled seconds without a single step after which the bot gives up as stuck: longer
    // than any drive between two markers, and unscaled so that a stopped clock cannot hide it.
    static constexpr double kStuckAfter = 300;

    struct Settings {
        AutoplayGoal goal;
        bool advertsOnScreen = false;
        // From the first level through the last, back to the main menu.
        bool wholeGame = false;
        // Where the progress lines go besides the log; none when null.
        std::ostream* progress = nullptr;
    };

    enum class Outcome { Playing, Done, Failed, Stuck };

    Autoplay(engine::Engine& engine, Settings settings);
    ~Autoplay() override;

    void watch(const engine::UiSystem& ui) { ui_ = &ui; }

    void beginFrame(float unscaledDeltaTime) override;

    Outcome outcome() const { return outcome_; }
    // The exit status the run ends with once the bot has its result.
    std::optional<int> exitStatus() const;

private:
    void followLevel();
    void noticeStuck(double now);
    void report(const std::string& line);
    void finish(Outcome outcome, const std::string& line);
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
    AutoplayHand hand_;
    double nextLook_ = 0;

    // The visit to a screen lasts as long as the scene's first root object.
    std::string visitScene_;
    engine::Ref<engine::GameObject> visitMarker_;
    std::vector<std::string> done_;
    // At play in the gameplay scene, for the visit.
    std::unique_ptr<AutoplayLevel> level_;

    Outcome outcome_ = Outcome::Playing;
    double lastStep_ = 0;
    bool levelReported_ = false;  // the visit's complete line is out
    bool lastLevelComplete_ = false;

    // The step the screen has shown since `pendingSince_`.
    std::string pending_;
    double pendingSince_ = 0;
};

}  // namespace app
