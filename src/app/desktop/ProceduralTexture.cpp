/*
 * Computes a square greyscale tile pattern in memory, uploads it once with its mipmaps, and owns
 * the GL texture until destruction. The constructor asks shade() for each pixel, which darkens the
 * tile borders and adds the noise from grain(). Both the constructor and the destructor need a
 * current GL context.
 */
#include "app/desktop/ProceduralTexture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace app::desktop {
namespace {

constexpr int kTiles = 4;  // across the picture

// A fixed hash, so the grain is the same on every run.
float grain(int x, int y) {
    // Unsigned arithmetic wraps on overflow, so the mixing is well defined; the low 8 bits become
    // a value from 0 to 1.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFF) / 255.0f;
}

std::uint8_t shade(int x, int y) {
    constexpr int tile = ProceduralTexture::kSize / kTiles;
    const int u = x % tile, v = y % tile;
    // Distance in pixels to the nearest tile border. With 32-pixel tiles, u = 0 or 31 gives 0
    // (darkest) and u = 1 or 30 gives 1, so the joint between two tiles is four pixels wide and
    // also meets across the repeat. The darkest result is 0.84 * 0.93 * 255, stored as 199.
    const int edge = std::min({u, v, tile - 1 - u, tile - 1 - v});
    const float joint = edge < 1 ? 0.84f : (edge < 2 ? 0.93f : 1.0f);
    const float value = joint * (0.93f + 0.07f * grain(x, y));
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f);
}

}  // namespace

ProceduralTexture::ProceduralTexture() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const std::uint8_t value = shade(x, y);
            std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * kSize + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = value;
            pixel[3] = 255;
        }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    // Has to follow the upload, as it derives the smaller levels from level 0; the minifying
    // filter below needs them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

ProceduralTexture::~ProceduralTexture() {
    glDeleteTextures(1, &texture_);
}

void ProceduralTexture::bind(GLenum unit) const {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace app::desktop
