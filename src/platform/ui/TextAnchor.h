/*
 * Nine text placements, in three rows of three from the top down, with their names.
 */
#pragma once

#include "platform/core/ValueTypes.h"

namespace engine {

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <>
struct EnumNames<TextAnchor> {
    // Listed in the enumerators' order, so that a name's position matches its value: MiddleLeft is
    // 3 in both.
    static inline const EnumInfo info{{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                                       "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter",
                                       "LowerRight"}};
};

}  // namespace engine
