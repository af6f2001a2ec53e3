/*
 * Each frame it hands its children to the top level, taking index 0 until none remain because
 * every SetParent call shortens the list.
 */
#include "presentation/Spliter.h"

void Spliter::Update() {
    engine::Transform& own = transform();
    while (own.childCount() > 0) own.GetChild(0)->SetParent(nullptr, true);
}

void Spliter::describe(engine::Describe<Spliter>& d) {
    d.field("textColor", &Spliter::textColor)
        .field("backgroundColor", &Spliter::backgroundColor)
        .field("textAlignment", &Spliter::textAlignment)
        .field("extend", &Spliter::extend);
}

ENGINE_REGISTER_COMPONENT(Spliter);
