/*
 * Pairs field names with members for the controller and the parts nested in it. Parts refer to
 * each other by name, conditions to parameters and transitions to states; nothing here checks
 * those names, which Animator::Rebind resolves later.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/Describe.h"

namespace engine {

// All three defaults are listed whatever the type, and Rebind copies all three. A trigger takes
// its start value from defaultBool, so true starts it raised.
void AnimatorParameter::describe(Describe<AnimatorParameter>& d) {
    d.field("name", &AnimatorParameter::name)
        .field("type", &AnimatorParameter::type)
        .field("defaultFloat", &AnimatorParameter::defaultFloat)
        .field("defaultInt", &AnimatorParameter::defaultInt)
        .field("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorState::describe(Describe<AnimatorState>& d) {
    d.field("name", &AnimatorState::name)
        .field("clip", &AnimatorState::clip)
        .field("length", &AnimatorState::length)
        .field("loop", &AnimatorState::loop)
        .field("speed", &AnimatorState::speed);
}

void AnimatorCondition::describe(Describe<AnimatorCondition>& d) {
    d.field("parameter", &AnimatorCondition::parameter)
        .field("mode", &AnimatorCondition::mode)
        .field("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::describe(Describe<AnimatorTransition>& d) {
    d.field("from", &AnimatorTransition::from)
        .field("to", &AnimatorTransition::to)
        .field("conditions", &AnimatorTransition::conditions)
        .field("hasExitTime", &AnimatorTransition::hasExitTime)
        .field("exitTime", &AnimatorTransition::exitTime);
}

// The order of transitions carries meaning: among those of equal rank, the first that passes is
// taken.
void AnimatorController::describe(Describe<AnimatorController>& d) {
    d.field("parameters", &AnimatorController::parameters)
        .field("states", &AnimatorController::states)
        .field("transitions", &AnimatorController::transitions)
        .field("defaultState", &AnimatorController::defaultState);
}

}  // namespace engine
