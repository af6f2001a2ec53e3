/*
 * Converts key codes to names and text back to key codes through one table, where a name's
 * position is the enum's value. The table must therefore keep the enum's order, or both directions
 * go wrong. Parsing folds the text, then tries a lone digit, the enum names and the aliases, and
 * the first match wins.
 */
#include "platform/input/KeyCode.h"

#include <cctype>
#include <string>

namespace engine {

// clang-format off
const EnumInfo EnumNames<KeyCode>::info{{
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
    "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End",
    "PageUp", "PageDown",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
}};
// clang-format on

namespace {

// The name is compared with folded text, so an entry holding a capital, a space or an underscore
// would never match.
struct Alias {
    std::string_view name;  // already folded
    KeyCode key;
};

// The key names that scenes and scripts write where they differ from the enum names.
constexpr Alias kAliases[] = {
    {"up", KeyCode::UpArrow},           {"down", KeyCode::DownArrow},
    {"left", KeyCode::LeftArrow},       {"right", KeyCode::RightArrow},
    {"enter", KeyCode::Return},         {"esc", KeyCode::Escape},
    {"leftctrl", KeyCode::LeftControl}, {"rightctrl", KeyCode::RightControl},
};

// Lower case without spaces and underscores: "Page Up", "page_up" and "PageUp" meet.
std::string fold(std::string_view name) {
    std::string folded;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char c : name)
        if (c != ' ' && c != '_')
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

}  // namespace

// A negative code turns into a huge index, so one comparison catches values off both ends, Count
// included.
std::string_view keyName(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    const auto& names = EnumNames<KeyCode>::info.names;
    return index < names.size() ? std::string_view(names[index]) : std::string_view("None");
}

std::optional<KeyCode> parseKeyCode(std::string_view name) {
    const std::string folded = fold(name);
    if (folded.empty()) return std::nullopt;
    // Relies on Alpha0 to Alpha9 being consecutive: "7" gives Alpha0 + 7, which is Alpha7.
    if (folded.size() == 1 && std::isdigit(static_cast<unsigned char>(folded[0])))
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (folded[0] - '0'));
    const auto& names = EnumNames<KeyCode>::info.names;
    // Starts at 1 so that "none" counts as unknown instead of parsing to KeyCode::None.
    for (std::size_t i = 1; i < names.size(); ++i)
        if (fold(names[i]) == folded) return static_cast<KeyCode>(i);
    for (const Alias& alias : kAliases)
        if (alias.name == folded) return alias.key;
    return std::nullopt;
}

}  // namespace engine
