/*
 * Names the asset's single field, its material, for Describe and registers the component type.
 */
#include "platform/render/MaterialAsset.h"

#include "platform/core/ComponentType.h"

namespace engine {

void MaterialAsset::describe(Describe<MaterialAsset>& d) {
    d.field("material", &MaterialAsset::material);
}

ENGINE_REGISTER_COMPONENT(MaterialAsset);

}  // namespace engine
