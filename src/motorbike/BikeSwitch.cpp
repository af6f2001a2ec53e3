/*
 * Gives one motorbike of a list the player's input and the camera, and takes the input from the
 * others.
 */
#include "motorbike/BikeSwitch.h"

#include "motorbike/BikeCamera.h"
#include "motorbike/BikeControl.h"

ENGINE_REGISTER_COMPONENT(BikeSwitch);

// An index outside the list, such as -1, matches no motorbike: every control found is switched off
// and the camera keeps its target.
void BikeSwitch::CurrentBikeActive(int current) {
    BikeCamera* camera = MyCamera ? MyCamera->gameObject().GetComponent<BikeCamera>() : nullptr;
    for (std::size_t i = 0; i < Bikes.size(); ++i) {
        engine::Transform* bike = Bikes[i].get();
        // An empty entry is skipped but still counts, so the indices of later motorbikes don't
        // move.
        if (!bike) continue;
        auto* control = bike->gameObject().GetComponent<BikeControl>();
        const bool chosen = static_cast<int>(i) == current;
        if (chosen && camera) {
            camera->target = bike;
            camera->Switch = 0;
            // A motorbike without a BikeControl still becomes the target, with the camera's
            // earlier views and rider left in place.
            if (control) {
                camera->cameraSwitchView = control->bikeSetting.cameraSwitchView;
                camera->BikerMan = control->bikeSetting.bikerMan;
            }
        }
        if (control) control->activeControl = chosen;
    }
}

void BikeSwitch::describe(engine::Describe<BikeSwitch>& d) {
    d.field("Bikes", &BikeSwitch::Bikes)
        .field("MyCamera", &BikeSwitch::MyCamera)
        .command("CurrentBikeActive", &BikeSwitch::CurrentBikeActive);
}
