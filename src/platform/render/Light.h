#pragma once

#include "platform/core/Component.h"
#include "platform/core/ValueTypes.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

template <>
struct EnumNames<LightType> {
    static inline const EnumInfo info{{"Directional", "Point", "Spot"}};
};

// A light source. Directional lights shine along their object's forward axis from infinitely
// far; point and spot lights reach range units, spot lights within spotAngle degrees.
class Light final : public Behaviour {
public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;

    static void describe(Describe<Light>& d);
};

}  // namespace engine
