#pragma once

#include <vector>

namespace engine {

class Camera;
class Material;

// The picture a camera has just rendered, as its image effects see it (OnRenderImage). The
// desktop renderer owns the pixels; effects say how the picture reaches the screen: each
// Blit draws the picture so far through a full-screen material. An effect that blits nothing
// leaves the picture unchanged. The materials must outlive the frame (effects keep them as
// members).
struct RenderImage {
    int width = 0;
    int height = 0;
    Camera* camera = nullptr;
    std::vector<const Material*> passes;  // in the order they are applied

    void Blit(const Material& material) { passes.push_back(&material); }
};

}  // namespace engine
