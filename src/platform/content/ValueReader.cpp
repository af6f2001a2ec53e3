/*
 * Checks JSON nodes against described types and writes the results into the memory those types
 * describe. ValueReader::read switches on the kind: helpers turn a node into a simple value that
 * store assigns, while lists and records come back to read for each element or field. The place is
 * narrowed at each such step, so a message can name a path such as "points[2].x". The first fault
 * throws, and what was written before it stays written. References are looked up at once, so the
 * id table must be complete before a value that holds them is read.
 */
#include "platform/content/ValueReader.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/content/CommandBinding.h"
#include "platform/core/GameObject.h"
#include "platform/core/ValueTypes.h"

namespace engine {
namespace {

std::string kindOf(const JsonNode& node) {
    return std::string(JsonNode::describe(node.kind));
}

// The message is put together only on failure, so a passing check costs next to nothing. Callers
// rely on a failed one not returning: they use the node right afterwards without testing it again.
void expect(bool ok, const JsonNode& node, const ContentPlace& place, std::string_view wanted) {
    if (!ok) place.fail(node, "expected " + std::string(wanted) + ", not " + kindOf(node));
}

bool readBool(const JsonNode& node, const ContentPlace& place) {
    expect(node.isBool(), node, place, "true or false");
    return node.boolean;
}

// The optional integer is tested before it is dereferenced, and the range before the cast narrows
// it: with a 32-bit int, 2147483647 passes and 2147483648 fails.
int readInt(const JsonNode& node, const ContentPlace& place) {
    expect(node.isNumber() && node.integer, node, place, "an integer");
    if (*node.integer < std::numeric_limits<int>::min() ||
        *node.integer > std::numeric_limits<int>::max())
        place.fail(node, "integer " + std::to_string(*node.integer) + " is out of range");
    return static_cast<int>(*node.integer);
}

float readFloat(const JsonNode& node, const ContentPlace& place) {
    expect(node.isNumber(), node, place, "a number");
    // Tested while still a double, because converting a value beyond float's range is undefined.
    // 1e39 fails, the largest float being about 3.4e38. NaN needs the isfinite test, as it
    // compares false with any limit.
    if (!std::isfinite(node.number) || std::fabs(node.number) > std::numeric_limits<float>::max())
        place.fail(node, "number is out of range for a float");
    return static_cast<float>(node.number);
}

// Up to four numbers of an array, read without a list of their own.
struct Numbers {
    // Slots that were not given stay 0, so a caller with optional numbers must ask size() to tell
    // a missing one from a written 0.
    std::array<float, 4> values{};
    std::size_t count = 0;
    float operator[](std::size_t i) const { return values[i]; }
    std::size_t size() const { return count; }
};

// An array of exactly `count` numbers (or, when shortest is less, of shortest..count); count is
// at most four.
Numbers readNumbers(const JsonNode& node, const ContentPlace& place, std::size_t count,
                    std::size_t shortest = 0) {
    // Zero, the default, asks for exactly count numbers: (3) takes three, (4, 3) takes three or
    // four.
    if (shortest == 0) shortest = count;
    // Scenes hold thousands of these: the words of the complaint are made only for one.
    auto wanted = [&] {
        return shortest == count ? "an array of " + std::to_string(count) + " numbers"
                                 : "an array of " + std::to_string(shortest) + " to " +
                                       std::to_string(count) + " numbers";
    };
    // expect is called inside the branch because its arguments, wanted() among them, would be
    // evaluated even for a good node.
    if (!node.isArray()) expect(false, node, place, wanted());
    // This also keeps the loop below within the four slots of Numbers.
    if (node.items.size() < shortest || node.items.size() > count)
        place.fail(node, "expected " + wanted() + ", not " + std::to_string(node.items.size()));
    Numbers numbers;
    for (const JsonNode& item : node.items)
        numbers.values[numbers.count++] = readFloat(item, place);
    return numbers;
}

// An array is taken as Euler angles, an object as a quaternion. The object may hold nothing but
// "quaternion", so a stray second key fails too.
Quaternion readRotation(const JsonNode& node, const ContentPlace& place) {
    if (node.isArray()) {
        const auto angles = readNumbers(node, place, 3);
        return Quaternion::Euler(angles[0], angles[1], angles[2]);
    }
    expect(node.isObject() && node.members.size() == 1 && node.member("quaternion"), node, place,
           "Euler angles [x, y, z] or {\"quaternion\": [x, y, z, w]}");
    const auto q = readNumbers(*node.member("quaternion"), place, 4);
    const Quaternion rotation(q[0], q[1], q[2], q[3]);
    // The dot product with itself is the squared length, so the limit of 1e-12 means a length of
    // 1e-6: [0, 0, 0, 1e-7] gives 1e-14 and fails. The file need not give unit length, since the
    // result is normalized: [0, 0, 0, 2] becomes [0, 0, 0, 1].
    if (!(Quaternion::Dot(rotation, rotation) > 1e-12f))
        place.fail(node, "a quaternion of length zero is no rotation");
    return rotation.normalized();
}

// Answers -1 for a character that is no hex digit, which readColor tests for.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color readColor(const JsonNode& node, const ContentPlace& place) {
    if (node.isString()) {
        const std::string& text = node.text;
        // Seven characters are '#' and three pairs, nine add a pair for alpha. Both sizes are odd,
        // so in the loop below text[i + 1] always exists.
        const bool shaped = (text.size() == 7 || text.size() == 9) && text.front() == '#';
        float channels[4] = {0, 0, 0, 1};
        for (std::size_t i = 1; shaped && i < text.size(); i += 2) {
            const int high = hexDigit(text[i]);
            const int low = hexDigit(text[i + 1]);
            if (high < 0 || low < 0)
                place.fail(node, "\"" + text + "\" is no colour \"#RRGGBB[AA]\"");
            // i runs over 1, 3, 5, 7, so i / 2 is channel 0 to 3. "#FF8000" gives 255, 128 and 0,
            // that is 1, about 0.502 and 0; alpha keeps its 1.
            channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        if (!shaped) place.fail(node, "\"" + text + "\" is no colour \"#RRGGBB[AA]\"");
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    // Numbers in an array are taken as they stand, not divided by 255, and none is refused for
    // lying above 1. Alpha is 1 when left out.
    const auto c = readNumbers(node, place, 4, 3);
    return {c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f};
}

// An empty array is accepted and gives a curve without keys. A key of just [time, value] gets zero
// tangents.
AnimationCurve readCurve(const JsonNode& node, const ContentPlace& place) {
    expect(node.isArray(), node, place, "an array of keys [time, value, inTangent, outTangent]");
    std::vector<Keyframe> keys;
    for (const JsonNode& item : node.items) {
        const auto k = readNumbers(item, place, 4, 2);
        Keyframe key{k[0], k[1], k.size() == 4 ? k[2] : 0.0f, k.size() == 4 ? k[3] : 0.0f};
        // Equal times fail as well: with keys at 0, 1 and 1 the third is refused, at its own line.
        if (!keys.empty() && !(key.time > keys.back().time))
            place.fail(item, "curve keys must be in increasing time order");
        keys.push_back(key);
    }
    return AnimationCurve(std::move(keys));
}

// Takes a name or its index. The position of a name in the list is the value stored, so reordering
// the names changes what a number in a file means, but not what a name means.
void readEnum(const ValueType& type, void* value, const JsonNode& node, const ContentPlace& place) {
    const auto& names = type.enumInfo->names;
    if (node.isString()) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == node.text) return type.setEnum(value, static_cast<int>(i));
        std::string known;
        for (const auto& name : names) known += (known.empty() ? "" : ", ") + name;
        place.fail(
            node, "\"" + node.text + "\" is not one of: " + (known.empty() ? "(no names)" : known));
    }
    const int number = readInt(node, place);
    // An enum type without names accepts any int. With three names 0 to 2 pass and 3 fails. The
    // size() - 1 in the message cannot wrap, as the list is not empty here.
    if (!names.empty() && (number < 0 || number >= static_cast<int>(names.size())))
        place.fail(node, std::to_string(number) + " is not a value of this enum (0.." +
                             std::to_string(names.size() - 1) + ")");
    type.setEnum(value, number);
}

// T must be exactly the type that value points at, for the cast checks nothing. The argument is
// taken by value, so storing a node's text copies it and leaves the tree intact.
template <class T>
void store(void* value, T read) {
    *static_cast<T*>(value) = std::move(read);
}

// Drops the four characters in front and the one behind: the 14 characters of "Ref<Rigidbody>"
// give substr(4, 9). A name of five characters or fewer is returned whole.
std::string targetName(const ValueType& type) {
    // "Ref<Rigidbody>" -> "Rigidbody"
    return type.name.size() > 5 ? type.name.substr(4, type.name.size() - 5) : type.name;
}

}  // namespace

