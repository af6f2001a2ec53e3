/*
 * Converts between local and world placement through a world pose cached in each transform, and
 * edits the parent and child links. Reads that need the pose first bring the parent's up to date,
 * then rebuild their own if its key no longer matches. World setters convert the value to local
 * space through the parent, store it and count a change. SetParent updates both sides of the link
 * before it tells the scene and the game object.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {

void Transform::describe(Describe<Transform>& description) {
    description.field("localPosition", &Transform::localPosition_)
        .field("localRotation", &Transform::localRotation_)
        .field("localScale", &Transform::localScale_);
}

namespace {

template <class Value>
bool sameBits(const Value& a, const Value& b) {
    // Comparing bits lets a NaN match itself, so a broken value does not force a rebuild on each
    // query. Zero and minus zero differ, which costs one needless rebuild.
    return std::memcmp(&a, &b, sizeof(Value)) == 0;
}

}  // namespace

const Transform::WorldPose& Transform::worldPose() const {
    // The recursion refreshes the chain from the root down, so the parent's version is current
    // before it is compared below.
    const WorldPose* above = parent_ ? &parent_->worldPose() : nullptr;
    WorldPose& pose = pose_;
    // The version carries a move down the chain: if the parent rebuilds from version 4 to 5, the 4
    // stored here no longer matches. The parent pointer is compared too, since a different parent
    // may happen to have the same version.
    if (pose.built && pose.parent == parent_ && (!above || pose.parentVersion == above->version) &&
        sameBits(pose.localPosition, localPosition_) &&
        sameBits(pose.localRotation, localRotation_) && sameBits(pose.localScale, localScale_))
        return pose;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // The parent's matrix stands on the left, so a point passes through the local transform first.
    pose.localToWorld = above ? above->localToWorld * local : local;
    pose.rotation = above ? above->rotation * localRotation_ : localRotation_;
    // Scales are multiplied axis by axis without regard to rotation, so under a rotated, unevenly
    // scaled parent this only approximates the scale in the matrix.
    pose.lossyScale = above ? Vector3::Scale(above->lossyScale, localScale_) : localScale_;
    pose.localPosition = localPosition_;
    pose.localRotation = localRotation_;
    pose.localScale = localScale_;
    pose.parent = parent_;
    pose.parentVersion = above ? above->version : 0;
    ++pose.version;
    pose.built = true;
    pose.inverseBuilt = false;
    return pose;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    return worldPose().localToWorld;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    const WorldPose& pose = worldPose();
    if (!pose.inverseBuilt) {
        // The pose read above is a reference to this same member, so the inverse written here is
        // what gets returned.
        pose_.worldToLocal = pose.localToWorld.inverse();
        pose_.inverseBuilt = true;
    }
    return pose.worldToLocal;
}

Vector3 Transform::position() const {
    // Uses the parent's pose alone, so moving this transform and reading its position back does
    // not rebuild its own matrices.
    return parent_ ? parent_->worldPose().localToWorld.MultiplyPoint3x4(localPosition_)
                   : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ ? worldPose().rotation : localRotation_;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? worldPose().lossyScale : localScale_;
}

void Transform::setPosition(Vector3 position) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(position) : position;
    countChange();
}

void Transform::setRotation(Quaternion rotation) {
    // World rotation is parent times local, so local is the parent's inverse times world.
    // Normalising keeps rounding errors from building up over repeated turns.
    localRotation_ =
        (parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation).normalized();
    countChange();
}

void Transform::setPositionAndRotation(Vector3 position, Quaternion rotation) {
    setPosition(position);
    setRotation(rotation);
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    // Applies rotation alone, so the length is kept; InverseTransformVector also undoes scale.
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(Vector3 offset, Space relativeTo) {
    setPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerAngles, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerAngles);
    // A turn multiplied on the right acts about the transform's own axes, one on the left about
    // the world's.
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * turn);
    else
        setRotation(turn * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the pivot: with the pivot at x = 1 and the transform at x = 3, a half
    // turn about y makes the offset -2 and the position x = -1.
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 direction = worldPosition - position();
    // A target at this very position gives no direction, so the rotation is left as it is.
    if (direction.sqrMagnitude() > 0) setRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world values must be read before the link changes, because these getters go through the
    // parent. A null new parent is allowed and makes this transform a root.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    Transform* oldParent = parent_;
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    scene().rootsChanged(*this, oldParent);

    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        // An axis on which the parent's scale is zero keeps the world value instead of dividing by
        // zero. Otherwise world scale 6 under a parent of scale 2 becomes local scale 3.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
    }
    // Needed even when the local values are kept, as the new parent alone can move the world pose;
    // it also covers the direct write to the scale above.
    countChange();
    ++hierarchyChanges_;
    gameObject().refreshActivation();
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->parent_) at = at->parent_;
    return *at;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name != first) continue;
        if (slash == std::string_view::npos) return child;
        // A failed descent goes on to the next sibling of the same name: for "a/b", a first "a"
        // without a "b" does not hide a second one that has it.
        if (Transform* below = child->Find(nameOrPath.substr(slash + 1))) return below;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene().roots();
    const auto found = std::find(siblings.begin(), siblings.end(), this);
    // Zero is also the answer when the transform is not in the list.
    return found == siblings.end() ? 0 : static_cast<int>(found - siblings.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* at = this; at; at = at->parent_)
        if (at == &ancestor) return true;
    return false;
}

}  // namespace engine
