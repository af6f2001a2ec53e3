/*
 * Sets up the shared shop with vehicle ownership keys, neighbouring scenes and the selection
 * index.
 */
#include "frontend/Vehicalselection.h"

#include "frontend/SceneNames.h"

ENGINE_REGISTER_COMPONENT(Vehicalselection);

int Vehicalselection::_index = 0;

Vehicalselection::Vehicalselection()
    : GarageShop({SavedKeys::vehicleOwned, SceneNames::gunSelect, SceneNames::mainMenu, _index}) {}
