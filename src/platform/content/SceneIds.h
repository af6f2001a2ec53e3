#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/content/ContentPlace.h"

namespace engine {

class Object;

// The ids a scene file gives its objects and components; "#id" in a field refers to one.
// Objects and components share one name space, templates included.
class SceneIds {
public:
    // Fails on an empty id, one that starts with '#', or one given before.
    void add(const JsonNode& id, Object& target, const ContentPlace& place);
    Object* find(std::string_view id) const;

private:
    struct Entry {
        Object* target;
        int line;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
