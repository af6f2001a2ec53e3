/*
 * Keeps the scene builders in the order they were added and owns the one active scene. LoadScene
 * only records an index in pending_; applyPendingLoad turns it into a real load later, while
 * loadImmediately does so at once. Both end in load, which builds the new scene completely before
 * it touches the old one.
 */
#include "platform/core/SceneManager.h"

#include <stdexcept>

#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() = default;

void SceneManager::add(std::string name, Builder builder) {
    entries_.push_back({std::move(name), std::move(builder)});
}

std::optional<int> SceneManager::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

void SceneManager::LoadScene(std::string_view name) {
    if (auto index = buildIndexOf(name)) {
        pending_ = *index;
        return;
    }
    engine_.log().error("there is no scene named \"" + std::string(name) + "\"");
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex >= 0 && buildIndex < sceneCount()) {
        pending_ = buildIndex;
        return;
    }
    engine_.log().error("there is no scene with build index " + std::to_string(buildIndex));
}

void SceneManager::loadImmediately(std::string_view name) {
    auto index = buildIndexOf(name);
    if (!index) throw std::out_of_range("there is no scene named \"" + std::string(name) + "\"");
    // Drops an earlier LoadScene request, which would otherwise replace this scene at the next
    // applyPendingLoad.
    pending_.reset();
    load(*index);
}

void SceneManager::applyPendingLoad() {
    if (!pending_) return;
    const int index = *pending_;
    // Cleared before loading, so a LoadScene call made while the new scene activates stays pending
    // for the next pass.
    pending_.reset();
    try {
        load(index);
    } catch (const ContentError& error) {
        // The old scene stays: a broken file never leaves a half-loaded scene behind.
        engine_.log().error(error.what());
    }
}

void SceneManager::load(int buildIndex) {
    const Entry& entry = entries_.at(static_cast<std::size_t>(buildIndex));
    auto fresh = std::make_unique<Scene>(engine_, entry.name, buildIndex);
    {
        Scene::Construction quiet(*fresh);
        entry.build(*fresh);
    }
    unloadActive();
    active_ = std::move(fresh);
    engine_.noteSceneLoaded();
    if (auto* events = engine_.events()) events->sceneLoaded(entry.name, buildIndex);
    // Lifecycle calls start only now, when GetActiveScene already returns the new scene.
    active_->activate();
}

void SceneManager::unloadActive() {
    if (!active_) return;
    active_->unload();
    active_.reset();
}

}  // namespace engine
