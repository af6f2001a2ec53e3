#pragma once

#include <limits>

#include "platform/core/Describe.h"

namespace engine {

enum class ConfigurableJointMotion { Locked, Limited, Free };
enum class RotationDriveMode { XYAndZ, Slerp };
enum class JointProjectionMode { None, PositionAndRotation };

// A limit: distance (m) or angle (degrees), its bounce and how early it starts acting.
struct SoftJointLimit {
    float limit = 0;
    float bounciness = 0;
    float contactDistance = 0;

    bool operator==(const SoftJointLimit&) const = default;

    static void describe(Describe<SoftJointLimit>& d) {
        d.field("limit", &SoftJointLimit::limit)
            .field("bounciness", &SoftJointLimit::bounciness)
            .field("contactDistance", &SoftJointLimit::contactDistance);
    }
};

// Makes a limit soft: 0 spring means a hard stop.
struct SoftJointLimitSpring {
    float spring = 0;
    float damper = 0;

    bool operator==(const SoftJointLimitSpring&) const = default;

    static void describe(Describe<SoftJointLimitSpring>& d) {
        d.field("spring", &SoftJointLimitSpring::spring)
            .field("damper", &SoftJointLimitSpring::damper);
    }
};

// A spring toward the joint's target position or rotation; 0 spring and damper mean no drive.
struct JointDrive {
    float positionSpring = 0;
    float positionDamper = 0;
    float maximumForce = std::numeric_limits<float>::max();

    bool operator==(const JointDrive&) const = default;

    static void describe(Describe<JointDrive>& d) {
        d.field("positionSpring", &JointDrive::positionSpring)
            .field("positionDamper", &JointDrive::positionDamper)
            .field("maximumForce", &JointDrive::maximumForce);
    }
};

template <>
struct EnumNames<ConfigurableJointMotion> {
    static inline const EnumInfo info{{"Locked", "Limited", "Free"}};
};
template <>
struct EnumNames<RotationDriveMode> {
    static inline const EnumInfo info{{"XYAndZ", "Slerp"}};
};
template <>
struct EnumNames<JointProjectionMode> {
    static inline const EnumInfo info{{"None", "PositionAndRotation"}};
};

}  // namespace engine
