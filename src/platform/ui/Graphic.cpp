/*
 * Describes the shared fields that Image takes in by inheriting this description.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Describe.h"

namespace engine {

void Graphic::describe(Describe<Graphic>& d) {
    d.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
