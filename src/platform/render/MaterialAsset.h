#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace engine {

// A material shared by everything that references it: scene files place one on an asset
// object (usually inactive, under a "Materials" root) and renderers, the skybox setting and
// game components point at it with Ref<MaterialAsset>. Changing it changes every user;
// Renderer::material() gives a renderer its own copy instead.
class MaterialAsset final : public Component {
public:
    Material material;

    static void describe(Describe<MaterialAsset>& d);
};

}  // namespace engine
