/*
 * Finds the content folder and registers a loader for each scene on its list. Errors in the folder
 * or the list become UsageError at once, while a broken scene file shows only when its scene loads
 * and is kept in failure_.
 */
#include "app/SceneCatalog.h"

#include <system_error>

#include "app/CommandLine.h"
#include "platform/content/SceneFiles.h"
#include "platform/core/ContentError.h"
#include "platform/core/SceneManager.h"

namespace app {

std::filesystem::path SceneCatalog::contentFolder(const std::optional<std::string>& chosen) {
    if (!chosen) {
        try {
            return engine::contentDirectory();
        } catch (const engine::ContentError& error) {
            throw UsageError(std::string(error.what()) + ", or give it with --content DIR");
        }
    }
    std::error_code error;
    // With the error_code overload, a path that cannot be examined counts as no folder instead of
    // throwing filesystem_error.
    if (!std::filesystem::is_directory(std::filesystem::path(*chosen) / "scenes", error))
        throw UsageError("--content " + *chosen +
                         ": not a content folder (it needs a scenes/ folder with scenes.json)");
    // Configuration files are read from the same folder as the scenes.
    engine::chooseContentDirectory(*chosen);
    return *chosen;
}

void SceneCatalog::registerScenes(engine::SceneManager& scenes,
                                  const std::filesystem::path& content) {
    const std::filesystem::path folder = content / "scenes";
    std::vector<std::string> names;
    try {
        names = engine::readSceneList(folder);
    } catch (const engine::ContentError& error) {
        throw UsageError(error.what());
    }
    for (const std::string& name : names) {
        // The loader holds this, so the catalog must stay alive and in place for as long as a
        // scene can load.
        scenes.add(name, [this, build = engine::sceneBuilder(folder / (name + ".json"))](
                             engine::Scene& scene) {
            try {
                build(scene);
            } catch (const engine::ContentError& error) {
                // Later failures keep the first message, and each one is still thrown on to
                // whoever loads the scene.
                if (!failure_) failure_ = error.what();
                throw;
            }
        });
    }
}

}  // namespace app
