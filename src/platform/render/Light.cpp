/*
 * Pairs each of a light's fields with a text name for Describe, and registers Light as a
 * component.
 */
#include "platform/render/Light.h"

#include "platform/core/ComponentType.h"

namespace engine {

void Light::describe(Describe<Light>& d) {
    d.field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle);
}

ENGINE_REGISTER_COMPONENT(Light);

}  // namespace engine
