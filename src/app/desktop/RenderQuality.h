#pragma once

#include <string_view>

namespace app::desktop {

// How finely the 3D picture is drawn: its multisample count, and the share of the window's
// width and height it is drawn at before it is stretched to the window under the full-size UI.
struct RenderQuality {
    int samples = 4;
    float scale = 1.0f;

    // A software rasterizer spends nearly all of a frame shading pixels: without multisampling
    // and at two thirds of the size in each direction the city stays smooth to play; a GPU keeps
    // four samples at full size. Never more samples than the GL offers.
    static RenderQuality forRenderer(std::string_view rendererName, int maximumSamples);
    // The GL's renderer string names a rasterizer that runs on the CPU.
    static bool isSoftware(std::string_view rendererName);
    // The quality for the GL of the current context.
    static RenderQuality ofCurrentContext();
};

}  // namespace app::desktop
