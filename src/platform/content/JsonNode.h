#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonMember;

// One value of a content file with the line it starts on, so that every complaint about it
// can name its place. Members keep the file's order.
struct JsonNode {
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Kind kind = Kind::Null;
    int line = 0;
    bool boolean = false;
    double number = 0;
    std::optional<std::int64_t> integer;  // set when the number was written as an integer
    std::string text;
    std::vector<JsonNode> items;
    std::vector<JsonMember> members;

    bool isNull() const { return kind == Kind::Null; }
    bool isObject() const { return kind == Kind::Object; }
    bool isArray() const { return kind == Kind::Array; }
    bool isString() const { return kind == Kind::String; }
    bool isNumber() const { return kind == Kind::Number; }
    bool isBool() const { return kind == Kind::Bool; }

    // The member of an object with this key, or null.
    const JsonNode* member(std::string_view key) const;

    // "an object", "a string", ... for messages.
    static std::string_view describe(Kind kind) {
        switch (kind) {
            case Kind::Null:
                return "null";
            case Kind::Bool:
                return "a bool";
            case Kind::Number:
                return "a number";
            case Kind::String:
                return "a string";
            case Kind::Array:
                return "an array";
            case Kind::Object:
                return "an object";
        }
        return "a value";
    }
};

struct JsonMember {
    std::string key;
    JsonNode value;
};

inline const JsonNode* JsonNode::member(std::string_view key) const {
    for (const JsonMember& candidate : members)
        if (candidate.key == key) return &candidate.value;
    return nullptr;
}

}  // namespace engine
