/*
 * Translates SDL scancodes to engine keys by arithmetic for letters, digits and function keys, and
 * by a switch for the rest. It keeps no state.
 */
#include "app/desktop/KeyMap.h"

namespace app::desktop {

std::optional<engine::KeyCode> keyFor(SDL_Scancode scancode) {
    using engine::KeyCode;
    // Works only where both enumerations run in the same unbroken order: the third letter, C, is 2
    // steps from A on both sides. Changing the order of KeyCode would silently give wrong keys
    // here.
    const auto offset = [](KeyCode first, int steps) {
        return static_cast<KeyCode>(static_cast<int>(first) + steps);
    };
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return offset(KeyCode::A, scancode - SDL_SCANCODE_A);
    // SDL places 0 after 9, not before 1, so 0 is left out of this range and has its own case
    // below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return offset(KeyCode::Alpha1, scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return offset(KeyCode::F1, scancode - SDL_SCANCODE_F1);
    switch (scancode) {
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        // Both Enter keys give the same KeyCode, so the game cannot tell them apart.
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_DELETE:
            return KeyCode::Delete;
        case SDL_SCANCODE_INSERT:
            return KeyCode::Insert;
        case SDL_SCANCODE_HOME:
            return KeyCode::Home;
        case SDL_SCANCODE_END:
            return KeyCode::End;
        case SDL_SCANCODE_PAGEUP:
            return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return KeyCode::PageDown;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        // InputBridge::key() drops a key that has no mapping, once any focused field has had its
        // turn.
        default:
            return std::nullopt;
    }
}

}  // namespace app::desktop
