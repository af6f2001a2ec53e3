/*
 * Loads one level from a JSON file and checks that its hierarchy, transforms, fields, references
 * and templates come out as written. SetUp writes the text to a temporary folder, registers a
 * builder for it under a scene name and loads that scene at once, so each test begins with the
 * level in place. Fields are checked both through the C++ members and by turning them back into
 * JSON, where a reference appears as a path with an active or enabled flag. The last test copies a
 * template and follows the references of the copy.
 */
#include <gtest/gtest.h>

#include "ContentTypes.h"
#include "TemporaryFolder.h"
#include "platform/content/SceneFiles.h"
#include "platform/content/ValueJson.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace content_test;
using testing_support::TestWorld;

namespace {

// The tests depend on details of this text, such as the order of World's children and the values
// left out. Car refers to objects that come later, like "#targetObject", and Spawner to a
// template, so references can be resolved only after the objects they name exist.
constexpr const char* kLevel = R"({
  "scene": "Level",
  "objects": [
    { "id": "world", "name": "World", "tag": "Ground", "layer": 8,
      "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
      "children": [
        { "id": "car", "name": "Car",
          "components": [ { "type": "ContentProbe", "id": "probe", "fields": {
            "flag": true, "count": 7, "speed": 0.1, "label": "hi",
            "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
            "rotation": { "quaternion": [0, 0, 0, 2] },
            "tint": [0.5, 0.25, 1], "area": [0, 0, 100, 50],
            "curve": [[0, 0], [1, 2, 0.5, 0.5]],
            "mood": "Angry", "unnamed": 1,
            "other": "#targetObject", "target": "#targetObject", "anchor": "#world",
            "numbers": [1, 2, 3],
            "friends": ["#world", null, "#hidden"],
            "targets": ["#targetComponent", "#targetObject"],
            "wheel": { "label": "front", "tuning": { "grip": 0.75, "ratios": [3.5, 2] }, "hub": "#car" },
            "wheels": [ { "label": "a" }, { "label": "b", "tuning": { "gears": 6 } } ],
            "grip": 0.5
          } } ] },
        { "id": "targetObject", "name": "Target",
          "components": [ { "type": "ContentTarget", "id": "targetComponent", "enabled": false,
                            "fields": { "power": 4 } } ] },
        { "id": "hidden", "name": "Hidden", "active": false }
      ] },
    { "id": "spawner", "name": "Spawner",
      "components": [ { "type": "ContentProbe", "fields": { "other": "#bullet", "label": "spawns" } } ] }
  ],
  "templates": [
    { "id": "bullet", "name": "Bullet", "tag": "Projectile",
      "components": [ { "type": "ContentProbe", "fields": {
        "other": "#tip", "target": "#tipTarget", "friends": ["#world", "#bullet"] } } ],
      "children": [
        { "id": "tip", "name": "Tip", "active": false,
          "components": [ { "type": "ContentTarget", "id": "tipTarget" } ] } ] }
  ]
})";

class SceneBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name registered here is the one the next line loads by, and it is also the first
        // part of the paths in the expected JSON.
        world.addScene("Level", sceneBuilder(folder.write("Level.json", kLevel)));
        world.engine().scenes().loadImmediately("Level");
    }

    Scene& scene() { return world.scene(); }
    // Throws on a wrong path, so the failure names that path and callers can use the result
    // without a check.
    GameObject& find(std::string_view path) {
        GameObject* found = scene().Find(path);
        if (!found) throw std::runtime_error("no object " + std::string(path));
        return *found;
    }
    // Reads a member through the same field description that loading used, so both directions are
    // covered. The name has to be one that the component describes.
    static nlohmann::ordered_json json(const Component& component, std::string_view fieldName) {
        const FieldInfo* field = component.type().field(fieldName);
        return valueToJson(*field->type, field->in(static_cast<const void*>(&component)));
    }

    // Declared before world, so the folder is destroyed after it and the level file stays for as
    // long as the world may need it.
    TemporaryFolder folder;
    TestWorld world;
};

TEST_F(SceneBuilderTest, HierarchyNamesTagsLayersAndFlagsLoad) {
    ASSERT_EQ(scene().name(), "Level");
    // World and Spawner; the Bullet template does not count as a root.
    ASSERT_EQ(scene().roots().size(), 2u);
    GameObject& root = find("World");
    EXPECT_EQ(root.tag, "Ground");
    EXPECT_EQ(root.layer, 8);
    // Children keep the order of the file: Car, Target, Hidden.
    ASSERT_EQ(root.transform().childCount(), 3);
    EXPECT_EQ(root.transform().GetChild(0)->gameObject().name, "Car");
    EXPECT_EQ(root.transform().GetChild(2)->gameObject().name, "Hidden");
    EXPECT_FALSE(root.transform().GetChild(2)->gameObject().activeSelf());
    // The JSON gives Car no tag, so it has the default one.
    EXPECT_EQ(find("World/Car").tag, "Untagged");
    EXPECT_TRUE(find("World/Car").activeInHierarchy());
    const auto* target = find("World/Target").GetComponent<ContentTarget>();
    ASSERT_NE(target, nullptr);
    // The flag belongs to the component alone; the object it sits on stays active.
    EXPECT_FALSE(target->enabled());
    EXPECT_EQ(target->power, 4.0f);
}

