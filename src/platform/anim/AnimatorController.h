#pragma once

#include <string>
#include <vector>

#include "platform/core/ValueTypes.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

template <>
struct EnumNames<AnimatorParameterType> {
    static inline const EnumInfo info{{"Float", "Int", "Bool", "Trigger"}};
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    static void describe(Describe<AnimatorParameter>& d);
};

// One state of the machine: the clip it plays, how long the clip is and whether it loops.
struct AnimatorState {
    std::string name;
    std::string clip;  // empty: the clip is named as the state
    float length = 1;  // seconds of the clip at speed 1
    bool loop = true;
    float speed = 1;
    static void describe(Describe<AnimatorState>& d);
};

// If/IfNot test a bool or a trigger; Greater/Less a float or an int; Equals/NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

template <>
struct EnumNames<AnimatorConditionMode> {
    static inline const EnumInfo info{{"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"}};
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    static void describe(Describe<AnimatorCondition>& d);
};

// Leaves from (any state when empty) for to once every condition holds and, with an exit time,
// once the state has played that fraction of its clip. Triggers used are consumed.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised: 1 = the end of the clip
    static void describe(Describe<AnimatorTransition>& d);
};

// The state machine of layer 0 as scene data. The first state is the default one unless
// defaultState names another.
struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
    static void describe(Describe<AnimatorController>& d);
};

}  // namespace engine
