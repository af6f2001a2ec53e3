#pragma once

#include <string>

#include "CityObjects.h"

namespace citybuilder {

// The scene files' layout: an object a line, its children on the lines after it, indented
// two more, so that a change to one object is a change to one line.
std::string objectLines(const Object& object, int indent);

// The scene text with the root object of this name replaced by the object's lines; throws
// std::runtime_error when the scene has no such root.
std::string replaceRoot(const std::string& scene, const Object& root);

}  // namespace citybuilder
