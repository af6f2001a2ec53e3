/*
 * Reads a whole scene file into memory and hands the text to the JSON parser, with the path as its
 * name in messages.
 */
#include "platform/content/SceneFile.h"

#include <fstream>
#include <sstream>

#include "platform/content/JsonReader.h"
#include "platform/core/ContentError.h"

namespace engine {

SceneFile SceneFile::load(const std::filesystem::path& path) {
    std::error_code error;
    std::ifstream in(path, std::ios::binary);
    // On Linux a folder can be opened as a stream, so the kind of file is tested too.
    if (!std::filesystem::is_regular_file(path, error) || !in)
        throw ContentError(path.string() + ": cannot be read: no such file");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ContentError(path.string() + ": cannot be read");
    return parse(text.str(), path.string());
}

SceneFile SceneFile::parse(std::string_view text, std::string fileName) {
    JsonNode root = JsonReader::parse(text, fileName);
    // The name is moved only after the parser has used it.
    return SceneFile(std::move(fileName), std::move(root));
}

}  // namespace engine
