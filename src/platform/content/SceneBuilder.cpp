/*
 * Turns the parsed JSON tree of a scene into live objects in two passes. The first walks the
 * objects and then the templates depth first, making each with its transform, components and
 * children, while ids gather in ids_ and "fields" nodes in pending_. The second fills the
 * component fields once ids_ is complete, so a field may refer to something further down the file.
 * A ContentPlace is copied and narrowed on the way down, so that a complaint can name the object,
 * component and field. The pending entries point into the SceneFile's tree, which must stay alive
 * until the build ends.
 */
#include "platform/content/SceneBuilder.h"

#include <initializer_list>
#include <string_view>

#include "platform/content/ValueReader.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/ValueTypes.h"

namespace engine {
namespace {

// Valid layers are 0 to kLayers - 1. The message in makeObject spells that range out, so the two
// change together.
constexpr int kLayers = 32;

void expectObject(const JsonNode& node, const ContentPlace& place, std::string_view what) {
    if (!node.isObject())
        place.fail(node, std::string(what) + " must be an object, not " +
                             std::string(JsonNode::describe(node.kind)));
}

void expectArray(const JsonNode& node, const ContentPlace& place, std::string_view what) {
    if (!node.isArray())
        place.fail(node, std::string(what) + " must be an array, not " +
                             std::string(JsonNode::describe(node.kind)));
}

// Fails on a misspelt key instead of letting it pass unnoticed: "postion" in a transform is
// answered with the list "position, rotation, scale". It stops at the first unknown key, reported
// at the line of its value.
void checkKeys(const JsonNode& node, std::initializer_list<std::string_view> known,
               const ContentPlace& place) {
    for (const auto& [key, value] : node.members) {
        bool found = false;
        for (std::string_view candidate : known) found = found || key == candidate;
        if (found) continue;
        std::string list;
        for (std::string_view candidate : known)
            list += (list.empty() ? "" : ", ") + std::string(candidate);
        place.fail(value, "unknown key \"" + key + "\" (expected one of: " + list + ")");
    }
}

// The returned reference points into the node, so it is good only as long as the parsed tree.
const std::string& readText(const JsonNode& node, const ContentPlace& place, std::string_view key) {
    if (!node.isString())
        place.withField(std::string(key))
            .fail(node, "expected a string, not " + std::string(JsonNode::describe(node.kind)));
    return node.text;
}

// Reads one plain value through ValueReader, so that "layer" or "position" gets the same checks as
// a component field. The id table is empty, so this suits only types that hold no references.
template <class T>
T readValue(const JsonNode& node, const ContentPlace& place, std::string_view key) {
    static const SceneIds noIds;
    T value{};
    ValueReader(noIds).read(valueTypeOf<T>(), &value, node, place.withField(std::string(key)));
    return value;
}

}  // namespace

// The builder lives for this one call, so ids_ and pending_ start empty for each scene.
void SceneBuilder::build(const SceneFile& file, Scene& scene) {
    SceneBuilder(file, scene).run();
}

SceneBuilder::SceneBuilder(const SceneFile& file, Scene& scene) : file_(file), scene_(scene) {
    // place_ keeps just the file name; object and component names are set on copies, so they never
    // leak into a sibling's messages.
    place_.file = file.fileName();
}

void SceneBuilder::run() {
    // Lives until run returns or throws, so it covers the field pass as well as the making of
    // objects.
    Scene::Construction quiet(scene_);
    const JsonNode& root = file_.root();
    expectObject(root, place_, "a scene file");
    checkKeys(root, {"scene", "objects", "templates"}, place_);
    // The "scene" key may be left out, but if given it must match the name the scene was
    // registered under.
    if (const JsonNode* name = root.member("scene");
        name && readText(*name, place_, "scene") != scene_.name())
        place_.fail(*name,
                    "the file is the scene \"" + name->text + "\", not \"" + scene_.name() + "\"");

    // Objects are made before templates whatever the order of the keys in the file, and either
    // list may be missing.
    for (const auto& [key, isTemplate] :
         {std::pair{"objects", false}, std::pair{"templates", true}}) {
        const JsonNode* list = root.member(key);
        if (!list) continue;
        expectArray(*list, place_, key);
        for (const JsonNode& object : list->items) makeObject(object, nullptr, isTemplate);
    }
    // Has to come last: a "#id" met in a field is looked up at once, so every id must be in ids_
    // by now.
    readFields();
}

// Makes one object, then its children by recursion; the parent comes first because a child is
// created under its transform. In a template tree only the root goes through CreateTemplate, the
// rest are created beneath it like other children.
void SceneBuilder::makeObject(const JsonNode& node, Transform* parent, bool isTemplate) {
    expectObject(node, place_, "an object");
    const JsonNode* name = node.member("name");
    if (!name) place_.fail(node, "an object needs a \"name\"");
    ContentPlace place = place_;
    // The name is read with place_ because there is no object name to report yet; later complaints
    // use the copy that carries it.
    place.object = readText(*name, place_, "name");
    checkKeys(node, {"id", "name", "tag", "layer", "active", "transform", "components", "children"},
              place);

    GameObject& object = isTemplate && !parent ? scene_.CreateTemplate(place.object)
                                               : scene_.CreateGameObject(place.object, parent);
    if (const JsonNode* id = node.member("id")) ids_.add(*id, object, place);
    // A key left out of the file keeps what the new object was created with; the same holds for
    // layer, active and the parts of the transform.
    if (const JsonNode* tag = node.member("tag")) object.tag = readText(*tag, place, "tag");
    if (const JsonNode* layer = node.member("layer")) {
        const int number = readValue<int>(*layer, place, "layer");
        // Checked before it is stored: 31 passes, 32 and -1 fail.
        if (number < 0 || number >= kLayers)
            place.withField("layer").fail(*layer,
                                          "a layer is 0 to 31, not " + std::to_string(number));
        object.layer = number;
    }
    if (const JsonNode* active = node.member("active"))
        object.SetActive(readValue<bool>(*active, place, "active"));
    if (const JsonNode* transform = node.member("transform"))
        placeObject(object, *transform, place);
    if (const JsonNode* components = node.member("components"))
        makeComponents(object, *components, place);
    if (const JsonNode* children = node.member("children")) {
        expectArray(*children, place, "\"children\"");
        for (const JsonNode& child : children->items)
            makeObject(child, &object.transform(), isTemplate);
    }
}

// The values are local, that is, relative to the parent given by the nesting in the file.
void SceneBuilder::placeObject(GameObject& object, const JsonNode& node,
                               const ContentPlace& place) {
    expectObject(node, place, "\"transform\"");
    checkKeys(node, {"position", "rotation", "scale"}, place);
    Transform& transform = object.transform();
    if (const JsonNode* position = node.member("position"))
        transform.setLocalPosition(readValue<Vector3>(*position, place, "transform.position"));
    if (const JsonNode* rotation = node.member("rotation"))
        transform.setLocalRotation(readValue<Quaternion>(*rotation, place, "transform.rotation"));
    if (const JsonNode* scale = node.member("scale"))
        transform.setLocalScale(readValue<Vector3>(*scale, place, "transform.scale"));
}

// Adds the components in the order of the array. The type is looked up first, since it decides
// what can be made and names the component in later messages; the fields are only queued here.
void SceneBuilder::makeComponents(GameObject& object, const JsonNode& node,
                                  const ContentPlace& objectPlace) {
    expectArray(node, objectPlace, "\"components\"");
    for (const JsonNode& entry : node.items) {
        expectObject(entry, objectPlace, "a component");
        const JsonNode* typeName = entry.member("type");
        if (!typeName) objectPlace.fail(entry, "a component needs a \"type\"");
        const std::string& name = readText(*typeName, objectPlace, "type");
        const ComponentType* type = ComponentType::find(name);
        if (!type) objectPlace.fail(*typeName, "unknown component type \"" + name + "\"");
        ContentPlace place = objectPlace;
        place.component = name;
        checkKeys(entry, {"type", "id", "enabled", "fields"}, place);
        // The object already has its transform, which placeObject fills. This test and the next
        // come before AddComponent, so a refused type is never added.
        if (type == &ComponentType::of<Transform>())
            place.fail(*typeName, "every object has its transform: give it as \"transform\"");
        if (!type->create) place.fail(*typeName, "this type cannot be made from a file");

        Component* component = object.AddComponent(*type);
        if (const JsonNode* id = entry.member("id")) ids_.add(*id, *component, place);
        if (const JsonNode* enabled = entry.member("enabled")) {
            const bool on = readValue<bool>(*enabled, place, "enabled");
            // Only a Behaviour can be switched off. For another component "enabled": true is
            // accepted because it asks for nothing, while false fails rather than being ignored.
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (!behaviour && !on)
                place.withField("enabled").fail(*enabled, name + " cannot be disabled");
            if (behaviour) behaviour->setEnabled(on);
        }
        // The node is kept by pointer, but the place is copied, as the local one ends with this
        // turn of the loop.
        if (const JsonNode* fields = entry.member("fields"))
            pending_.push_back({component, fields, place});
    }
}

// Runs through the components in the order they were made. The stored place lets a fault found
// this late still name its object and component.
void SceneBuilder::readFields() {
    const ValueReader reader(ids_);
    for (const PendingFields& pending : pending_)
        // Fields are found from the component's own address, as Instantiate does.
        reader.readFields(pending.component->type(), pending.component, *pending.fields,
                          pending.place);
}

}  // namespace engine
