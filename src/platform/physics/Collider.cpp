#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletWorld.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    if (record_) return record_->attached;
    return GetComponentInParent<Rigidbody>();
}

void Collider::refreshShape() {
    if (record_) scene().system<PhysicsWorld>().bullet().markDirty(*record_);
}

void Collider::OnEnable() {
    scene().system<PhysicsWorld>().bullet().addCollider(*this);
}

void Collider::OnDisable() {
    // A collider on an object that stays active and enabled is going because it is destroyed:
    // destroyed colliders end their contacts without exit notifications.
    const bool destroyed = enabled() && gameObject().activeInHierarchy();
    scene().system<PhysicsWorld>().bullet().removeCollider(*this, !destroyed);
}

Vector3 Collider::toShapeSpace(Vector3 worldPoint, Vector3 center) const {
    const Transform& own = transform();
    const Vector3 scale = own.lossyScale();
    const Vector3 local = Quaternion::Inverse(own.rotation()) * (worldPoint - own.position());
    return Vector3(local.x, local.y, local.z) - Vector3::Scale(center, scale);
}

}  // namespace engine
