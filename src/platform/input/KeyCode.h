#pragma once

#include <optional>
#include <string_view>

#include "platform/core/ValueTypes.h"

namespace engine {

// Physical keys the game and the script player name. Values are contiguous from 0 so that
// the names below double as the enum's names in scene files.
// clang-format off
enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count,  // not a key: the number of key codes
};
// clang-format on

template <>
struct EnumNames<KeyCode> {
    static const EnumInfo info;
};

std::string_view keyName(KeyCode key);

// Accepts the enum names ("W", "Space", "LeftShift", "PageUp", "Alpha1") and the usual
// engine's key strings ("page up", "left shift", "up", "1", "enter"), ignoring case, spaces
// and underscores. Nothing for an unknown name.
std::optional<KeyCode> parseKeyCode(std::string_view name);

}  // namespace engine
