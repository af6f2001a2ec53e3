#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A broken scene or configuration file: the message names the file, the position and the field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
