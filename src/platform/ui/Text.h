#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

// A text label.
class Text : public Graphic {
public:
    Text() { color = Color(0.196f, 0.196f, 0.196f); }  // dark grey, the usual label colour

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    static void describe(Describe<Text>& d);
};

}  // namespace engine
