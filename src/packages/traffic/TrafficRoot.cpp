#include "packages/traffic/TrafficRoot.h"

namespace packages {

void TrafficRoot::describe(engine::Describe<TrafficRoot>& d) {
    d.field("carCount", &TrafficRoot::carCount)
        .field("pedestrianCount", &TrafficRoot::pedestrianCount);
}

ENGINE_REGISTER_COMPONENT(TrafficRoot);

}  // namespace packages
