#pragma once

#include <vector>

#include "app/desktop/MinimapPainter.h"
#include "app/desktop/QuadBatch.h"
#include "app/desktop/SpriteArt.h"
#include "app/desktop/TextCache.h"
#include "platform/math/Vector2.h"

namespace engine {
class Graphic;
class Image;
class InputField;
class Scene;
class Selectable;
class Slider;
class Text;
class UiSystem;
}  // namespace engine

namespace app::desktop {

// What the pointer is doing over the UI, for the looks of the widgets.
struct PointerLook {
    engine::Vector2 position;
    bool overWindow = false;
    bool pressed = false;
};

// Paints the scene's canvases over the 3D picture, in the UI's own draw order (so what is
// drawn on top is what the pointer hits): images with their fill or sprite, texts, and the
// looks the widgets add: buttons with a shadow and hover and pressed colours, sliders as a
// track with a knob, input fields with a border and, while edited, a blinking caret, and the
// map over a minimap widget's image.
class UiPainter {
public:
    UiPainter(QuadBatch& quads, TextCache& text)
        : quads_(quads), text_(text), art_(quads), minimap_(quads) {}

    void paint(const engine::Scene& scene, const engine::UiSystem& ui, engine::Vector2 screen,
               const PointerLook& pointer, float unscaledTime);

private:
    void image(const engine::Image& image);
    void text(const engine::Text& text);
    void slider(const engine::Slider& slider);
    void caret(const engine::Text& label);
    engine::Color stateColour(engine::Color colour, const engine::Selectable* widget) const;
    float scaleOf(const engine::Graphic& graphic) const;

    QuadBatch& quads_;
    TextCache& text_;
    SpriteArt art_;
    MinimapPainter minimap_;
    engine::Vector2 screen_;
    const engine::Selectable* hovered_ = nullptr;
    bool pressed_ = false;
    const engine::InputField* editing_ = nullptr;
    bool caretOn_ = false;
};

}  // namespace app::desktop
