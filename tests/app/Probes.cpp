/*
 * Registers both probe types with the engine as component types.
 */
#include "Probes.h"

namespace app_test {

ENGINE_REGISTER_COMPONENT(ProbeTarget);
ENGINE_REGISTER_COMPONENT(PrintProbe);

}  // namespace app_test
