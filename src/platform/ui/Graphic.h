#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace engine {

template <class T>
class Describe;

// Something a canvas draws: the base of texts and images. Only graphics are hit by the
// pointer, and only those with raycastTarget set.
class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    static void describe(Describe<Graphic>& d);

protected:
    Graphic() = default;
};

}  // namespace engine
