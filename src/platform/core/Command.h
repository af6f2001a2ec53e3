#pragma once

#include <functional>
#include <string>
#include <variant>

namespace engine {

class Component;

// The argument of a public command: none, or one int, float, bool or string.
using CommandArgument = std::variant<std::monostate, int, float, bool, std::string>;

enum class ArgumentKind { None, Int, Float, Bool, String };

struct CommandInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    std::function<void(Component&, const CommandArgument&)> run;

    // The argument must be of the kind the command takes (parseArgument converts text).
    bool accepts(const CommandArgument& given) const;
};

// Converts the text of a script or scene binding to the kind a command takes.
bool parseArgument(ArgumentKind kind, const std::string& text, CommandArgument& out);

}  // namespace engine
