#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class ScriptVerb { Click, Type, Call, Key, Axis, Pointer, Device, Pause, Place, Print, Quit };

// One checked line of a script. The arguments are the verb's own, in order:
//   click  target               type   target text            call  target [argument]
//   key    down|up key          axis   name value             pointer down|up|move x y
//   device memory|network|clock value                         pause on|off
//   place  target x y z [yaw]
//   print  expression           quit
// Free text (type's text, call's argument, print's expression) is the rest of the line.
struct ScriptCommand {
    double time = 0;  // unscaled seconds since launch
    ScriptVerb verb = ScriptVerb::Quit;
    std::vector<std::string> arguments;
    int line = 0;
    std::string source;  // the line as written, for messages

    // An argument the parser checked to be a number (for axis, pointer and place, one that
    // fits a float).
    double number(std::size_t index) const;
};

// Reads scripts. Every line is checked up front, so a run never stops halfway on a typo:
// a bad line throws UsageError "FILE:LINE: what is wrong".
class Script {
public:
    static std::vector<ScriptCommand> load(const std::filesystem::path& path);
    static std::vector<ScriptCommand> parse(std::string_view text, const std::string& fileName);
};

}  // namespace app
