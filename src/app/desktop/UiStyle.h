#pragma once

#include "platform/math/Color.h"

namespace app::desktop {

// The front-end's one look: flat colours, rounded corners, a single accent. Sizes are in
// canvas reference units (1280 x 720) and scale with the canvas.
namespace UiStyle {

inline constexpr float kCornerRadius = 10;
inline constexpr float kButtonShadow = 3;  // drop below buttons
inline constexpr float kFieldBorder = 2;
inline constexpr float kCaretWidth = 2;
inline constexpr float kCaretBlinkSeconds = 0.53f;
// Images spanning this share of the screen either way are backdrops and bars: square corners.
inline constexpr float kBackdropShare = 0.9f;

inline constexpr engine::Color kAccent{0.13f, 0.59f, 0.95f, 1};
inline constexpr engine::Color kTrack{0.16f, 0.18f, 0.22f, 0.85f};
inline constexpr engine::Color kKnob{0.98f, 0.98f, 0.99f, 1};
inline constexpr engine::Color kOutline{0.08f, 0.09f, 0.11f, 0.55f};
inline constexpr engine::Color kShadow{0, 0, 0, 0.28f};
inline constexpr engine::Color kCaret{0.10f, 0.11f, 0.13f, 1};
inline constexpr engine::Color kAdvertBackdrop{0.07f, 0.08f, 0.10f, 0.96f};
inline constexpr engine::Color kAdvertCard{0.93f, 0.94f, 0.96f, 1};
inline constexpr engine::Color kAdvertText{0.20f, 0.22f, 0.26f, 1};
inline constexpr engine::Color kAdvertBanner{0.86f, 0.87f, 0.89f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};

// A button's colour as the pointer works it.
inline constexpr float kHoverLighten = 0.12f;
inline constexpr float kPressedDarken = 0.80f;
inline constexpr float kDisabledAlpha = 0.5f;

}  // namespace UiStyle

}  // namespace app::desktop
