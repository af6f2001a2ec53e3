#pragma once

#include <string>
#include <string_view>

#include "platform/content/JsonNode.h"

namespace engine {

// Parses the text of a content file into nodes that remember their lines. Throws
// ContentError "file:line: ..." for bad syntax, a key given twice in one object, or nesting
// deeper than kMaximumDepth (which keeps every later walk of the tree shallow).
class JsonReader {
public:
    static constexpr int kMaximumDepth = 200;

    static JsonNode parse(std::string_view text, const std::string& fileName);
};

}  // namespace engine
