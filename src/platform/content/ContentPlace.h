#pragma once

#include <string>

#include "platform/content/JsonNode.h"

namespace engine {

// Where in a content file something is being read, for the message of a ContentError:
//   content/scenes/Mainmenu.json:42: object "PlayButton", component Button, field "onClick": ...
struct ContentPlace {
    std::string file;
    std::string object;     // name of the object being read, if any
    std::string component;  // its component's type, if any
    std::string field;      // field path ("bindings[0].target"), if any

    ContentPlace withField(std::string path) const {
        ContentPlace inner = *this;
        inner.field = std::move(path);
        return inner;
    }

    [[noreturn]] void fail(const JsonNode& at, const std::string& message) const;
    [[noreturn]] void fail(int line, const std::string& message) const;
};

}  // namespace engine
