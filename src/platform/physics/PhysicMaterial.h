#pragma once

#include "platform/core/Describe.h"

namespace engine {

// How two colliders' friction or bounciness values make the value of their contact.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

// Surface friction and bounce of a collider. Static friction holds a resting contact, dynamic
// friction acts while the surfaces slide.
struct PhysicMaterial {
    float staticFriction = 0.6f;
    float dynamicFriction = 0.6f;
    float bounciness = 0;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // The stronger side's mode wins (Maximum over Multiply over Minimum over Average).
    static float combine(float a, float b, PhysicMaterialCombine modeA,
                         PhysicMaterialCombine modeB);

    static void describe(Describe<PhysicMaterial>& d) {
        d.field("staticFriction", &PhysicMaterial::staticFriction)
            .field("dynamicFriction", &PhysicMaterial::dynamicFriction)
            .field("bounciness", &PhysicMaterial::bounciness)
            .field("frictionCombine", &PhysicMaterial::frictionCombine)
            .field("bounceCombine", &PhysicMaterial::bounceCombine);
    }
};

template <>
struct EnumNames<PhysicMaterialCombine> {
    static inline const EnumInfo info{{"Average", "Minimum", "Multiply", "Maximum"}};
};

}  // namespace engine
