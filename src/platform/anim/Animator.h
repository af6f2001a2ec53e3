#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

struct AnimatorStateInfo {
    std::string_view name;
    std::string_view clip;
    float normalizedTime = 0;  // 1 per completed play of the clip
    float length = 0;
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

// Components on an animator's object that place IK goals implement this; the animator calls
// it after each step while both are live.
class AnimatorIKListener {
public:
    virtual ~AnimatorIKListener() = default;
    virtual void OnAnimatorIK(int layer) = 0;
};

// Runs the state machine of its controller (one layer) in scaled time after the frame's
// updates (AnimatorSystem). Clips are names with a length: the desktop poses the model, this
// side decides which clip plays and how far it is. Parameters are looked up by name; a name
// the controller lacks is reported to the log and changes nothing.
class Animator final : public Behaviour {
public:
    AnimatorController controller;
    std::string avatar;
    bool applyRootMotion = false;
    float speed = 1;

    void OnEnable() override;
    void OnDisable() override;

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name);
    int GetInteger(std::string_view name);
    bool GetBool(std::string_view name);
    bool HasParameter(std::string_view name);

    // Jumps to the state at once, at the given fraction of its clip.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0);
    // The state and clip playing on the layer; empty without states or on other layers.
    std::string_view currentStateName(int layer = 0);
    std::string_view currentClipName(int layer = 0);
    int layerCount() const { return 1; }

    // Inverse-kinematics goals for the desktop's humanoid solve; weights clamped to 0..1.
    void SetIKPosition(AvatarIKGoal goal, Vector3 position) { goal_(goal).position = position; }
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation) { goal_(goal).rotation = rotation; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return goal_(goal).position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return goal_(goal).rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return goal_(goal).positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return goal_(goal).rotationWeight; }

    // Takes up a changed controller: parameters back to their defaults, the default state.
    void Rebind();
    // One step of the machine (AnimatorSystem calls it), then the IK listeners.
    void step(float deltaTime);

    static void describe(Describe<Animator>& d);

private:
    struct Value {
        float number = 0;
        int integer = 0;
        bool flag = false;
    };
    struct BoundCondition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct BoundTransition {
        int from;  // -1: any state
        int to;
        bool hasExitTime;
        float exitTime;
        std::vector<BoundCondition> conditions;
    };
    struct IKGoal {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0;
        float rotationWeight = 0;
    };

    void ensureBound();
    int parameterIndex(std::string_view name, bool trigger, bool numeric, const char* use);
    int stateIndex(std::string_view name) const;
    void enter(int state, float normalizedTime);
    float normalizedTime() const;
    bool passes(const BoundTransition& transition) const;
    void take(const BoundTransition& transition);
    void runIKPass();
    IKGoal& goal_(AvatarIKGoal goal) { return goals_[static_cast<std::size_t>(goal)]; }
    const IKGoal& goal_(AvatarIKGoal goal) const { return goals_[static_cast<std::size_t>(goal)]; }

    bool bound_ = false;
    std::vector<Value> values_;
    std::vector<BoundTransition> transitions_;
    int current_ = -1;
    float stateTime_ = 0;
    std::array<IKGoal, 4> goals_{};
};

}  // namespace engine
