/*
 * Runs a one-layer state machine. Outside code sets named parameters, step moves the time in the
 * current state forward, tests the transitions and then calls the IK listeners. Rebind turns the
 * names in controller into the indices held by values_ and transitions_; calls that rely on these
 * go through ensureBound first, so binding happens on first use. While there is no state to play,
 * current_ is -1. stateTime_ holds seconds, and normalizedTime turns them into a fraction of the
 * clip.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {

void Animator::describe(Describe<Animator>& d) {
    d.field("controller", &Animator::controller)
        .field("avatar", &Animator::avatar)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .field("speed", &Animator::speed);
}

// Joining or leaving the system does not rebind, so parameter values and the current state carry
// over from a disable to the next enable.
void Animator::OnEnable() {
    scene().system<AnimatorSystem>().add(*this);
}

void Animator::OnDisable() {
    if (auto* system = scene().findSystem<AnimatorSystem>()) system->remove(*this);
}

void Animator::Rebind() {
    // values_ runs parallel to controller.parameters: an index from parameterIndex is used for
    // both.
    values_.assign(controller.parameters.size(), {});
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const AnimatorParameter& parameter = controller.parameters[i];
        values_[i] = {parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool};
    }
    transitions_.clear();
    for (const AnimatorTransition& transition : controller.transitions) {
        const int to = stateIndex(transition.to);
        // Here -1 has two sources: an empty name, which means any state, and a name stateIndex
        // cannot find. The test below tells them apart by the name, so a misspelt from state drops
        // the transition instead of letting it fire from everywhere.
        const int from = transition.from.empty() ? -1 : stateIndex(transition.from);
        if (to < 0 || (from < 0 && !transition.from.empty())) {
            engine().log().warning("Animator on " + gameObject().path() + ": transition " +
                                   transition.from + " -> " + transition.to +
                                   " names a state that does not exist");
            continue;
        }
        BoundTransition bound{from, to, transition.hasExitTime, transition.exitTime, {}};
        for (const AnimatorCondition& condition : transition.conditions) {
            // A condition may test any kind of parameter, so only an unknown name gives -1. That
            // condition is then left out and the transition depends on the others.
            const int parameter = parameterIndex(condition.parameter, false, false, "condition");
            if (parameter >= 0)
                bound.conditions.push_back({parameter, condition.mode, condition.threshold});
        }
        transitions_.push_back(std::move(bound));
    }
    bound_ = true;
    // A default state that is unknown falls back to the first one, without a warning.
    int first = controller.defaultState.empty() ? 0 : stateIndex(controller.defaultState);
    if (first < 0) first = 0;
    current_ = -1;
    if (!controller.states.empty()) enter(first, 0);
}

// The size test notices parameters added to or taken from the controller. Other edits, such as a
// renamed state or a changed condition, leave the sizes equal and need a call to Rebind. Rebinding
// restarts the machine and discards the values set so far.
void Animator::ensureBound() {
    if (!bound_ || values_.size() != controller.parameters.size()) Rebind();
}

int Animator::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < controller.states.size(); ++i)
        if (controller.states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Any parameter kind may be read or written through the matching call; a mismatch is
// reported, as is an unknown name, and the call does nothing.
int Animator::parameterIndex(std::string_view name, bool trigger, bool numeric, const char* use) {
    for (std::size_t i = 0; i < controller.parameters.size(); ++i) {
        const AnimatorParameter& parameter = controller.parameters[i];
        if (parameter.name != name) continue;
        const bool isTrigger = parameter.type == AnimatorParameterType::Trigger;
        const bool isNumber = parameter.type == AnimatorParameterType::Float ||
                              parameter.type == AnimatorParameterType::Int;
        // The text in use is more than wording for the log: "condition" turns the type test off.
        // Otherwise trigger asks for a trigger, numeric for a float or an int, and neither for a
        // bool, so SetFloat accepts an int parameter while SetBool on a trigger warns and returns
        // -1.
        const bool fits = std::string_view(use) == "condition" ||
                          (trigger ? isTrigger : (numeric ? isNumber : !isNumber && !isTrigger));
        if (fits) return static_cast<int>(i);
        engine().log().warning("Animator on " + gameObject().path() + ": parameter '" +
                               std::string(name) + "' is not of the type its " + use + " needs");
        return -1;
    }
    engine().log().warning("Animator on " + gameObject().path() + ": parameter '" +
                           std::string(name) + "' does not exist");
    return -1;
}

void Animator::SetFloat(std::string_view name, float value) {
    ensureBound();
    if (int i = parameterIndex(name, false, true, "SetFloat"); i >= 0) {
        // Both forms are kept in step because Greater and Less read number while Equals and
        // NotEqual read integer. Setting 2.7 stores 2.7 and 2.
        values_[i].number = value;
        values_[i].integer = static_cast<int>(value);
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    ensureBound();
    if (int i = parameterIndex(name, false, true, "SetInteger"); i >= 0) {
        values_[i].integer = value;
        values_[i].number = static_cast<float>(value);
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    ensureBound();
    if (int i = parameterIndex(name, false, false, "SetBool"); i >= 0) values_[i].flag = value;
}

// The flag stays raised over any number of steps until a transition that tests it is taken,
// ResetTrigger lowers it or Rebind restores the default.
void Animator::SetTrigger(std::string_view name) {
    ensureBound();
    if (int i = parameterIndex(name, true, false, "SetTrigger"); i >= 0) values_[i].flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
    ensureBound();
    if (int i = parameterIndex(name, true, false, "ResetTrigger"); i >= 0) values_[i].flag = false;
}

float Animator::GetFloat(std::string_view name) {
    ensureBound();
    const int i = parameterIndex(name, false, true, "GetFloat");
    return i >= 0 ? values_[i].number : 0;
}

int Animator::GetInteger(std::string_view name) {
    ensureBound();
    const int i = parameterIndex(name, false, true, "GetInteger");
    return i >= 0 ? values_[i].integer : 0;
}

bool Animator::GetBool(std::string_view name) {
    ensureBound();
    const int i = parameterIndex(name, false, false, "GetBool");
    return i >= 0 && values_[i].flag;
}

// Reads the controller directly, so it neither binds nor logs; use it to ask about a name that may
// be absent.
bool Animator::HasParameter(std::string_view name) {
    for (const AnimatorParameter& parameter : controller.parameters)
        if (parameter.name == name) return true;
    return false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    ensureBound();
    // Only layer 0 exists, so any other layer ends in the same warning as an unknown state.
    const int state = layer == 0 ? stateIndex(stateName) : -1;
    if (state < 0) {
        engine().log().warning("Animator on " + gameObject().path() +
                               ": Play could not find state " + std::string(stateName) +
                               " on layer " + std::to_string(layer));
        return;
    }
    // Playing the current state again restarts it at the given fraction. Triggers are left as they
    // are, unlike in take.
    enter(state, normalizedTime);
}

void Animator::enter(int state, float normalizedTime) {
    current_ = state;
    // From fraction to seconds: 0.5 in a clip of length 2 starts at 1 second.
    stateTime_ = normalizedTime * controller.states[static_cast<std::size_t>(state)].length;
}

// Needs a current state, so callers check current_ first. The result is not wrapped for looping
// clips: 3 seconds into a clip of length 2 gives 1.5. A clip without length counts as played to
// its end, which also keeps the division away from zero.
float Animator::normalizedTime() const {
    const float length = controller.states[static_cast<std::size_t>(current_)].length;
    return length > 0 ? stateTime_ / length : 1.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    ensureBound();
    if (layer != 0 || current_ < 0) return {};
    const AnimatorState& state = controller.states[static_cast<std::size_t>(current_)];
    // The name and clip are views into the controller's strings, so they hold only while those
    // strings stay unchanged.
    return {state.name, currentClipName(layer), normalizedTime(), state.length, state.loop};
}

std::string_view Animator::currentStateName(int layer) {
    ensureBound();
    if (layer != 0 || current_ < 0) return {};
    return controller.states[static_cast<std::size_t>(current_)].name;
}

std::string_view Animator::currentClipName(int layer) {
    ensureBound();
    if (layer != 0 || current_ < 0) return {};
    const AnimatorState& state = controller.states[static_cast<std::size_t>(current_)];
    return state.clip.empty() ? std::string_view(state.name) : std::string_view(state.clip);
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    // IK goals are independent of the controller: no binding is needed here, and Rebind leaves
    // them as they were.
    goal_(goal).positionWeight = Mathf::Clamp01(weight);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    goal_(goal).rotationWeight = Mathf::Clamp01(weight);
}

bool Animator::passes(const BoundTransition& transition) const {
    // Without this, an any-state transition whose conditions stay true would re-enter its own
    // target on every step and hold it at time 0.
    if (transition.from == -1 && transition.to == current_) return false;
    if (transition.from != -1 && transition.from != current_) return false;
    // As the time is not wrapped, an exit time is a threshold passed once: with 0.75 a looping
    // clip may leave at 0.8 and still at 1.2.
    if (transition.hasExitTime && normalizedTime() < transition.exitTime) return false;
    for (const BoundCondition& condition : transition.conditions) {
        const Value& value = values_[static_cast<std::size_t>(condition.parameter)];
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                holds = value.flag;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !value.flag;
                break;
            case AnimatorConditionMode::Greater:
                holds = value.number > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value.number < condition.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold is stored as a float and cut to a whole number, so the comparison
                // is between integers.
                holds = value.integer == static_cast<int>(condition.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value.integer != static_cast<int>(condition.threshold);
                break;
        }
        if (!holds) return false;
    }
    // Reached with an empty condition list too: such a transition depends on its states and exit
    // time alone.
    return true;
}

// Triggers are lowered here and not in passes, so a transition that fails on another condition
// leaves them raised for later. Bools keep their value.
void Animator::take(const BoundTransition& transition) {
    for (const BoundCondition& condition : transition.conditions)
        if (controller.parameters[static_cast<std::size_t>(condition.parameter)].type ==
            AnimatorParameterType::Trigger)
            values_[static_cast<std::size_t>(condition.parameter)].flag = false;
    enter(transition.to, 0);
}

void Animator::step(float deltaTime) {
    ensureBound();
    if (current_ < 0) return;
    const AnimatorState& state = controller.states[static_cast<std::size_t>(current_)];
    // Time moves before the transitions are tested, so exit times see this step's progress. The
    // speeds multiply: 0.02 seconds at speed 2 in a state of speed 0.5 adds 0.02.
    stateTime_ += deltaTime * speed * state.speed;
    // Transitions from any state come first, then the current state's, in the order given;
    // at most one is taken per step.
    for (int pass = 0; pass < 2; ++pass)
        for (const BoundTransition& transition : transitions_)
            if ((transition.from == -1) == (pass == 0) && passes(transition)) {
                take(transition);
                // The listeners run after the new state is entered, so they see it as current.
                // Returning straight afterwards matters, since a listener may call Rebind, which
                // refills the list this loop walks.
                runIKPass();
                return;
            }
    runIKPass();
}

void Animator::runIKPass() {
    for (const auto& component : gameObject().components())
        if (auto* listener = componentAs<AnimatorIKListener>(*component);
            listener && component->isActiveAndEnabled())
            listener->OnAnimatorIK(0);
}

ENGINE_REGISTER_COMPONENT(Animator);

}  // namespace engine
