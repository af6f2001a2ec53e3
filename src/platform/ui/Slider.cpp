/*
 * Turns code assignments and pointer positions into a value inside the slider's range. Presses and
 * drags both go through followPointer, which finds a fraction along the slider's screen rectangle
 * and hands it to setNormalizedValue and then setValue, where listeners are told of a change.
 * Reads pass through fit again, so a stored value that the range no longer admits is corrected on
 * the way out.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/ComponentType.h"
#include "platform/core/Describe.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Slider);

void Slider::describe(Describe<Slider>& d) {
    d.inherit<Selectable>()
        .field("direction", &Slider::direction)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("onValueChanged", &Slider::onValueChanged);
}

float Slider::fit(float value) const {
    const float clamped = Mathf::Clamp(value, minValue, maxValue);
    return wholeNumbers ? Mathf::Round(clamped) : clamped;
}

// A stored NaN reads as the fitted minimum.
float Slider::value() const {
    return std::isnan(value_) ? fit(minValue) : fit(value_);
}

void Slider::setValue(float value) {
    if (std::isnan(value)) {
        engine().log().warning("slider on " + gameObject().path() + ": value must be a number");
        return;
    }
    const float fitted = fit(value);
    // Compared with the value as read, not the raw field: with a range of 0..1 and 5 stored,
    // setting 1 raises no event.
    const bool changed = fitted != this->value();
    // Stored before the event is raised, so a listener that reads value() gets the new one.
    value_ = fitted;
    if (changed) onValueChanged.Invoke(*this, fitted);
}

void Slider::SetValueWithoutNotify(float value) {
    if (!std::isnan(value)) value_ = fit(value);
}

float Slider::normalizedValue() const {
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::setNormalizedValue(float fraction) {
    setValue(Mathf::Lerp(minValue, maxValue, fraction));
}

void Slider::followPointer(const PointerEvent& event) {
    if (!IsInteractable()) return;
    const Rect area = RectTransform::screenRectOf(gameObject(), engine().input().screenSize());
    float fraction = 0.0f;
    switch (direction) {
        case Direction::LeftToRight:
            fraction = Mathf::InverseLerp(area.xMin(), area.xMax(), event.position.x);
            break;
        case Direction::RightToLeft:
            // Swapped ends reverse the fraction: with edges at 100 and 300, x = 250 gives (250 -
            // 300) / (100 - 300) = 0.25.
            fraction = Mathf::InverseLerp(area.xMax(), area.xMin(), event.position.x);
            break;
        case Direction::BottomToTop:
            fraction = Mathf::InverseLerp(area.yMin(), area.yMax(), event.position.y);
            break;
        case Direction::TopToBottom:
            fraction = Mathf::InverseLerp(area.yMax(), area.yMin(), event.position.y);
            break;
    }
    setNormalizedValue(fraction);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    followPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    followPointer(event);
}

}  // namespace engine
