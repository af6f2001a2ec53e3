#pragma once

#include <string>

#include "platform/core/Command.h"
#include "platform/core/Ref.h"

namespace engine {

class Component;
template <class T>
class Describe;

// A public command a UI event calls, as scene files write it:
//   {"target": <component or object>, "command": "setprofilepic", "argument": "image3"}
// (the scene loader points an object target at the first of its components that has the
// command). The argument text is converted to the kind the command takes. An empty argument
// on a slider's or input field's event passes the widget's new value instead, when the
// command takes a value of that kind (a float for a slider, a string for an input field).
struct CommandCall {
    Ref<Component> target;
    std::string command;
    std::string argument;

    // Runs it through Component::runCommand (so the event trace sees the call). A call that
    // cannot run is reported to the log as coming from `owner`, and skipped.
    bool run(const Component& owner, const CommandArgument& value = {}) const;

    static void describe(Describe<CommandCall>& d);
};

}  // namespace engine
