#include "platform/physics/PhysicMaterial.h"

#include <algorithm>

namespace engine {

float PhysicMaterial::combine(float a, float b, PhysicMaterialCombine modeA,
                              PhysicMaterialCombine modeB) {
    // Mixed modes: the later mode of the enum wins (Average < Minimum < Multiply < Maximum).
    switch (std::max(modeA, modeB)) {
        case PhysicMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

}  // namespace engine
