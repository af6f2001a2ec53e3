#pragma once

#include <array>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace engine {

// A 4x4 transform acting on column vectors (M * v), stored column-major as OpenGL takes it:
// element (row, column) is elements[column * 4 + row].
struct Matrix4x4 {
    std::array<float, 16> elements{};

    static Matrix4x4 zero() { return {}; }
    static Matrix4x4 identity();

    float operator()(int row, int column) const { return elements[column * 4 + row]; }
    float& operator()(int row, int column) { return elements[column * 4 + row]; }
    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;
    const float* data() const { return elements.data(); }

    static Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // Scales first, then rotates, then translates: local space to parent space.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // An object at from facing to (the camera's own transform; its inverse is the view).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::up());
    // Projection of a camera looking along +z in its own left-handed space into OpenGL clip
    // space: x right, y up, near plane at depth -1, far plane at +1. fieldOfView is vertical,
    // in degrees. Parameters that describe no frustum give identity.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);

    // Full projective transform of a point, divided by the resulting w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform of a point (the bottom row is taken as 0 0 0 1).
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Rotation and scale only.
    Vector3 MultiplyVector(Vector3 vector) const;

    // General inverse; a singular matrix gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& m, Vector4 v);

}  // namespace engine
