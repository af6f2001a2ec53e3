/*
 * Turns a text such as "GameManager.levels[2].active" into a place in the live scene and prints
 * what is there as JSON. The text is first split into a type name and steps; the type name picks a
 * starting component, and a walker then follows the steps one by one, each replacing the current
 * target. A target is either an address with its type description, read when it is printed, or a
 * plain reading copied during the walk. Steps that lead nowhere throw LookupError quoting the part
 * already walked.
 */
#include "app/FieldPath.h"

#include <charconv>
#include <optional>
#include <variant>
#include <vector>

#include "app/ComponentSearch.h"
#include "app/ObjectReading.h"
#include "platform/content/ValueJson.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace app {

namespace {

using Step = std::variant<std::string, std::size_t>;  // ".name" or "[index]"

// Splits without looking at the scene: "GameManager.levels[2].active" sets typeName to
// "GameManager" and returns "levels", 2 and "active". The result holds at least one step and
// begins with a name, which the walker relies on because it starts at a component.
std::vector<Step> splitSteps(std::string_view expression, std::string& typeName) {
    // Builds the exception and leaves the throw to the caller, so that each exit from the parser
    // is visible where it happens.
    const auto fail = [&](const std::string& what) -> LookupError {
        return LookupError("cannot read \"" + std::string(expression) + "\": " + what +
                           " (write Type.field, Type.field[i] or Type.field.name)");
    };
    std::size_t at = 0;
    // Reads from at up to the next "." or "[" or the end, and leaves at on that character. It may
    // return an empty string; the callers decide that this is an error.
    const auto name = [&] {
        const std::size_t start = at;
        while (at < expression.size() && expression[at] != '.' && expression[at] != '[') ++at;
        return std::string(expression.substr(start, at - start));
    };
    typeName = name();
    if (typeName.empty()) throw fail("the type name is missing");
    std::vector<Step> steps;
    while (at < expression.size()) {
        if (expression[at] == '.') {
            ++at;
            std::string field = name();
            // Catches "Type..field" and a trailing dot as in "Type.".
            if (field.empty()) throw fail("a name is missing after \".\"");
            steps.emplace_back(std::move(field));
            continue;
        }
        const std::size_t close = expression.find(']', at);
        if (close == std::string_view::npos) throw fail("\"[\" without \"]\"");
        std::size_t index = 0;
        // The text between the brackets: in "A.b[12]" at is 3 and close is 6, so two characters
        // are taken from position 4, and at then moves on to 7.
        const std::string_view digits = expression.substr(at + 1, close - at - 1);
        auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The whole text must be one unsigned number. from_chars reports an empty text, a sign or
        // a number too large for size_t as an error, while for "2x" it stops early and only the
        // comparison of rest with the end catches it.
        if (digits.empty() || error != std::errc{} || rest != digits.data() + digits.size())
            throw fail("\"[" + std::string(digits) + "]\" is not an index");
        steps.emplace_back(index);
        at = close + 1;
    }
    if (steps.empty()) throw fail("a field is missing after the type");
    // Rejects "Type[0]": the walk starts at a component, which has no items.
    if (!std::holds_alternative<std::string>(steps.front()))
        throw fail("a field must follow the type");
    return steps;
}

// Walks one step at a time, keeping the text read so far for messages.
class Walker {
public:
    // The text read so far begins with the type name, so a message about the first step can
    // already name where it stood.
    Walker(engine::Component& start, std::string typeName) : read_(std::move(typeName)) {
        target_.kind = FieldTarget::Kind::Component;
        target_.component = &start;
    }

    // The step is appended to read_ only after it succeeded. When "DailyReward.timerText.size"
    // fails at its last step, the message therefore begins with "DailyReward.timerText", the last
    // part that resolved.
    void step(const Step& next) {
        if (const auto* name = std::get_if<std::string>(&next)) {
            member(*name);
            read_ += "." + *name;
        } else {
            item(std::get<std::size_t>(next));
            read_ += "[" + std::to_string(std::get<std::size_t>(next)) + "]";
        }
    }

