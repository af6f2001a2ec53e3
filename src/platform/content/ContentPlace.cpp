/*
 * Turns a place into the prefix of an error message, leaving out the parts that are empty, and
 * throws it as a ContentError.
 */
#include "platform/content/ContentPlace.h"

#include "platform/core/ContentError.h"

namespace engine {

void ContentPlace::fail(const JsonNode& at, const std::string& message) const {
    fail(at.line, message);
}

void ContentPlace::fail(int line, const std::string& message) const {
    std::string text = file + ":" + std::to_string(line) + ": ";
    if (!object.empty()) text += "object \"" + object + "\", ";
    if (!component.empty()) text += "component " + component + ", ";
    // Without a field the text ends in ", ", which is turned into ": ", as in a.json:3: object
    // "Door": message. With only a file it already ends in ": ".
    if (!field.empty())
        text += "field \"" + field + "\": ";
    else if (!object.empty() || !component.empty())
        text.replace(text.size() - 2, 2, ": ");
    throw ContentError(text + message);
}

}  // namespace engine
