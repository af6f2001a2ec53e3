#pragma once

#include "frontend/GarageShop.h"

// The gun shop, scene "GunSelect".
class GunSelection : public GarageShop {
public:
    // The gun the shop shows. Process-wide and never saved; starts at 0 with the process.
    static int _index;

    GunSelection();

    static void describe(engine::Describe<GunSelection>& d) { d.inherit<GarageShop>(); }
};