// value must point at an already constructed value of this type, because the result is assigned to
// it, not built in place.
void ValueReader::read(const ValueType& type, void* value, const JsonNode& node,
                       const ContentPlace& place) const {
    switch (type.kind) {
        case ValueKind::Bool:
            return store(value, readBool(node, place));
        case ValueKind::Int:
            return store(value, readInt(node, place));
        case ValueKind::Float:
            return store(value, readFloat(node, place));
        case ValueKind::String:
            expect(node.isString(), node, place, "a string");
            return store(value, node.text);
        case ValueKind::Vector2: {
            const auto v = readNumbers(node, place, 2);
            return store(value, Vector2(v[0], v[1]));
        }
        case ValueKind::Vector3: {
            const auto v = readNumbers(node, place, 3);
            return store(value, Vector3(v[0], v[1], v[2]));
        }
        case ValueKind::Vector4: {
            const auto v = readNumbers(node, place, 4);
            return store(value, Vector4(v[0], v[1], v[2], v[3]));
        }
        case ValueKind::Quaternion:
            return store(value, readRotation(node, place));
        case ValueKind::Color:
            return store(value, readColor(node, place));
        case ValueKind::Rect: {
            const auto r = readNumbers(node, place, 4);
            return store(value, Rect(r[0], r[1], r[2], r[3]));
        }
        case ValueKind::Curve:
            return store(value, readCurve(node, place));
        case ValueKind::Enum:
            return readEnum(type, value, node, place);
        case ValueKind::Reference:
            return readReference(type, value, node, place);
        case ValueKind::List:
            return readList(type, value, node, place);
        case ValueKind::Record:
            return readRecord(type, value, node, place);
    }
}

