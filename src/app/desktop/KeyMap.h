#pragma once

#include <SDL.h>

#include <optional>

#include "platform/input/KeyCode.h"

namespace app::desktop {

// The engine's key for a physical key (by position, so W/A/S/D sit where they should on any
// layout); nothing for keys the game has no name for.
std::optional<engine::KeyCode> keyFor(SDL_Scancode scancode);

}  // namespace app::desktop
