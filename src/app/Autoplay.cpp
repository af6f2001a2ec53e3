#include "app/Autoplay.h"

#include <algorithm>

#include "app/AutoplayLevel.h"
#include "app/AutoplayView.h"
#include "frontend/SceneNames.h"
#include "level/GameManager.h"
#include "platform/ads/RecordingAdverts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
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
    : engine_(engine), settings_(std::move(settings)) {}

Autoplay::~Autoplay() = default;

// The screens are glanced at; the level is played every frame, as hands on the controls are.
void Autoplay::beginFrame(float /*unscaledDeltaTime*/) {
    const double now = engine_.time().unscaledTimeExact();
    if (!ui_ || !engine_.scenes().hasActiveScene()) return;
    if (now + kTimeTolerance >= nextLook_) {
        nextLook_ = now + kLookInterval;
        look(now);
    }
    if (level_ && !advertOnScreen()) {
        const AutoplayView view(engine_.activeScene(), *ui_, engine_.input().screenSize());
        level_->play(view, engine_.time().deltaTime());
    }
}

// 1. Note a new visit. 2. See what a player would do next. 3. Once the screen has shown that
// same step for the pause, take it.
void Autoplay::look(double now) {
    const engine::Scene& scene = engine_.activeScene();
    noteVisit(scene);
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
    if (scene.name() == visitScene_ && visitMarker_) return;
    visitScene_ = scene.name();
    visitMarker_ = scene.roots().empty() ? nullptr : &scene.roots().front()->gameObject();
    done_.clear();
    pending_.clear();
    level_.reset();
    if (scene.name() != SceneNames::gameplay) return;
    if (auto* manager = scene.FindObjectOfType<GameManager>(true))
        level_ = std::make_unique<AutoplayLevel>(engine_, scene, *manager);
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
    return AutoplayStep{std::string("closes the ") + advertName(kind),
                        {},
                        [&adverts] { adverts.closeFullScreen(); },
                        true};
}

bool Autoplay::alreadyDone(const AutoplayStep& step) const {
    return !step.repeatable && std::find(done_.begin(), done_.end(), step.action) != done_.end();
}

void Autoplay::take(const AutoplayStep& step) {
    if (!step.note.empty()) engine_.log().info("autoplay: " + step.note);
    engine_.log().info("autoplay: " + step.action);
    if (!step.repeatable) done_.push_back(step.action);
    step.perform();
}

}  // namespace app
