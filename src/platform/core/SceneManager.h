#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Scene;

// Knows the scenes by name and build index and swaps the active one at the end of a frame.
class SceneManager {
public:
    // Fills a fresh scene with its objects; throws ContentError on a broken scene.
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Build indices follow the order of adding.
    void add(std::string name, Builder builder);
    int sceneCount() const { return static_cast<int>(entries_.size()); }
    std::optional<int> buildIndexOf(std::string_view name) const;
    const std::string& nameOf(int buildIndex) const { return entries_.at(buildIndex).name; }

    // Takes effect at the end of the frame; of several requests in one frame the last wins.
    // An unknown scene is reported to the log and ignored.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    bool loadPending() const { return pending_.has_value(); }

    // Loads now (start-up, tests). Throws ContentError, or std::out_of_range for an unknown name.
    void loadImmediately(std::string_view name);
    // Runs a pending load; called by the engine at the end of each frame.
    void applyPendingLoad();

    Scene& GetActiveScene() const { return *active_; }
    bool hasActiveScene() const { return active_ != nullptr; }
    void unloadActive();

private:
    struct Entry {
        std::string name;
        Builder build;
    };
    void load(int buildIndex);

    Engine& engine_;
    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::optional<int> pending_;
};

}  // namespace engine
