#pragma once

#include "platform/core/Core.h"
#include "platform/ui/TextAnchor.h"

// A separator in the layout: it groups objects in the editor's hierarchy and, once the game
// runs, moves them to the top level keeping their world placement. The label settings only
// describe how the separator is shown in the layout; the game does not read them.
class Spliter : public engine::Behaviour {
public:
    engine::Color textColor = engine::Color::white();
    engine::Color backgroundColor = engine::Color::black();
    engine::TextAnchor textAlignment = engine::TextAnchor::MiddleCenter;
    bool extend = false;

    engine::Color TextColor() const { return textColor; }
    engine::Color BackgroundColor() const { return backgroundColor; }
    engine::TextAnchor TextAlignment() const { return textAlignment; }
    bool Extend() const { return extend; }

    void Update() override;

    static void describe(engine::Describe<Spliter>& d);
};
