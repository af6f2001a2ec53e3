#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

template <class T>
class Describe;

// Position, rotation and scale of a game object, relative to its parent, with world getters
// and setters. Axes are left-handed: x right, y up, z forward.
class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void setLocalPosition(Vector3 position) {
        localPosition_ = position;
        countChange();
    }
    void setLocalRotation(Quaternion rotation) {
        localRotation_ = rotation.normalized();
        countChange();
    }
    void setLocalScale(Vector3 scale) {
        localScale_ = scale;
        countChange();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 angles) {
        localRotation_ = Quaternion::Euler(angles);
        countChange();
    }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void setPosition(Vector3 position);
    void setRotation(Quaternion rotation);
    void setPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 angles) { setRotation(Quaternion::Euler(angles)); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    enum class Space { Self, World };
    void Translate(Vector3 offset, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerAngles, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world placement; otherwise the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path of names "a/b/c" below this transform.
    Transform* Find(std::string_view nameOrPath) const;
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;

    // Grows with every change of this transform's local values or parent, so that a reader can
    // tell cheaply whether a pose may have moved: a world pose can only change if a count along
    // its parent chain grew, or if the hierarchy changed anywhere (hierarchyChanges).
    std::uint32_t changeCount() const { return changeCount_; }
    static std::uint32_t hierarchyChanges() { return hierarchyChanges_; }
    // Grows with every change counted on any transform of any scene: while it stays the same,
    // no world pose anywhere can have moved, and a reader can skip looking at any of them.
    static std::uint64_t changesEverywhere() { return changesEverywhere_; }

    static void describe(Describe<Transform>& description);

private:
    friend class GameObject;
    friend class Scene;

    // The world pose, kept until this transform's local values, its parent or the parent's
    // pose change: a pose query then costs a walk up the chain with no matrix work. Keyed on the
    // local values themselves, as scene files and copies write them without counting a change.
    struct WorldPose {
        Matrix4x4 localToWorld;
        Matrix4x4 worldToLocal;  // made on first use after each rebuild
        Quaternion rotation;
        Vector3 lossyScale;
        Vector3 localPosition, localScale;  // the local values the pose was made from
        Quaternion localRotation;
        const Transform* parent = nullptr;
        std::uint32_t parentVersion = 0;
        std::uint32_t version = 0;  // grows with every rebuild, for the children's keys
        bool built = false;
        bool inverseBuilt = false;
    };
    const WorldPose& worldPose() const;
    void countChange() {
        ++changeCount_;
        ++changesEverywhere_;
    }

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint32_t changeCount_ = 0;
    mutable WorldPose pose_;
    static inline std::uint32_t hierarchyChanges_ = 0;
    static inline std::uint64_t changesEverywhere_ = 0;
};

}  // namespace engine
