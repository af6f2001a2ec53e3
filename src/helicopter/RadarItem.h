#pragma once

#include "helicopter/RadarTypeInfo.h"
#include "platform/core/Core.h"

// Marks an object for the radar: when it starts it is tracked, if a radar exists by then.
class RadarItem : public engine::Behaviour {
public:
    RadarTargetType TargetType = RadarTargetType::Rock;

    void Start() override;

    static void describe(engine::Describe<RadarItem>& d);
};
