#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/content/JsonNode.h"

namespace engine {

// A scene file read and parsed, not yet built (content/README.md describes the format).
class SceneFile {
public:
    // Throws ContentError if the file cannot be read or is not well-formed JSON.
    static SceneFile load(const std::filesystem::path& path);
    // fileName names the text in messages.
    static SceneFile parse(std::string_view text, std::string fileName);

    const std::string& fileName() const { return fileName_; }
    const JsonNode& root() const { return root_; }

private:
    SceneFile(std::string fileName, JsonNode root)
        : fileName_(std::move(fileName)), root_(std::move(root)) {}

    std::string fileName_;
    JsonNode root_;
};

}  // namespace engine
