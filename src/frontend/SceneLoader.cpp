/*
 * Registers the loader with the engine; the header holds its behaviour.
 */
#include "frontend/SceneLoader.h"

ENGINE_REGISTER_COMPONENT(SceneLoader);
