/*
 * Chooses drawing settings from the renderer name and sample limit the GL reports, then works out
 * from the window size how far to shrink the 3D picture. ofCurrentContext() does the querying and
 * passes plain values to forRenderer(), which therefore works without a context.
 */
#include "app/desktop/RenderQuality.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace app::desktop {
namespace {

constexpr int kHardwareSamples = 4;
constexpr double kSoftwareScenePixels = 640.0 * 360.0;
constexpr float kSmallestSoftwareScale = 0.5f;

// Mesa's CPU drivers, Google's, Microsoft's and Apple's fallbacks, by the names they report.
constexpr std::array<std::string_view, 6> kSoftwareNames = {
    "llvmpipe", "softpipe", "swrast", "swiftshader", "software", "basic render"};

}  // namespace

bool RenderQuality::isSoftware(std::string_view rendererName) {
    std::string name(rendererName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(kSoftwareNames.begin(), kSoftwareNames.end(),
                       [&](std::string_view part) { return name.find(part) != std::string::npos; });
}

RenderQuality RenderQuality::forRenderer(std::string_view rendererName, int maximumSamples) {
    RenderQuality quality;
    if (isSoftware(rendererName)) {
        quality.samples = 0;
        quality.software = true;
        quality.lightsPerVertex = true;
    } else {
        quality.samples = std::clamp(maximumSamples, 0, kHardwareSamples);
    }
    return quality;
}

float RenderQuality::sceneScale(int windowWidth, int windowHeight) const {
    // Widened before multiplying, so large windows can't overflow an int.
    const double pixels = static_cast<double>(windowWidth) * windowHeight;
    if (!software || pixels <= kSoftwareScenePixels) return 1.0f;
    // The root turns a pixel ratio into a side ratio: 960 by 540 gives about 0.667, hence 640 by
    // 360. At 1920 by 1080 the ratio would be 0.333, so the floor of 0.5 applies.
    return std::max(kSmallestSoftwareScale,
                    static_cast<float>(std::sqrt(kSoftwareScenePixels / pixels)));
}

RenderQuality RenderQuality::ofCurrentContext() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // A null name becomes empty, matches no software name and takes the GPU branch.
    return forRenderer(name ? name : "", static_cast<int>(most));
}

}  // namespace app::desktop
