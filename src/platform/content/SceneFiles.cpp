/*
 * Finds the content folder and ties scene names to the files in it. registerSceneList reads
 * scenes.json, checks its names and gives the scene manager one builder per name; a scene's own
 * file is not opened until its builder runs. A folder chosen by the program is kept for the whole
 * process and goes before the other sources.
 */
#include "platform/content/SceneFiles.h"

#include <cstdlib>
#include <set>
#include <system_error>

#include "platform/content/ContentPlace.h"
#include "platform/content/SceneBuilder.h"
#include "platform/content/SceneFile.h"
#include "platform/core/ContentError.h"

namespace engine {
namespace {

// A scene name becomes a file name: keep it inside the scene folder.
bool isPlainName(const std::string& name) {
    // The length 3 is needed so that the '\0' counts as one of the forbidden characters. "Boot"
    // passes; "../Boot", "a/b" and the empty name do not.
    return !name.empty() && name.front() != '.' &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

// A path that is missing or cannot be examined counts as no directory instead of throwing.
bool isDirectory(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Relies on Linux's /proc. If the link cannot be read the path is empty, and the upward search in
// contentDirectory does not start.
std::filesystem::path executableDirectory() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

std::filesystem::path& chosenDirectory() {
    static std::filesystem::path chosen;
    return chosen;
}

}  // namespace

void chooseContentDirectory(std::filesystem::path folder) {
    chosenDirectory() = std::move(folder);
}

std::filesystem::path contentDirectory() {
    if (!chosenDirectory().empty()) return chosenDirectory();
    // An empty variable counts as unset. One that names no folder is an error, so a typing mistake
    // does not quietly select other content.
    if (const char* chosen = std::getenv("CITYGAME_CONTENT"); chosen && *chosen) {
        if (!isDirectory(chosen))
            throw ContentError(std::string(chosen) + ": CITYGAME_CONTENT is not a folder");
        return chosen;
    }
#ifdef CITYGAME_CONTENT_DIR
    // If the folder named by the build does not exist on this machine, the search goes on.
    if (isDirectory(CITYGAME_CONTENT_DIR)) return CITYGAME_CONTENT_DIR;
#endif
    // From /opt/game/bin this tries /opt/game/bin/content, /opt/game/content, /opt/content and
    // /content. Asking for "scenes" inside passes over unrelated folders called "content". The
    // root is its own parent, so without the break the loop would not end.
    for (auto at = executableDirectory(); !at.empty(); at = at.parent_path()) {
        if (isDirectory(at / "content" / "scenes")) return at / "content";
        if (at == at.root_path()) break;
    }
    throw ContentError(
        "no content folder found: set CITYGAME_CONTENT to the game's content folder");
}

SceneManager::Builder sceneBuilder(std::filesystem::path file) {
    // The lambda owns its copy of the path, as it outlives this call.
    return [file = std::move(file)](Scene& scene) {
        SceneBuilder::build(SceneFile::load(file), scene);
    };
}

void registerSceneFiles(SceneManager& scenes, const std::filesystem::path& directory,
                        const std::vector<std::string>& names) {
    for (const std::string& name : names)
        scenes.add(name, sceneBuilder(directory / (name + ".json")));
}

std::vector<std::string> readSceneList(const std::filesystem::path& directory) {
    const SceneFile list = SceneFile::load(directory / "scenes.json");
    ContentPlace place;
    place.file = list.fileName();
    const JsonNode& root = list.root();
    if (!root.isArray()) place.fail(root, "expected an array of scene names");
    std::vector<std::string> names;
    // The set finds duplicates; the vector keeps the order of the file, which becomes the build
    // order.
    std::set<std::string, std::less<>> seen;
    for (const JsonNode& name : root.items) {
        if (!name.isString() || !isPlainName(name.text))
            place.fail(name, "a scene name is a file name without folders or a leading '.'");
        if (!seen.insert(name.text).second)
            place.fail(name, "scene \"" + name.text + "\" listed twice");
        names.push_back(name.text);
    }
    return names;
}

void registerSceneList(SceneManager& scenes, const std::filesystem::path& directory) {
    registerSceneFiles(scenes, directory, readSceneList(directory));
}

}  // namespace engine
