#pragma once

#include "platform/core/ValueTypes.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// A value between minValue and maxValue, set by code or by pressing and dragging along the
// slider. The value always reads inside the range (rounded with wholeNumbers), whatever a
// scene file or a later range change left in it.
class Slider : public Selectable, public PointerDownHandler, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    // Raised with the new value whenever setValue changes it.
    UiEvent<float> onValueChanged;

    float value() const;
    void setValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    static void describe(Describe<Slider>& d);

private:
    float fit(float value) const;
    void followPointer(const PointerEvent& event);

    float value_ = 0.0f;
};

template <>
struct EnumNames<Slider::Direction> {
    static inline const EnumInfo info{{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}};
};

}  // namespace engine
