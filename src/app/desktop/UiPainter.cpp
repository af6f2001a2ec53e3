/*
 * Turns the scene's UI graphics into quads for the batch. paint() first stores the frame's state
 * (screen size, edited field, caret phase, hovered widget, pointer press), and the helpers for
 * images, texts, carets and sliders read it, so they depend on running inside that call. Graphics
 * are visited in draw order, and each adds its quads back to front: shadow or border, then body,
 * then what lies on top. Rects are in screen pixels with y pointing up, and style sizes are
 * multiplied by the canvas scale.
 */
#include "app/desktop/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/UiStyle.h"
#include "packages/minimap/MinimapRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace app::desktop {
namespace {

using engine::Color;
using engine::Rect;

Rect grown(Rect rect, float by) {
    return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

// Drawing follows the object's turn on screen (needles, the radar's view marker).
void placeTurn(Quad& quad, const engine::GameObject& object) {
    quad.rotation = object.transform().rotation().eulerAngles().z;
    if (quad.rotation == 0) return;
    const auto* own = object.GetComponent<engine::RectTransform>();
    const engine::Vector2 pivot = own ? own->pivot : engine::Vector2(0.5f, 0.5f);
    // The pivot is a fraction of the rect and becomes a screen point: (0.5, 0) on a 40 x 100 quad
    // at (10, 20) gives (30, 20).
    quad.pivot = {quad.rect.x + pivot.x * quad.rect.width,
                  quad.rect.y + pivot.y * quad.rect.height};
}

QuadFill fillOf(const engine::Image& image) {
    QuadFill fill;
    if (image.type != engine::Image::Type::Filled) return fill;
    switch (image.fillMethod) {
        case engine::Image::FillMethod::Horizontal:
            fill.method = QuadFill::Method::Horizontal;
            break;
        case engine::Image::FillMethod::Vertical:
            fill.method = QuadFill::Method::Vertical;
            break;
        case engine::Image::FillMethod::Radial360:
            fill.method = QuadFill::Method::Radial;
            break;
    }
    fill.amount = image.fillAmount();
    fill.origin = image.fillOrigin;
    fill.clockwise = image.fillClockwise;
    return fill;
}

// Relies on the anchors being numbered row by row, three to a row: 5 gives 5 % 3 = 2, right, and
// in verticalOf 5 / 3 = 1, middle.
TextCache::Align horizontalOf(engine::TextAnchor anchor) {
    switch (static_cast<int>(anchor) % 3) {
        case 1:
            return TextCache::Align::Centre;
        case 2:
            return TextCache::Align::Right;
        default:
            return TextCache::Align::Left;
    }
}

// 0 upper, 1 middle, 2 lower.
int verticalOf(engine::TextAnchor anchor) {
    return static_cast<int>(anchor) / 3;
}

// Returns the left edge. Content wider than the area spills over: 260 pixels centred in 200
// starting at x = 100 begin at 70, 30 over on each side.
float placeAcross(Rect area, float width, TextCache::Align align) {
    switch (align) {
        case TextCache::Align::Centre:
            return area.x + (area.width - width) * 0.5f;
        case TextCache::Align::Right:
            return area.xMax() - width;
        case TextCache::Align::Left:
            break;
    }
    return area.x;
}

// Returns the bottom edge; as y points up, upper text is measured down from yMax.
float placeUpDown(Rect area, float height, int vertical) {
    if (vertical == 0) return area.yMax() - height;
    if (vertical == 1) return area.y + (area.height - height) * 0.5f;
    return area.y;
}

// Rounds to whole pixels, so size 14 at scale 1.5 is 21, and keeps at least 1 for tiny scales.
int pixelSizeOf(const engine::Text& text, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
}

// Large labels are headings: bold reads better at a glance.
bool boldOf(const engine::Text& text) {
    // Tests the unscaled font size, so resizing the window does not change a label's weight.
    return text.fontSize >= 30;
}

}  // namespace

float UiPainter::scaleOf(const engine::Graphic& graphic) const {
    const engine::Canvas* canvas = engine::Canvas::rootCanvasOf(graphic.gameObject());
    return canvas ? canvas->scaleFactor(screen_) : 1.0f;
}

Color UiPainter::stateColour(Color colour, const engine::Selectable* widget) const {
    if (!widget) return colour;
    // Checked before hovering, so a disabled widget does not react to the pointer. Its colour goes
    // 60% of the way to its own grey and its alpha is halved: (0.9, 0.3, 0.3) becomes (0.66, 0.42,
    // 0.42).
    if (!widget->IsInteractable()) {
        const float grey = (colour.r + colour.g + colour.b) / 3;
        return Color::Lerp(colour, {grey, grey, grey, colour.a}, 0.6f) *
               Color(1, 1, 1, UiStyle::kDisabledAlpha);
    }
    if (widget != hovered_) return colour;
    if (pressed_)
        return {colour.r * UiStyle::kPressedDarken, colour.g * UiStyle::kPressedDarken,
                colour.b * UiStyle::kPressedDarken, colour.a};
    // White has alpha 1, so blending towards it would also make a translucent colour more opaque;
    // the original alpha is put back.
    const Color lighter = Color::Lerp(colour, UiStyle::kWhite, UiStyle::kHoverLighten);
    return {lighter.r, lighter.g, lighter.b, colour.a};
}

void UiPainter::paint(const engine::Scene& scene, const engine::UiSystem& ui,
                      engine::Vector2 screen, const PointerLook& pointer, float unscaledTime) {
    screen_ = screen;
    editing_ = ui.focusedInputField();
    // On for the first half of each 1.06-second cycle: at 2.5 s the remainder is 0.38, shown; at
    // 2.0 s it is 0.94, hidden.
    caretOn_ =
        std::fmod(unscaledTime, 2 * UiStyle::kCaretBlinkSeconds) < UiStyle::kCaretBlinkSeconds;
    hovered_ = nullptr;
    if (pointer.overWindow) {
        const engine::Graphic* hit = ui.Raycast(scene, pointer.position);
        // The search climbs from the graphic that was hit, so pointing at a label inside a button
        // counts as hovering over the button.
        hovered_ = hit ? hit->GetComponentInParent<engine::Selectable>() : nullptr;
    }
    pressed_ = pointer.pressed;

    const engine::Slider* lastSlider = nullptr;
    for (const engine::Graphic* graphic : engine::graphicsInDrawOrder(scene)) {
        if (const auto* picture = dynamic_cast<const engine::Image*>(graphic)) image(*picture);
        if (const auto* label = dynamic_cast<const engine::Text*>(graphic)) {
            text(*label);
            caret(*label);
        }
        const auto* owner = graphic->GetComponent<engine::Slider>();
        // A slider is reached through a graphic on its own object. Several graphics in a row there
        // would find it again, so the last one seen is remembered to paint it once.
        if (owner && owner != lastSlider && owner->isActiveAndEnabled()) slider(*owner);
        if (owner) lastSlider = owner;
    }
}

void UiPainter::image(const engine::Image& picture) {
    const engine::GameObject& object = picture.gameObject();
    const float scale = scaleOf(picture);
    Quad quad;
    quad.rect = engine::RectTransform::screenRectOf(object, screen_);
    if (quad.rect.width <= 0 || quad.rect.height <= 0) return;
    const auto* button = object.GetComponent<engine::Button>();
    const auto* field = object.GetComponent<engine::InputField>();
    quad.colour = stateColour(picture.color, button);
    // An enabled field skips this, so it gets no hover or pressed tint of its own; the editing
    // border marks it instead.
    if (field && !field->IsInteractable()) quad.colour = stateColour(picture.color, field);
    quad.fill = fillOf(picture);
    const float shorter = std::min(quad.rect.width, quad.rect.height);
    // On a 1280-pixel-wide screen, 1152 pixels or more makes a backdrop.
    const bool backdrop = quad.rect.width >= screen_.x * UiStyle::kBackdropShare ||
                          quad.rect.height >= screen_.y * UiStyle::kBackdropShare;
    // Half the shorter side turns a square radial image into a disc. Other corners are capped at
    // 30% of the shorter side: an image 20 pixels high at scale 1 gets 6, not 10.
    if (quad.fill.method == QuadFill::Method::Radial)
        quad.cornerRadius = shorter * 0.5f;
    else if (!backdrop)
        quad.cornerRadius = std::min(UiStyle::kCornerRadius * scale, shorter * 0.3f);
    quad.shading = (button || !picture.sprite.empty()) && !backdrop ? 0.10f : 0.0f;
    placeTurn(quad, object);
    const bool plain = quad.fill.method == QuadFill::Method::Whole && quad.rotation == 0;
    // Sprite art is tried for whole, unturned images. When it paints, the shadow, border, plain
    // quad and minimap below are all skipped; when it returns false, the image falls back to the
    // plain quad.
    if (!picture.sprite.empty() && plain && art_.paint(picture.sprite, quad.rect, quad.colour))
        return;

    // Buttons that are all but transparent get no shadow, which would otherwise reveal an
    // invisible hit area. The shadow fades with its button: at alpha 0.5 it is 0.14 rather than
    // 0.28.
    if (button && quad.colour.a > 0.05f && quad.rotation == 0) {
        Quad shadow = quad;
        shadow.rect.y -= UiStyle::kButtonShadow * scale;
        shadow.colour = UiStyle::kShadow * Color(1, 1, 1, quad.colour.a);
        shadow.shading = 0;
        quads_.add(shadow);
    }
    if (field) {
        Quad border = quad;
        const float width = UiStyle::kFieldBorder * scale;
        border.rect = grown(quad.rect, width);
        // The radius grows by the same width as the rect, so the visible rim stays equally thick
        // round the corners.
        border.cornerRadius = quad.cornerRadius + width;
        border.colour = field == editing_ ? UiStyle::kAccent : UiStyle::kOutline;
        border.shading = 0;
        quads_.add(border);
    }
    quads_.add(quad);
    if (const auto* minimap = object.GetComponent<packages::MinimapRenderer>();
        minimap && minimap->isActiveAndEnabled())
        minimap_.paint(*minimap, quad.rect);
}

void UiPainter::text(const engine::Text& label) {
    if (label.text.empty()) return;
    const Rect area = engine::RectTransform::screenRectOf(label.gameObject(), screen_);
    const int size = pixelSizeOf(label, scaleOf(label));
    const bool bold = boldOf(label);
    const TextCache::Align across = horizontalOf(label.alignment);
    const bool manyLines = label.text.find('\n') != std::string::npos;
    const bool tooWide = text_.lineWidth(label.text, size, bold) > area.width;
    // 0 asks for a single unwrapped line. An area narrower than one font size also gets 0, since
    // hardly a letter would fit on each line.
    const int wrap = (manyLines || tooWide) && area.width >= static_cast<float>(size)
                         ? static_cast<int>(area.width)
                         : 0;
    const TextCache::Picture& drawn = text_.picture(label.text, size, wrap, bold, across);
    if (drawn.texture == 0) return;
    const float width = static_cast<float>(drawn.width), height = static_cast<float>(drawn.height);
    Quad quad;
    // The quad has the texture's own size, so whole-pixel positions keep texels on pixels and the
    // glyphs sharp.
    quad.rect = {std::round(placeAcross(area, width, across)),
                 std::round(placeUpDown(area, height, verticalOf(label.alignment))), width, height};
    quad.colour = label.color;
    // A label fades with the disabled button around it, though its hue is kept.
    if (const auto* button = label.GetComponentInParent<engine::Button>();
        button && !button->IsInteractable())
        quad.colour.a *= UiStyle::kDisabledAlpha;
    quad.texture = drawn.texture;
    quad.textureIsCoverage = true;
    placeTurn(quad, label.gameObject());
    quads_.add(quad);
}

void UiPainter::caret(const engine::Text& label) {
    // Called for each label, but just the one showing the edited field's text goes further. An
    // empty label still gets its caret, although text() draws nothing for it.
    if (!editing_ || editing_->textComponent.get() != &label || !caretOn_) return;
    const Rect area = engine::RectTransform::screenRectOf(label.gameObject(), screen_);
    const float scale = scaleOf(label);
    const int size = pixelSizeOf(label, scale);
    const bool bold = boldOf(label);
    const float width = static_cast<float>(text_.lineWidth(label.text, size, bold));
    const float height = static_cast<float>(text_.lineHeight(size, bold));
    // Uses the same size, weight and alignment as text(), so the caret stays at the end of the
    // line as typing shifts centred or right-aligned text.
    const float start = placeAcross(area, width, horizontalOf(label.alignment));
    Quad quad;
    quad.rect = {std::round(start + width + 1),
                 std::round(placeUpDown(area, height, verticalOf(label.alignment))),
                 std::max(1.0f, UiStyle::kCaretWidth * scale), height};
    // The caret is opaque even beside faded text, and a fully transparent label falls back to the
    // style's caret colour.
    quad.colour =
        label.color.a > 0 ? Color(label.color.r, label.color.g, label.color.b, 1) : UiStyle::kCaret;
    quads_.add(quad);
}

void UiPainter::slider(const engine::Slider& widget) {
    const Rect area = engine::RectTransform::screenRectOf(widget.gameObject(), screen_);
    if (area.width <= 0 || area.height <= 0) return;
    using Direction = engine::Slider::Direction;
    const bool across =
        widget.direction == Direction::LeftToRight || widget.direction == Direction::RightToLeft;
    const bool reversed =
        widget.direction == Direction::RightToLeft || widget.direction == Direction::TopToBottom;
    const float length = across ? area.width : area.height;
    const float thickness = across ? area.height : area.width;
    // A 200 x 20 horizontal slider gets a knob of min(19, 50) = 19 and a bar of 6.
    const float knob = std::min(thickness * 0.95f, length * 0.25f);
    const float bar = std::clamp(thickness * 0.3f, 3.0f, knob * 0.6f);
    // Positions count from the left or bottom, so a right-to-left value of 0.25 sits at 0.75.
    const float fraction = reversed ? 1 - widget.normalizedValue() : widget.normalizedValue();
    const float alpha = widget.IsInteractable() ? 1.0f : UiStyle::kDisabledAlpha;
    const engine::Vector2 centre = area.center();

    // In slider terms: along runs 0..length from the track's start, side is across it.
    const auto place = [&](float along, float size, float side) {
        return across ? Rect(area.x + along, centre.y - side * 0.5f, size, side)
                      : Rect(centre.x - side * 0.5f, area.y + along, side, size);
    };
    const float travel = length - knob;
    // The knob's centre stops half a knob short of both ends, keeping the handle inside the area:
    // with length 200 and knob 19 it runs from 9.5 to 190.5.
    const float knobAt = knob * 0.5f + travel * fraction;
    Quad track;
    track.rect = place(knob * 0.25f, length - knob * 0.5f, bar);
    track.colour = UiStyle::kTrack * Color(1, 1, 1, alpha);
    track.cornerRadius = bar * 0.5f;
    quads_.add(track);
    Quad filled = track;
    // The fill ends under the knob's centre, where the handle hides its edge. Reversed sliders
    // fill from the knob to the far end instead.
    const float filledFrom = reversed ? knobAt : knob * 0.25f;
    const float filledTo = reversed ? length - knob * 0.25f : knobAt;
    filled.rect = place(filledFrom, std::max(0.0f, filledTo - filledFrom), bar);
    filled.colour = UiStyle::kAccent * Color(1, 1, 1, alpha);
    quads_.add(filled);
    Quad outline;
    outline.rect = grown(place(knobAt - knob * 0.5f, knob, knob), 1.5f);
    outline.cornerRadius = knob;
    outline.colour = UiStyle::kOutline * Color(1, 1, 1, alpha);
    quads_.add(outline);
    Quad handle;
    handle.rect = place(knobAt - knob * 0.5f, knob, knob);
    handle.cornerRadius = knob;
    // Going through stateColour gives the knob the hover, pressed and disabled looks; track and
    // fill take just the disabled alpha.
    handle.colour = stateColour(UiStyle::kKnob, &widget);
    handle.shading = 0.12f;
    quads_.add(handle);
}

}  // namespace app::desktop