TEST_F(SceneBuilderTest, TransformTakesPositionEulerRotationAndScale) {
    const Transform& transform = find("World").transform();
    EXPECT_EQ(transform.localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(transform.localScale(), Vector3(2, 2, 2));
    const Vector3 forward = transform.forward();
    // A turn of 90 degrees about y takes forward from +z to +x, give or take rounding.
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
}

TEST_F(SceneBuilderTest, FieldsOfEveryKindReadBackAsWritten) {
    const auto& probe = *find("World/Car").GetComponent<ContentProbe>();
    // Parts the scene leaves out come back with their defaults: tint gains an alpha of 1, the
    // curve key [0,0] two more zeros, and wheel "a" a grip of 1 and 5 gears. The quaternion
    // [0,0,0,2] has length 2; scaled to length 1 it is no rotation, which reads back as the angles
    // [0,0,0].
    const struct {
        const char* field;
        const char* json;
    } cases[] = {
        {"flag", "true"},
        {"count", "7"},
        {"speed", "0.1"},
        {"label", R"("hi")"},
        {"v2", "[1,2]"},
        {"v3", "[1,2,3]"},
        {"v4", "[1,2,3,4]"},
        {"rotation", "[0,0,0]"},  // a quaternion is normalised
        {"tint", "[0.5,0.25,1,1]"},
        {"area", "[0,0,100,50]"},
        {"curve", "[[0,0,0,0],[1,2,0.5,0.5]]"},
        {"mood", R"("Angry")"},
        {"unnamed", "1"},
        {"other", R"({"path":"Level/World/Target","active":true})"},
        {"target", R"({"path":"Level/World/Target","enabled":false})"},
        {"anchor", R"({"path":"Level/World","enabled":true})"},
        {"numbers", "[1,2,3]"},
        {"friends", R"([{"path":"Level/World","active":true},null,
                        {"path":"Level/World/Hidden","active":false}])"},
        {"wheel", R"({"label":"front","tuning":{"grip":0.75,"gears":5,"ratios":[3.5,2]},
                      "hub":{"path":"Level/World/Car","active":true}})"},
        {"wheels", R"([{"label":"a","tuning":{"grip":1,"gears":5,"ratios":[]},"hub":null},
                       {"label":"b","tuning":{"grip":1,"gears":6,"ratios":[]},"hub":null}])"},
    };
    // Both sides are compared as JSON values, so spacing is ignored, but ordered_json also
    // compares the order of keys. Speed has to come back as 0.1 itself, not as the float widened
    // to a double, which would be about 0.1000000015.
    for (const auto& expected : cases)
        EXPECT_EQ(json(probe, expected.field), nlohmann::ordered_json::parse(expected.json))
            << expected.field;
    EXPECT_EQ(probe.drivetrain.grip, 0.5f) << "a settings record's field, named as the probe's";
}

TEST_F(SceneBuilderTest, ReferencesFindObjectsComponentsAndComponentsOnObjects) {
    const auto& probe = *find("World/Car").GetComponent<ContentProbe>();
    auto* target = find("World/Target").GetComponent<ContentTarget>();
    EXPECT_EQ(probe.other.get(), &find("World/Target"));
    EXPECT_EQ(probe.target.get(), target);  // "#targetObject" names the object: its ContentTarget
    // "#world" names an object, and the field's type picks its Transform.
    EXPECT_EQ(probe.anchor.get(), &find("World").transform());
    ASSERT_EQ(probe.targets.size(), 2u);
    // The first entry names the component by its own id and the second the object that holds it;
    // both lead to the same pointer.
    EXPECT_EQ(probe.targets[0].get(), target);
    EXPECT_EQ(probe.targets[1].get(), target);
    // A null in the list keeps its place, so the entries after it do not move up.
    EXPECT_EQ(probe.friends[1], nullptr);
}

TEST_F(SceneBuilderTest, TemplatesWaitUntilCopiedAndCopiesRemapTheirInsideReferences) {
    // The template is loaded, but a search of the scene does not find it; the spawner's reference
    // is the way to reach it.
    EXPECT_EQ(scene().Find("Bullet"), nullptr);
    const auto& spawner = *find("Spawner").GetComponent<ContentProbe>();
    GameObject* original = spawner.other.get();
    ASSERT_NE(original, nullptr);
    ASSERT_TRUE(original->isTemplate());
    EXPECT_EQ(original->tag, "Projectile");

    GameObject& copy = scene().Instantiate(*original);
    const auto& probe = *copy.GetComponent<ContentProbe>();
    // Taken from the copy's own children, to tell it from the tip inside the template.
    GameObject& tip = copy.transform().GetChild(0)->gameObject();
    EXPECT_FALSE(copy.isTemplate());
    // The inactive flag of the template's child is copied with it.
    EXPECT_FALSE(tip.activeSelf());
    // Without remapping, this would still point at the tip of the template, and each copy would
    // share it.
    EXPECT_EQ(probe.other.get(), &tip);
    EXPECT_EQ(probe.target.get(), tip.GetComponent<ContentTarget>());
    EXPECT_EQ(probe.friends[0].get(), &find("World"));  // outside the template: kept
    EXPECT_EQ(probe.friends[1].get(), &copy);           // the template itself: the copy
}

}  // namespace
