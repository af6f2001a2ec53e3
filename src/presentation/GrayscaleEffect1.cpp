/*
 * Writes the current intensity into the material before each blit, so a change shows in the next
 * picture.
 */
#include "presentation/GrayscaleEffect1.h"

void GrayscaleEffect1::prepare(engine::Material& material) {
    material.SetFloat("_Intensity", intensity);
}

void GrayscaleEffect1::describe(engine::Describe<GrayscaleEffect1>& d) {
    d.inherit<GrayscaleEffect>().field("intensity", &GrayscaleEffect1::intensity);
}

ENGINE_REGISTER_COMPONENT(GrayscaleEffect1);
