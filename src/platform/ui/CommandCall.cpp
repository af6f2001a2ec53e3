/*
 * Turns a call stored as text into a call on a live component. run resolves the target, then the
 * command by name, then the argument, as each step needs the result of the one before. The first
 * step to fail logs a warning and ends the call with false.
 */
#include "platform/ui/CommandCall.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Describe.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

void CommandCall::describe(Describe<CommandCall>& d) {
    d.field("target", &CommandCall::target)
        .field("command", &CommandCall::command)
        .field("argument", &CommandCall::argument);
}

namespace {

// Kinds other than Float and String never fit, so commands taking those go by the argument text.
bool valueFits(ArgumentKind kind, const CommandArgument& value) {
    return (kind == ArgumentKind::Float && std::holds_alternative<float>(value)) ||
           (kind == ArgumentKind::String && std::holds_alternative<std::string>(value));
}

}  // namespace

bool CommandCall::run(const Component& owner, const CommandArgument& value) const {
    // Only a warning names the event's object: a call that goes through builds no text.
    const auto from = [&] { return "UI event on " + owner.gameObject().path() + ": "; };
    Log& log = owner.engine().log();
    Component* receiver = target.get();
    if (!receiver) {
        log.warning(from() + "the target of command \"" + command + "\" is gone");
        return false;
    }
    const CommandInfo* info = receiver->type().command(command);
    if (!info) {
        log.warning(from() + receiver->type().name + " has no command \"" + command + "\"");
        return false;
    }
    CommandArgument given;
    // For a Float command and a slider at 0.4, an empty argument passes 0.4, while the argument
    // "1" is parsed and the 0.4 ignored.
    if (argument.empty() && valueFits(info->argument, value)) {
        given = value;
    } else if (!parseArgument(info->argument, argument, given)) {
        log.warning(from() + "argument \"" + argument + "\" does not fit " + receiver->type().name +
                    "." + command);
        return false;
    }
    return receiver->runCommand(command, given);
}

}  // namespace engine
