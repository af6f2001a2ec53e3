#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app::desktop {

// Writes RGBA pixels given from the bottom row up (as the GL reads them) to a PNG file, top
// row first. False, with the reason in `error`, when the file cannot be written.
bool writePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& bottomUpRgba, std::string& error);

}  // namespace app::desktop
