#pragma once

#include "platform/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on the same object, one material per sub-mesh slot.
class MeshRenderer final : public Renderer {
public:
    bool castShadows = true;
    bool receiveShadows = true;

    static void describe(Describe<MeshRenderer>& d);
};

}  // namespace engine
