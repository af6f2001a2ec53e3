/*
 * Recognises command bindings by the names and kinds of a record's fields, then checks single
 * instances of such a record. CommandBinding::of looks only at the type and keeps the fields it
 * found; check reads an instance through them, resolves its target, looks the command up on the
 * target's type and tries the argument. An empty string from check means the binding passed.
 */
#include "platform/content/CommandBinding.h"

#include "platform/core/Command.h"
#include "platform/core/GameObject.h"

namespace engine {
namespace {

std::string_view argumentName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None:
            return "no argument";
        case ArgumentKind::Int:
            return "an int";
        case ArgumentKind::Float:
            return "a float";
        case ArgumentKind::Bool:
            return "a bool";
        case ArgumentKind::String:
            return "a string";
    }
    // Reached only by a value outside the enumerators.
    return "an argument";
}

const CommandInfo* commandOn(const Component& component, const std::string& name) {
    return component.type().command(name);
}

// The first component of the object whose type has the command.
Component* componentWith(const GameObject& object, const std::string& name) {
    for (const auto& component : object.components())
        if (commandOn(*component, name)) return component.get();
    return nullptr;
}

}  // namespace

// The result refers to the record's own FieldInfo entries, so the record must outlive it.
std::optional<CommandBinding> CommandBinding::of(const RecordInfo& record) {
    const FieldInfo* target = record.field(kTarget);
    const FieldInfo* command = record.field(kCommand);
    const FieldInfo* argument = record.field(kArgument);
    if (!target || target->type->kind != ValueKind::Reference) return std::nullopt;
    if (!command || command->type->kind != ValueKind::String) return std::nullopt;
    // A field "argument" of another kind is treated as absent; the record still counts as a
    // binding.
    if (argument && argument->type->kind != ValueKind::String) argument = nullptr;
    return CommandBinding(*target, *command, argument);
}

std::string CommandBinding::check(void* binding, bool targetGivenAsObject) const {
    const std::string& command = *static_cast<const std::string*>(command_.in(binding));
    // An empty command means nothing is bound, so a missing target is no error then.
    if (command.empty()) return {};
    const ValueType& targetType = *target_.type;
    void* reference = target_.in(binding);
    Object* target = Object::resolve(targetType.getReference(reference));
    if (!target) return "the binding of command \"" + command + "\" has no target";

    const CommandInfo* info = nullptr;
    std::string owner;
    if (auto* component = dynamic_cast<Component*>(target)) {
        info = commandOn(*component, command);
        owner = component->type().name;
        // Only a target written as an object may be moved to a sibling component. With command
        // "Play", a reference that landed on another component is redirected to the object's
        // AudioSource. This writes into the instance, although the method is const. If
        // setReference refuses the component, info stays null and the command is reported as
        // missing.
        if (!info && targetGivenAsObject) {
            if (Component* other = componentWith(component->gameObject(), command);
                other && targetType.setReference(reference, other)) {
                info = commandOn(*other, command);
            }
            // The whole object was searched, so the message names it instead of one component's
            // type.
            owner = "object \"" + component->gameObject().name + "\"";
        }
    } else if (auto* object = dynamic_cast<GameObject*>(target)) {
        // The reference stays on the object here; the component found only supplies the command's
        // argument kind.
        if (Component* other = componentWith(*object, command)) info = commandOn(*other, command);
        owner = "object \"" + object->name + "\"";
    }
    if (!info) return owner + " has no command \"" + command + "\"";

    const std::string argument =
        argument_ ? *static_cast<const std::string*>(argument_->in(binding)) : std::string();
    // No argument on a command that takes one: a slider or an input field passes its value.
    if (argument.empty()) return {};
    CommandArgument parsed;
    if (!parseArgument(info->argument, argument, parsed))
        return "command \"" + command + "\" takes " + std::string(argumentName(info->argument)) +
               ", not \"" + argument + "\"";
    return {};
}

}  // namespace engine
