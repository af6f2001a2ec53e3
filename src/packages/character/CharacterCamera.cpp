#include "packages/character/CharacterCamera.h"

namespace packages {

void CharacterCamera::describe(engine::Describe<CharacterCamera>& d) {
    d.field("target", &CharacterCamera::target)
        .field("distance", &CharacterCamera::distance)
        .field("height", &CharacterCamera::height);
}

ENGINE_REGISTER_COMPONENT(CharacterCamera);

}  // namespace packages
