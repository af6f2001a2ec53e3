/*
 * Registers the four test components so that scene text can name them.
 */
#include "ContentTypes.h"

namespace content_test {

ENGINE_REGISTER_COMPONENT(ContentTarget);
ENGINE_REGISTER_COMPONENT(ContentProbe);
ENGINE_REGISTER_COMPONENT(ContentButton);
ENGINE_REGISTER_COMPONENT(ContentPlain);

}  // namespace content_test
