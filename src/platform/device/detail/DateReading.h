#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The pieces both date formats are read with: each reads at `position` and advances it only on
// success.
namespace engine::detail {

// Reads from `minimum` to `maximum` digits.
inline std::optional<int> readNumber(std::string_view text, std::size_t& position,
                                     std::size_t minimum, std::size_t maximum) {
    std::size_t count = 0;
    int value = 0;
    while (count < maximum && position + count < text.size() && text[position + count] >= '0' &&
           text[position + count] <= '9') {
        value = value * 10 + (text[position + count] - '0');
        ++count;
    }
    if (count < minimum) return std::nullopt;
    position += count;
    return value;
}

// Reads the character c.
inline bool expect(std::string_view text, std::size_t& position, char c) {
    if (position >= text.size() || text[position] != c) return false;
    ++position;
    return true;
}

}  // namespace engine::detail
