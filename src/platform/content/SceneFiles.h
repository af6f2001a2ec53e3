#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/SceneManager.h"

namespace engine {

// The game's content folder: the one chosen with chooseContentDirectory (the command line's
// --content), else $CITYGAME_CONTENT if set, else the folder the build names
// (CITYGAME_CONTENT_DIR), else a "content" folder beside the executable or above it.
// Throws ContentError if there is none.
std::filesystem::path contentDirectory();
// Makes contentDirectory() answer this folder for the rest of the process.
void chooseContentDirectory(std::filesystem::path folder);

// Builds a scene from this file each time the scene loads, so that a fixed file is picked up
// at the next load and a broken one fails that load only.
SceneManager::Builder sceneBuilder(std::filesystem::path file);

// Adds <directory>/<name>.json for each name, build indices in this order.
void registerSceneFiles(SceneManager& scenes, const std::filesystem::path& directory,
                        const std::vector<std::string>& names);

// The build order: <directory>/scenes.json holds the scene names, ["Boot", "Splash", ...].
std::vector<std::string> readSceneList(const std::filesystem::path& directory);
void registerSceneList(SceneManager& scenes, const std::filesystem::path& directory);

}  // namespace engine
