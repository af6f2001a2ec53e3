/*
 * Turns an object's transform and Rigidbody into JSON for print. An unknown name gives an empty
 * result while a missing Rigidbody throws, so a caller can tell a wrong name from an object that
 * lacks the data.
 */
#include "app/ObjectReading.h"

#include <string>

#include "app/ComponentSearch.h"
#include "app/JsonNumbers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace app {

bool isObjectReading(std::string_view name) {
    // Keep this list in step with readObject: a name missing here would still read through a path
    // with a slash, but not through a bare object name.
    return name == "position" || name == "eulerAngles" || name == "velocity";
}

std::optional<nlohmann::ordered_json> readObject(const engine::GameObject& object,
                                                 std::string_view name) {
    if (name == "position") return vectorToJson(object.transform().position());
    if (name == "eulerAngles") {
        // Adding 0 makes a -0 angle 0, so that every angle reads in [0, 360).
        return vectorToJson(object.transform().eulerAngles() + engine::Vector3::zero());
    }
    if (name == "velocity") {
        const auto* body = object.GetComponent<engine::Rigidbody>();
        if (!body) throw LookupError(object.path() + " has no Rigidbody, so no velocity");
        return vectorToJson(body->velocity());
    }
    return {};
}

nlohmann::ordered_json screenCamera(const engine::Scene& scene) {
    const engine::Camera* camera = engine::Camera::drawingScreen(scene);
    if (!camera) return nullptr;
    return {{"path", camera->gameObject().path()},
            {"position", vectorToJson(camera->transform().position())}};
}

}  // namespace app
