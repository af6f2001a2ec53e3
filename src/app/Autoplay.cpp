#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "app/AutoplayLevel.h"
#include "app/AutoplayView.h"
#include "frontend/SceneNames.h"
#include "level/GameManager.h"
#include "platform/ads/RecordingAdverts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"

namespace app {

namespace {

// Frame times add up in binary: 60 frames of 1/60 s may fall a hair short of 1 s.
constexpr double kTimeTolerance = 1e-6;

const char* advertName(engine::AdvertKind kind) {
    switch (kind) {
        case engine::AdvertKind::Rewarded:
            return "rewarded video";
        case engine::AdvertKind::AppOpen:
            return "app-open advert";
        default:
            return "interstitial advert";
    }
}

}  // namespace

Autoplay::Autoplay(engine::Engine& engine, Settings settings)
    : engine_(engine), settings_(std::move(settings)), hand_(engine) {}

Autoplay::~Autoplay() = default;

// The screens are glanced at; the level is played every frame, as hands on the controls are.
void Autoplay::beginFrame(float /*unscaledDeltaTime*/) {
    const double now = engine_.time().unscaledTimeExact();
    hand_.lift();
    if (outcome_ != Outcome::Playing || !ui_ || !engine_.scenes().hasActiveScene()) return;
    // Every frame: a level reloaded under the bot must not be played on with the old one.
    noteVisit(engine_.activeScene());
    if (outcome_ != Outcome::Playing) return;
    if (now + kTimeTolerance >= nextLook_) {
        nextLook_ = now + kLookInterval;
        look(now);
    }
    if (outcome_ == Outcome::Playing && level_ && !advertOnScreen()) {
        const AutoplayView view(engine_.activeScene(), *ui_, engine_.input().screenSize());
        level_->play(view, engine_.time().deltaTime());
        followLevel();
    }
    noticeStuck(now);
}

std::optional<int> Autoplay::exitStatus() const {
    switch (outcome_) {
        case Outcome::Playing:
            return std::nullopt;
        case Outcome::Done:
            return 0;
        default:
            return 1;
    }
}

// The level's result as its panel shows it: a failure ends the run, a completion the visit
// (the run too when it was the level asked for).
void Autoplay::followLevel() {
    if (level_->failed()) {
        finish(Outcome::Failed,
               "failed: level " + std::to_string(level_->level()) + ": the level failed" +
                   (level_->doing().empty() ? "" : " as the bot " + level_->doing()));
        return;
    }
    if (!level_->completed() || levelReported_) return;
    levelReported_ = true;
    const auto seconds = std::lround(engine_.time().timeSinceLevelLoadExact());
    report("level " + std::to_string(level_->level()) + ": complete in " + std::to_string(seconds) +
           " s");
    lastLevelComplete_ = level_->lastLevel();
    if (!settings_.wholeGame && level_->level() >= settings_.goal.level) finish(Outcome::Done, {});
}

void Autoplay::noticeStuck(double now) {
    if (outcome_ != Outcome::Playing || now - lastStep_ < kStuckAfter) return;
    const std::string where = level_ ? "level " + std::to_string(level_->level())
                                     : "the " + engine_.activeScene().name() + " screen";
    const std::string what =
        level_ && !level_->doing().empty() ? "the bot " + level_->doing() : "nothing to press";
    finish(Outcome::Stuck, "stuck: " + where + ": " + what + ", and no step for " +
                               std::to_string(std::lround(kStuckAfter)) + " s");
}

void Autoplay::report(const std::string& line) {
    lastStep_ = engine_.time().unscaledTimeExact();
    engine_.log().info("autoplay: " + line);
    if (settings_.progress) *settings_.progress << line << std::endl;
}

// The hands come off the controls and the game is left, as a player puts the phone down.
void Autoplay::finish(Outcome outcome, const std::string& line) {
    if (!line.empty()) report(line);
    outcome_ = outcome;
    level_.reset();
    engine_.device().quit();
}

// 1. See what a player would do next. 2. Once the screen has shown that same step for the
// pause, take it.
void Autoplay::look(double now) {
    const engine::Scene& scene = engine_.activeScene();
    const AutoplayView view(scene, *ui_, engine_.input().screenSize());
    const std::optional<AutoplayStep> step = nextStep(view);
    if (!step || alreadyDone(*step)) {
        pending_.clear();
        return;
    }
    if (step->action != pending_) {
        pending_ = step->action;
        pendingSince_ = now;
        return;
    }
    if (now - pendingSince_ + kTimeTolerance < kPause) return;
    take(*step);
    pending_.clear();
}

void Autoplay::noteVisit(const engine::Scene& scene) {
    if (visitMarker_ && scene.name() == visitScene_) return;
    visitScene_ = scene.name();
    visitMarker_ = scene.roots().empty() ? nullptr : &scene.roots().front()->gameObject();
    done_.clear();
    pending_.clear();
    level_.reset();
    levelReported_ = false;
    if (settings_.wholeGame && lastLevelComplete_ && scene.name() == SceneNames::mainMenu) {
        finish(Outcome::Done, "game complete in " +
                                  std::to_string(std::lround(engine_.time().unscaledTimeExact())) +
                                  " s");
        return;
    }
    if (scene.name() != SceneNames::gameplay) return;
    if (auto* manager = scene.FindObjectOfType<GameManager>(true))
        level_ = std::make_unique<AutoplayLevel>(engine_, scene, *manager, hand_,
                                                 [this](const std::string& line) { report(line); });
}

// A full-screen advert takes every press: while one is up the bot deals with it and nothing
// else.
std::optional<AutoplayStep> Autoplay::nextStep(const AutoplayView& view) const {
    if (engine::RecordingAdverts* adverts = advertOnScreen()) return advertStep(*adverts);
    return AutoplayScreens::next(view, settings_.goal);
}

engine::RecordingAdverts* Autoplay::advertOnScreen() const {
    if (!settings_.advertsOnScreen) return nullptr;
    auto* adverts = dynamic_cast<engine::RecordingAdverts*>(&engine_.adverts());
    return adverts && adverts->fullScreen() ? adverts : nullptr;
}

// The app-open card goes by itself; the others wait for their close button.
std::optional<AutoplayStep> Autoplay::advertStep(engine::RecordingAdverts& adverts) const {
    const engine::AdvertKind kind = adverts.fullScreen()->kind;
    if (kind == engine::AdvertKind::AppOpen || !adverts.canCloseFullScreen()) return std::nullopt;
    AutoplayStep close;
    close.action = std::string("closes the ") + advertName(kind);
    close.perform = [&adverts] { adverts.closeFullScreen(); };
    close.repeatable = true;
    return close;
}

bool Autoplay::alreadyDone(const AutoplayStep& step) const {
    return !step.repeatable && std::find(done_.begin(), done_.end(), step.action) != done_.end();
}

void Autoplay::take(const AutoplayStep& step) {
    if (!step.note.empty()) engine_.log().info("autoplay: " + step.note);
    engine_.log().info("autoplay: " + step.action);
    if (!step.repeatable) done_.push_back(step.action);
    lastStep_ = engine_.time().unscaledTimeExact();
    if (step.tap)
        hand_.tap(*step.tap);
    else
        step.perform();
}

}  // namespace app
