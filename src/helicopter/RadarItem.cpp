/*
 * Hands its object and TargetType to the current radar once, when it starts.
 */
#include "helicopter/RadarItem.h"

#include "helicopter/RadarSystem.h"

void RadarItem::Start() {
    if (RadarSystem* radar = RadarSystem::Instance.get()) radar->AddTarget(this);
}

void RadarItem::describe(engine::Describe<RadarItem>& d) {
    d.field("TargetType", &RadarItem::TargetType);
}

ENGINE_REGISTER_COMPONENT(RadarItem);
