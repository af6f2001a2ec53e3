/*
 * Exposes a gun's figures by name, so that each gun object can carry its own.
 */
#include "packages/character/Firearm.h"

namespace packages {

void Firearm::describe(engine::Describe<Firearm>& d) {
    d.field("damage", &Firearm::damage)
        .field("range", &Firearm::range)
        .field("fireInterval", &Firearm::fireInterval);
}

ENGINE_REGISTER_COMPONENT(Firearm);

}  // namespace packages