    const FieldTarget& target() const { return target_; }

private:
    // Chooses by what the walk has reached. A plain reading has no members, so it leaves the
    // switch and meets the throw; the other two kinds return or throw inside their own method.
    void member(const std::string& name) {
        switch (target_.kind) {
            case FieldTarget::Kind::Component:
                return componentMember(*target_.component, name);
            case FieldTarget::Kind::Value:
                return valueMember(name);
            case FieldTarget::Kind::Plain:
                break;
        }
        throw LookupError(read_ + " is a plain value: it has no \"" + name + "\"");
    }

    // Declared fields are looked up first, so a component with its own field called "enabled" or
    // "active" shows that field and not the built-in flag. The readings of its object come last,
    // and only when they too have nothing is the name an error.
    void componentMember(engine::Component& component, const std::string& name) {
        if (const auto* field = component.type().field(name)) {
            value(*field->type, field->in(static_cast<void*>(&component)));
        } else if (name == "enabled") {
            plain(component.enabled());
        } else if (name == "active") {
            // This is the state in the hierarchy, so it is false when a parent is inactive even if
            // the object itself is switched on.
            plain(component.gameObject().activeInHierarchy());
        } else if (auto reading = readObject(component.gameObject(), name)) {
            plain(std::move(*reading));
        } else {
            throw LookupError(read_ + " (a " + component.type().name + ") has no field \"" + name +
                              "\"");
        }
    }

    // A record is entered in place, its field's address computed from the record's own. A
    // reference is followed to the object it names, and the name is looked up there. Values of
    // other kinds, lists included, have no named members.
    void valueMember(const std::string& name) {
        const engine::ValueType& type = *target_.type;
        if (type.kind == engine::ValueKind::Record) {
            const auto* field = type.record->field(name);
            if (!field)
                throw LookupError(read_ + " (a " + type.record->name + ") has no field \"" + name +
                                  "\"");
            // Both arguments are computed before value() clears target_, so reading the old
            // address here is sound.
            return value(*field->type, field->in(target_.address));
        }
        if (type.kind != engine::ValueKind::Reference)
            throw LookupError(read_ + " is of type " + type.name + ": it has no \"" + name + "\"");
        engine::Object* referenced = engine::Object::resolve(type.getReference(target_.address));
        // A null reference is an error only when the walk has to go through it; as the last step
        // it is kept as a value and prints as null.
        if (!referenced) throw LookupError(read_ + " is null: it refers to nothing");
        if (auto* component = dynamic_cast<engine::Component*>(referenced))
            return componentMember(*component, name);
        // The cast is unchecked: it rests on a referenced object that is not a component being a
        // GameObject. Another kind of engine object would need its own branch before this line.
        objectMember(static_cast<engine::GameObject&>(*referenced), name);
    }

    // The fixed names win over the readings of readObject. The message below lists the accepted
    // names by hand, so a name added here or in readObject has to be added there too.
    void objectMember(engine::GameObject& object, const std::string& name) {
        if (name == "active") return plain(object.activeInHierarchy());
        if (name == "activeSelf") return plain(object.activeSelf());
        if (name == "name") return plain(object.name);
        if (name == "tag") return plain(object.tag);
        if (auto reading = readObject(object, name)) return plain(std::move(*reading));
        throw LookupError(read_ +
                          " is an object: it has active, activeSelf, name, tag, position, "
                          "eulerAngles and velocity, not \"" +
                          name + "\"");
    }

    // The kind is tested before the type, because type is null unless the target is a Value.
    void item(std::size_t index) {
        if (target_.kind != FieldTarget::Kind::Value ||
            target_.type->kind != engine::ValueKind::List)
            throw LookupError(read_ + " is not a list: it has no items");
        const std::size_t size = target_.type->listSize(target_.address);
        // Indexes count from 0 and the size is read at the moment of the walk: with 3 items, 2 is
        // the last that is accepted.
        if (index >= size)
            throw LookupError(read_ + " has " + std::to_string(size) + " items: there is no item " +
                              std::to_string(index));
        value(*target_.type->element, target_.type->listAt(target_.address, index));
    }

