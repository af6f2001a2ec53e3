#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"

namespace engine {

Engine::Engine() : scenes_(*this) {}

Engine::~Engine() {
    scenes_.unloadActive();
}

void Engine::addFrameListener(FrameListener& listener) {
    frameListeners_.push_back(&listener);
}

void Engine::removeFrameListener(FrameListener& listener) {
    std::erase(frameListeners_, &listener);
}

void Engine::setTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        log().warning("time scale must be a finite number of at least 0; kept " +
                      std::to_string(time_.timeScale_));
        return;
    }
    time_.timeScale_ = scale;
    if (auto* sink = events()) sink->timeScaleChanged(scale);
}

void Engine::setFixedDeltaTime(float step) {
    // A step of 0 would never finish the fixed-step loop.
    if (!std::isfinite(step) || step <= 0) {
        log().warning("fixed delta time must be a finite number above 0; kept " +
                      std::to_string(time_.fixedDeltaTime_));
        return;
    }
    time_.fixedDeltaTime_ = step;
}

void Engine::setMaximumDeltaTime(float cap) {
    if (!std::isfinite(cap) || cap <= 0) {
        log().warning("maximum delta time must be a finite number above 0; kept " +
                      std::to_string(time_.maximumDeltaTime_));
        return;
    }
    time_.maximumDeltaTime_ = cap;
}

void Engine::noteSceneLoaded() {
    time_.sceneStart_ = time_.gameTime_;
}

void Engine::applicationPause(bool paused) {
    if (scenes_.hasActiveScene()) activeScene().applicationPause(paused);
}

void Engine::frame(float unscaledDeltaTime) {
    if (!std::isfinite(unscaledDeltaTime) || unscaledDeltaTime < 0) unscaledDeltaTime = 0;
    ++time_.frameCount_;
    time_.unscaledDeltaTime_ = unscaledDeltaTime;
    time_.unscaledTime_ += unscaledDeltaTime;
    // Cap before scaling and accumulating, so a hitch cannot start a spiral of catch-up steps.
    time_.deltaTime_ = std::min(unscaledDeltaTime, time_.maximumDeltaTime_) * time_.timeScale_;
    // Game time moves with the frame's start, so everything in the frame, from the script's
    // commands to LateUpdate, sees the same clock.
    time_.gameTime_ += time_.deltaTime_;

    // Input and the clock begin the frame.
    for (std::size_t i = 0; i < frameListeners_.size(); ++i)
        frameListeners_[i]->beginFrame(unscaledDeltaTime);
    if (!scenes_.hasActiveScene()) {
        if (renderer_) renderer_->renderFrame(nullptr);
        scenes_.applyPendingLoad();
        for (std::size_t i = 0; i < frameListeners_.size(); ++i) frameListeners_[i]->endFrame();
        return;
    }
    // Start for components that became live.
    activeScene().runPendingStarts();
    // As many fixed steps as the scaled time needs.
    time_.fixedAccumulator_ += time_.deltaTime_;
    const double step = time_.fixedDeltaTime_;
    while (time_.fixedAccumulator_ >= step) {
        time_.fixedAccumulator_ -= step;
        ++time_.fixedStepCount_;
        time_.inFixedStep_ = true;
        Scene& scene = activeScene();
        scene.fixedUpdate();
        scene.systemsFixedStep(time_.fixedDeltaTime_);
        time_.inFixedStep_ = false;
        scene.scheduler().resumeAfterFixedStep();
    }
    // Start for anything the fixed steps made, then Update.
    Scene& scene = activeScene();
    scene.runPendingStarts();
    scene.update();
    // Due delayed calls and timed sequences.
    scene.scheduler().resumeAfterUpdate();
    // LateUpdate, then the scene systems' late update.
    scene.lateUpdate();
    scene.systemsLateUpdate(time_.deltaTime_);
    // The picture, of objects that have had Start and are not yet destroyed.
    if (renderer_) renderer_->renderFrame(&scene);
    // End of frame: due destroys, a pending scene load, listeners end the frame.
    scene.endOfFrame();
    scenes_.applyPendingLoad();
    for (std::size_t i = 0; i < frameListeners_.size(); ++i) frameListeners_[i]->endFrame();
}

}  // namespace engine
