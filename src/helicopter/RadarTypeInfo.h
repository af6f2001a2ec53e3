/*
 * Ties each kind of radar target to its icon's sprite name; RadarSystem searches a list of these
 * by Type.
 */
#pragma once

#include <string>

#include "platform/core/Describe.h"
#include "platform/core/ValueTypes.h"

enum class RadarTargetType {
    Rock = 0,
    Building = 1,
    Collactable_Ammo = 2,
    Collactable_Gas = 3,
    Enemy = 4
};

template <>
struct engine::EnumNames<RadarTargetType> {
    // The names follow the enumerators' values, 0 to 4, so both lists must change together.
    static inline const EnumInfo info{
        {"Rock", "Building", "Collactable_Ammo", "Collactable_Gas", "Enemy"}};
};

// The radar icon of one kind of tracked object.
struct RadarTypeInfo {
    RadarTargetType Type = RadarTargetType::Rock;
    std::string Icon;  // sprite name

    static void describe(engine::Describe<RadarTypeInfo>& d) {
        d.field("Type", &RadarTypeInfo::Type).field("Icon", &RadarTypeInfo::Icon);
    }
};
