#pragma once

#include <vector>

#include "platform/content/ContentPlace.h"
#include "platform/content/SceneFile.h"
#include "platform/content/SceneIds.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

// Builds the objects and templates of a scene file into a fresh scene, with no lifecycle call
// on the way. Throws ContentError at the first fault, leaving the scene half built: the scene
// manager then throws the fresh scene away and keeps the old one.
class SceneBuilder {
public:
    static void build(const SceneFile& file, Scene& scene);

private:
    SceneBuilder(const SceneFile& file, Scene& scene);

    // 1. every object, template and component is made and its id noted, so that
    // 2. the fields, which may refer to any of them, can then be read.
    void run();
    void makeObject(const JsonNode& node, Transform* parent, bool isTemplate);
    void placeObject(GameObject& object, const JsonNode& node, const ContentPlace& place);
    void makeComponents(GameObject& object, const JsonNode& node, const ContentPlace& place);
    void readFields();

    struct PendingFields {
        Component* component;
        const JsonNode* fields;
        ContentPlace place;
    };

    const SceneFile& file_;
    Scene& scene_;
    ContentPlace place_;
    SceneIds ids_;
    std::vector<PendingFields> pending_;
};

}  // namespace engine