// Walks the members given in the JSON, not the fields of the record, so a field the file leaves
// out keeps the value it already has. Serves both a component's "fields" and, through readRecord,
// records nested in them.
void ValueReader::readFields(const RecordInfo& record, void* owner, const JsonNode& node,
                             const ContentPlace& place) const {
    expect(node.isObject(), node, place, "an object of fields");
    // A component's own field is reported as "speed"; inside a record held by the field "wheel" it
    // becomes "wheel.speed".
    const std::string prefix = place.field.empty() ? "" : place.field + ".";
    for (const auto& [name, given] : node.members) {
        const ContentPlace at = place.withField(prefix + name);
        const FieldInfo* field = record.field(name);
        if (!field) {
            std::string known;
            for (const auto& candidate : record.fields)
                known += (known.empty() ? "" : ", ") + candidate.name;
            at.fail(given, "unknown field of " + record.name +
                               " (it has: " + (known.empty() ? "no fields" : known) + ")");
        }
        read(*field->type, field->in(owner), given, at);
    }
}

// An id may name an object even where a component is wanted: targetOn then picks the fitting
// target on that object, so the file need not give every component an id. An id that names a
// component is used directly.
void ValueReader::readReference(const ValueType& type, void* value, const JsonNode& node,
                                const ContentPlace& place) const {
    if (node.isNull()) {
        type.setReference(value, nullptr);
        return;
    }
    expect(node.isString() && node.text.starts_with('#'), node, place,
           "a reference \"#id\" or null");
    // Ids are stored without the '#'. A lone "#" looks up the empty id, which SceneIds::add
    // refuses, so it ends as an unknown reference.
    Object* found = ids_.find(std::string_view(node.text).substr(1));
    if (!found) place.fail(node, "unknown reference \"" + node.text + "\"");
    Object* target = found;
    if (auto* object = dynamic_cast<GameObject*>(found)) {
        target = type.targetOn(*object);
        if (!target)
            place.fail(node, "object \"" + object->name + "\" (" + node.text + ") has no " +
                                 targetName(type));
    }
    // setReference has the last word on whether the target fits the type. The message describes
    // found, the thing the id names in the file.
    if (!type.setReference(value, target)) {
        const auto* component = dynamic_cast<const Component*>(found);
        place.fail(node, node.text + " is " +
                             (component ? "a " + component->type().name + " component"
                                        : std::string("an object")) +
                             ", not a " + targetName(type));
    }
}

void ValueReader::readList(const ValueType& type, void* value, const JsonNode& node,
                           const ContentPlace& place) const {
    expect(node.isArray(), node, place, "an array");
    // Resized first, so that each element exists before it is read in place; an empty array leaves
    // an empty list.
    type.listResize(value, node.items.size());
    for (std::size_t i = 0; i < node.items.size(); ++i)
        read(*type.element, type.listAt(value, i), node.items[i],
             place.withField(place.field + "[" + std::to_string(i) + "]"));
}

// The fields come first because the binding check looks at the finished value. Records for which
// CommandBinding::of gives nothing are done after that.
void ValueReader::readRecord(const ValueType& type, void* value, const JsonNode& node,
                             const ContentPlace& place) const {
    readFields(*type.record, value, node, place);
    if (const auto binding = CommandBinding::of(*type.record)) {
        const JsonNode* target = node.member(CommandBinding::kTarget);
        // Once readReference has stored a target, the value no longer tells whether the file named
        // the object or one of its components, so the id is looked up again. A null or missing
        // target gives false.
        const bool givenAsObject =
            target && target->isString() && target->text.starts_with('#') &&
            dynamic_cast<GameObject*>(ids_.find(std::string_view(target->text).substr(1)));
        // An empty string from check means there is nothing to report.
        if (const std::string problem = binding->check(value, givenAsObject); !problem.empty())
            place.fail(node, problem);
    }
}

}  // namespace engine
