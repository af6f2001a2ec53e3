/*
 * Prints scene objects in the scene's line layout and splices one root into existing scene text.
 * replaceRoot finds the old root by its indentation and opening text instead of parsing the scene,
 * so it depends on the very layout that writeLines produces, and text outside that root is carried
 * over untouched.
 */
#include "SceneLines.h"

#include <stdexcept>

namespace citybuilder {

namespace {

// Compact JSON with a space after each ':' and ',', as the scene files are written.
void writeValue(const Object& value, std::string& out) {
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) out += ", ";
            first = false;
            out += Object(key).dump();
            out += ": ";
            writeValue(member, out);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i) out += ", ";
            writeValue(value[i], out);
        }
        out += ']';
    } else {
        out += value.dump();
    }
}

void writeLines(const Object& object, int indent, std::string& out) {
    const std::string margin(static_cast<std::size_t>(indent), ' ');
    const auto children = object.find("children");
    // An object without children, or with an empty list, stays whole on one line.
    if (children == object.end() || children->empty()) {
        out += margin;
        writeValue(object, out);
        return;
    }
    // Children are printed last wherever they stood in the object. The head needs another member,
    // since a comma follows it.
    Object head = object;
    head.erase("children");
    std::string opening;
    writeValue(head, opening);
    opening.pop_back();  // the closing brace comes after the children
    out += margin + opening + ", \"children\": [\n";
    for (std::size_t i = 0; i < children->size(); ++i) {
        writeLines((*children)[i], indent + 2, out);
        out += i + 1 < children->size() ? ",\n" : "\n";
    }
    out += margin + "]}";
}

}  // namespace

std::string objectLines(const Object& object, int indent) {
    std::string out;
    writeLines(object, indent, out);
    return out;
}

std::string replaceRoot(const std::string& scene, const Object& root) {
    // Roots stand two spaces in, and a root with children closes on a line of its own there.
    const std::string start = "\n  {\"name\": " + Object(root.at("name")).dump() + ",";
    // The match starts at the newline and allows exactly two spaces, so a deeper object of the
    // same name is passed over.
    const std::size_t begin = scene.find(start);
    if (begin == std::string::npos)
        throw std::runtime_error("the scene has no root object " + root.at("name").dump());
    const std::size_t lineEnd = scene.find('\n', begin + 1);
    std::size_t end = lineEnd;
    if (scene.compare(lineEnd - 1, 1, "[") == 0) {
        end = scene.find("\n  ]}", begin);
        if (end == std::string::npos) throw std::runtime_error("the city's root never closes");
        // Stops just past the closing brace, leaving a comma before the next root in the tail.
        end = scene.find_first_not_of("]}", end + 4);
    } else {
        end = scene.find_last_not_of(",", lineEnd - 1) + 1;
    }
    return scene.substr(0, begin + 1) + objectLines(root, 2) + scene.substr(end);
}

}  // namespace citybuilder