    // Resetting the whole target first drops the component, address or plain reading of the step
    // before, so that only the members belonging to the current kind are set.
    void value(const engine::ValueType& type, void* address) {
        target_ = {};
        target_.kind = FieldTarget::Kind::Value;
        target_.type = &type;
        target_.address = address;
    }

    // Takes the reading by value, which keeps it intact while target_ is cleared. The result is a
    // snapshot: later changes to the object do not show in it.
    template <class T>
    void plain(T reading) {
        target_ = {};
        target_.kind = FieldTarget::Kind::Plain;
        target_.plain = reading;
    }

    FieldTarget target_;
    std::string read_;
};

// A dynamic_cast of a null pointer gives null, so a reference that resolves to nothing passes both
// tests and becomes JSON null.
nlohmann::ordered_json referenceJson(const engine::ValueType& type, const void* value) {
    engine::Object* target = engine::Object::resolve(type.getReference(value));
    if (auto* object = dynamic_cast<engine::GameObject*>(target))
        return {{"path", object->path()}, {"active", object->activeInHierarchy()}};
    if (auto* component = dynamic_cast<engine::Component*>(target))
        return {{"path", component->gameObject().path()}, {"enabled", component->enabled()}};
    return nullptr;
}

}  // namespace

// Descends into lists and records but prints a reference as a short description of its target.
// Components that refer to each other therefore cannot send the recursion round in a circle.
nlohmann::ordered_json printedValue(const engine::ValueType& type, const void* value) {
    switch (type.kind) {
        case engine::ValueKind::Reference:
            return referenceJson(type, value);
        case engine::ValueKind::List: {
            // Made an array explicitly so that an empty list prints as [] and not as null; the
            // record below starts as an object for the same reason.
            nlohmann::ordered_json items = nlohmann::ordered_json::array();
            // listAt is called with a non-const pointer, but the items are only read here.
            auto* list = const_cast<void*>(value);
            const std::size_t size = type.listSize(value);
            for (std::size_t i = 0; i < size; ++i)
                items.push_back(printedValue(*type.element, type.listAt(list, i)));
            return {{"length", size}, {"items", std::move(items)}};
        }
        case engine::ValueKind::Record: {
            // ordered_json keeps the order of insertion, so fields print in the order in which the
            // record type lists them.
            nlohmann::ordered_json fields = nlohmann::ordered_json::object();
            for (const engine::FieldInfo& field : type.record->fields)
                fields[field.name] = printedValue(*field.type, field.in(value));
            return fields;
        }
        default:
            return engine::valueToJson(type, value);
    }
}

// The reference is resolved at each call, so if the field has been assigned since the walk, this
// gives its new target.
engine::Object* FieldTarget::object() const {
    if (kind == Kind::Component) return component;
    if (kind == Kind::Value && type->kind == engine::ValueKind::Reference)
        return engine::Object::resolve(type->getReference(address));
    return nullptr;
}

nlohmann::ordered_json FieldTarget::toJson() const {
    switch (kind) {
        case Kind::Component:
            return {{"path", component->gameObject().path()}, {"enabled", component->enabled()}};
        case Kind::Value:
            return printedValue(*type, address);
        case Kind::Plain:
            return plain;
    }
    return nullptr;
}

// Errors come in a fixed order: malformed text first, then an unknown type, then a type with no
// component in the scene, then the step that failed.
FieldTarget FieldPath::resolve(const engine::Scene& scene, std::string_view expression) {
    std::string typeName;
    const std::vector<Step> steps = splitSteps(expression, typeName);
    const engine::ComponentType& type = componentTypeNamed(typeName);
    // The last argument lets a component on an inactive object serve when no active one exists, so
    // panels that are hidden can still be read.
    engine::Component* start = firstComponentOfType(scene, type, true);
    if (!start) throw LookupError("there is no " + typeName + " in scene \"" + scene.name() + "\"");
    Walker walker(*start, typeName);
    for (const Step& next : steps) walker.step(next);
    // The target is copied out of the walker, but a Value still points into the component's
    // memory. Use it before that component is destroyed or a list on the way to it changes.
    return walker.target();
}

}  // namespace app
