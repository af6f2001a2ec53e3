#pragma once

#include "platform/core/Core.h"

// Sits on a panel: the bottom-left rectangle banner shows while the panel does.
class RectangleAds : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void describe(engine::Describe<RectangleAds>& d);
};
