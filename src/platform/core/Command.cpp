/*
 * Checks and converts the single argument a command can take. parseArgument turns text into the
 * variant alternative of the asked kind, and accepts tests that a ready argument holds that same
 * alternative. Neither converts between kinds: an int offered to a Float command is refused.
 */
#include "platform/core/Command.h"

#include <charconv>
#include <cstdlib>

namespace engine {

bool CommandInfo::accepts(const CommandArgument& given) const {
    switch (argument) {
        case ArgumentKind::None:
            return std::holds_alternative<std::monostate>(given);
        case ArgumentKind::Int:
            return std::holds_alternative<int>(given);
        case ArgumentKind::Float:
            return std::holds_alternative<float>(given);
        case ArgumentKind::Bool:
            return std::holds_alternative<bool>(given);
        case ArgumentKind::String:
            return std::holds_alternative<std::string>(given);
    }
    return false;
}

bool parseArgument(ArgumentKind kind, const std::string& text, CommandArgument& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    switch (kind) {
        case ArgumentKind::None:
            // The argument is reset even when leftover text makes the call return false.
            out = std::monostate{};
            return text.empty();
        case ArgumentKind::Int: {
            int value = 0;
            // The number must fill the whole text: "12" gives 12, but "12px" stops at the p and
            // fails, as does a number too large for int. On failure out keeps its old value.
            auto [rest, error] = std::from_chars(begin, end, value);
            if (error != std::errc{} || rest != end) return false;
            out = value;
            return true;
        }
        case ArgumentKind::Float: {
            float value = 0;
            auto [rest, error] = std::from_chars(begin, end, value);
            if (error != std::errc{} || rest != end) return false;
            out = value;
            return true;
        }
        case ArgumentKind::Bool:
            // Matching is exact and case-sensitive, so "True" fails and leaves out alone.
            if (text == "true" || text == "1")
                out = true;
            else if (text == "false" || text == "0")
                out = false;
            else
                return false;
            return true;
        case ArgumentKind::String:
            out = text;
            return true;
    }
    return false;
}

}  // namespace engine
