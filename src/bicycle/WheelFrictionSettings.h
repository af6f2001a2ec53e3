#pragma once

#include "platform/core/Core.h"
#include "platform/math/Vector2.h"
#include "platform/physics/Collider.h"

// The wheels' grip. A friction material lives on its collider in this engine, so each
// material is named by the wheel collider that carries it.
struct WheelFrictionSettings {
    engine::Ref<engine::Collider> fPhysicMaterial;
    engine::Ref<engine::Collider> rPhysicMaterial;
    engine::Vector2 fFriction;  // x static, y dynamic
    engine::Vector2 rFriction;

    static void describe(engine::Describe<WheelFrictionSettings>& d) {
        d.field("fPhysicMaterial", &WheelFrictionSettings::fPhysicMaterial)
            .field("rPhysicMaterial", &WheelFrictionSettings::rPhysicMaterial)
            .field("fFriction", &WheelFrictionSettings::fFriction)
            .field("rFriction", &WheelFrictionSettings::rFriction);
    }
};
