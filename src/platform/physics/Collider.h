#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicMaterial.h"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderRecord;
class BulletWorld;
}  // namespace detail

// Base of the shapes that take part in physics. A collider joins the nearest Rigidbody on its
// object or above it (child colliders make one compound body); without one it is static.
// Shape fields are read when the collider is (re)built: after changing them at run time call
// refreshShape(). The material is read every step.
class Collider : public Behaviour {
public:
    bool isTrigger = false;
    PhysicMaterial material;

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    void refreshShape();

    // Whether a world point lies inside the shape (queries use it to skip the collider a ray
    // starts in).
    virtual bool containsPoint(Vector3 worldPoint) const = 0;
    // Rough volume of the scaled shape: it shares out the body's mass for its inertia.
    virtual float volume() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    static void describe(Describe<Collider>& d) {
        d.field("isTrigger", &Collider::isTrigger).field("material", &Collider::material);
    }

protected:
    Collider() = default;
    // The object's world point in the collider's own unscaled frame, with scale applied to the
    // result so that shapes can test against their scaled sizes.
    Vector3 toShapeSpace(Vector3 worldPoint, Vector3 center) const;

private:
    friend class detail::BulletWorld;
    detail::ColliderRecord* record_ = nullptr;
};

}  // namespace engine
