/*
 * Turns a bottom-up RGBA picture into an opaque PNG: it checks the sizes, copies the rows in
 * reverse order into a second buffer, then hands that buffer to stb_image_write.
 */
#include "app/desktop/Screenshot.h"

#include <stb_image_write.h>

#include <cstring>

namespace app::desktop {

bool writePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& bottomUpRgba, std::string& error) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // A negative width has already wrapped to a huge row here, but the sign tests come first and
    // keep row from being used.
    if (width <= 0 || height <= 0 || bottomUpRgba.size() < row * static_cast<std::size_t>(height)) {
        error = "there is no picture to save";
        return false;
    }
    std::vector<std::uint8_t> topDown(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // With height 3, output row 0 comes from input row 2.
        const std::uint8_t* from = &bottomUpRgba[static_cast<std::size_t>(height - 1 - y) * row];
        std::uint8_t* to = &topDown[static_cast<std::size_t>(y) * row];
        std::memcpy(to, from, row);
        for (std::size_t x = 3; x < row; x += 4) to[x] = 255;  // a screenshot is opaque
    }
    if (stbi_write_png(path.c_str(), width, height, 4, topDown.data(), static_cast<int>(row)) ==
        0) {
        error = "cannot write \"" + path + "\": check that its folder exists and is writable";
        return false;
    }
    return true;
}

}  // namespace app::desktop
