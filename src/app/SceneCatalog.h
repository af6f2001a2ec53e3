#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class SceneManager;
}

namespace app {

// The game's scenes from the content folder: <content>/scenes/scenes.json gives the build
// order, <content>/scenes/<name>.json each scene. A scene file is read each time its scene
// loads; the first one that fails is remembered, so that a run can stop with a content error
// instead of playing on in the old scene.
class SceneCatalog {
public:
    // The content folder: the one given, else the engine's search ($CITYGAME_CONTENT, then a
    // "content" folder next to the executable or above it). Throws UsageError.
    static std::filesystem::path contentFolder(const std::optional<std::string>& chosen);

    // Throws UsageError naming the file, line and field of a broken scene list.
    void registerScenes(engine::SceneManager& scenes, const std::filesystem::path& content);

    const std::optional<std::string>& failure() const { return failure_; }

private:
    std::optional<std::string> failure_;
};

}  // namespace app
