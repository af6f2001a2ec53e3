/*
 * Registers the label component and describes its wording, size and alignment on top of what
 * Graphic describes.
 */
#include "platform/ui/Text.h"

#include "platform/core/ComponentType.h"
#include "platform/core/Describe.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

void Text::describe(Describe<Text>& d) {
    d.inherit<Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment);
}

}  // namespace engine
