#pragma once

#include <string>

#include "platform/core/ValueTypes.h"
#include "platform/ui/Graphic.h"

namespace engine {

// A picture, whole or partly filled (bars, radial gauges).
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;  // sprite name; empty draws a plain rectangle in the colour
    // Hides Component::type() on an Image: reach the component type through Component&.
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    // 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const;          // 0..1
    void setFillAmount(float amount);  // clamped to 0..1; not a number counts as 0

    static void describe(Describe<Image>& d);

private:
    float fillAmount_ = 1.0f;
};

template <>
struct EnumNames<Image::Type> {
    static inline const EnumInfo info{{"Simple", "Filled"}};
};
template <>
struct EnumNames<Image::FillMethod> {
    static inline const EnumInfo info{{"Horizontal", "Vertical", "Radial360"}};
};

}  // namespace engine
