#pragma once

#include "platform/core/Describe.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

// The radar icon of one tracked object.
struct TargetMap {
    engine::Ref<engine::RectTransform> TargetPoint;

    static void describe(engine::Describe<TargetMap>& d) {
        d.field("TargetPoint", &TargetMap::TargetPoint);
    }
};
