/*
 * Runs the shared shop with gun ownership keys and a process-wide index passed by reference.
 */
#include "frontend/GunSelection.h"

#include "frontend/SceneNames.h"

ENGINE_REGISTER_COMPONENT(GunSelection);

int GunSelection::_index = 0;

GunSelection::GunSelection()
    : GarageShop({SavedKeys::gunOwned, SceneNames::mode, SceneNames::garage, _index}) {}
