#pragma once

#include <epoxy/gl.h>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace app::desktop {

// How much of a quad shows, as a filled UI image says.
struct QuadFill {
    enum class Method { Whole, Horizontal, Vertical, Radial };
    Method method = Method::Whole;
    float amount = 1;
    int origin = 0;  // horizontal 0 left 1 right; vertical 0 bottom 1 top; radial 0 bottom 1 right
                     // 2 top 3 left
    bool clockwise = true;
};

// One flat 2D shape in screen pixels (origin bottom-left, y up).
struct Quad {
    engine::Rect rect;
    engine::Color colour = engine::Color::white();
    float cornerRadius = 0;  // pixels; half the shorter side makes a disc or a pill
    float rotation = 0;      // degrees, counter-clockwise about pivot
    engine::Vector2 pivot;   // screen pixels
    QuadFill fill;
    float shading = 0;               // lighter at the top and darker at the bottom by this much
    GLuint texture = 0;              // 0: plain colour
    bool textureIsCoverage = false;  // the texture's alpha masks the colour (text)
};

}  // namespace app::desktop
