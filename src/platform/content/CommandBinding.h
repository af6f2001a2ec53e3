#pragma once

#include <optional>
#include <string>

#include "platform/core/Reflection.h"

namespace engine {

// A described record with a reference field "target", a string field "command" and, if it
// takes one, a string field "argument" binds something (a button's click) to a component's
// public command. Recognising bindings by their fields lets the scene loader check them
// without knowing the types that hold them.
class CommandBinding {
public:
    static constexpr const char* kTarget = "target";
    static constexpr const char* kCommand = "command";
    static constexpr const char* kArgument = "argument";

    // The binding fields of a record, or nothing if the record is no binding.
    static std::optional<CommandBinding> of(const RecordInfo& record);

    // Checks a binding with a command: its target exists and its type has the command, and the
    // argument fits the command. A target given as an object (rather than one of its
    // components) is pointed at the first of its components that has the command.
    // Returns what is wrong, or nothing.
    std::string check(void* binding, bool targetGivenAsObject) const;

private:
    CommandBinding(const FieldInfo& target, const FieldInfo& command, const FieldInfo* argument)
        : target_(target), command_(command), argument_(argument) {}

    const FieldInfo& target_;
    const FieldInfo& command_;
    const FieldInfo* argument_;
};

}  // namespace engine
