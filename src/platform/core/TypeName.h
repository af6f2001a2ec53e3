#pragma once

#include <string>
#include <string_view>

namespace engine::reflection {

// The unqualified name of a type as the compiler spells it ("engine::Rigidbody" -> "Rigidbody").
template <class T>
std::string shortName() {
    std::string_view full = __PRETTY_FUNCTION__;
    const auto start = full.find("T = ") + 4;
    auto end = full.find_first_of(";]", start);
    std::string_view name = full.substr(start, end - start);
    if (const auto colon = name.rfind("::"); colon != std::string_view::npos)
        name = name.substr(colon + 2);
    return std::string(name);
}

}  // namespace engine::reflection
