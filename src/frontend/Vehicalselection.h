#pragma once

#include "frontend/GarageShop.h"

// The vehicle shop, scene "Garage". Item i is GameManager.Players[i] of the gameplay scene.
class Vehicalselection : public GarageShop {
public:
    // The selected car: an index into GameManager.Players (shop item i is entry i). Process-wide
    // and never saved; starts at 0 with the process.
    static int _index;

    Vehicalselection();

    static void describe(engine::Describe<Vehicalselection>& d) { d.inherit<GarageShop>(); }
};
