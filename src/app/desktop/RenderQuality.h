#pragma once

#include <string_view>

namespace app::desktop {

// How finely the 3D picture is drawn: its multisample count, and the share of the window's
// width and height it is drawn at before it is stretched to the window under the full-size UI.
struct RenderQuality {
    int samples = 4;
    bool software = false;
    bool lightsPerVertex = false;

    // A software rasterizer spends nearly all of a frame shading pixels: it draws without
    // multisampling and the city at no more pixels than a 640 by 360 window has, though never
    // below half the window's size so that it stays readable; a GPU keeps four samples at full
    // size. Never more samples than the GL offers. A software rasterizer also takes the sun's
    // light per vertex (point and spot lights stay per pixel), a GPU all of it per pixel.
    static RenderQuality forRenderer(std::string_view rendererName, int maximumSamples);
    // The share of a window of this size in pixels that the 3D picture is drawn at.
    float sceneScale(int windowWidth, int windowHeight) const;
    // The GL's renderer string names a rasterizer that runs on the CPU.
    static bool isSoftware(std::string_view rendererName);
    // The quality for the GL of the current context.
    static RenderQuality ofCurrentContext();
};

}  // namespace app::desktop
