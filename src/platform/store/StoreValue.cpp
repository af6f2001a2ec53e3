/*
 * Ties each stored value to its type, the type's name and its JSON text. The variant's active
 * alternative is the only record of the type, and toJson picks the number or string form from it.
 * Type names are spelled only in toString, which storeTypeNamed searches, so writing and reading a
 * name cannot drift apart.
 */
#include "platform/store/StoreValue.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {

std::string quoteJson(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x",
                                  static_cast<unsigned>(static_cast<unsigned char>(c)));
                    quoted += escape;
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + "\"";
}

namespace {

std::string floatJson(float value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
    // to_chars writes no terminator, so result.ptr marks the end; 0.1f gives "0.1".
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

StoreType typeOf(const StoreValue& value) {
    // StoreType must list its values in the order of the variant's alternatives: index 1 is float,
    // so Float.
    return static_cast<StoreType>(value.index());
}

std::string_view toString(StoreType type) {
    switch (type) {
        case StoreType::Int:
            return "int";
        case StoreType::Float:
            return "float";
        case StoreType::String:
            return "string";
    }
    return "string";
}

std::optional<StoreType> storeTypeNamed(std::string_view name) {
    for (const StoreType type : {StoreType::Int, StoreType::Float, StoreType::String}) {
        if (toString(type) == name) return type;
    }
    return std::nullopt;
}

std::string toJson(const StoreValue& value) {
    switch (typeOf(value)) {
        case StoreType::Int:
            return std::to_string(std::get<std::int32_t>(value));
        case StoreType::Float:
            return floatJson(std::get<float>(value));
        case StoreType::String:
            return quoteJson(std::get<std::string>(value));
    }
    return "null";
}

}  // namespace engine
