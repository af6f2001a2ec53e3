/*
 * Builds, combines, applies and inverts 4x4 transforms through the (row, column) accessor, so the
 * storage order stays out of the arithmetic. Translation sits in column 3, and vectors are
 * multiplied on the right. TRS builds on Rotate and LookAt on TRS, while the point and vector
 * functions go through the matrix-vector product and differ in the w they use. Nothing here
 * changes an existing matrix; results are returned as new ones.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {
// Pivots smaller than this (after row exchange, in double) mean the matrix has no inverse.
constexpr double SingularPivot = 1e-12;
}  // namespace

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 m;
    for (int i = 0; i < 4; ++i) m(i, i) = 1.0f;
    return m;
}

Vector4 Matrix4x4::GetColumn(int column) const {
    return {(*this)(0, column), (*this)(1, column), (*this)(2, column), (*this)(3, column)};
}

Vector4 Matrix4x4::GetRow(int row) const {
    return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    Matrix4x4 m = identity();
    m(0, 3) = offset.x;
    m(1, 3) = offset.y;
    m(2, 3) = offset.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) {
    // The columns are where the rotation sends the three axes.
    Matrix4x4 m = identity();
    const Vector3 axes[3] = {rotation * Vector3::right(), rotation * Vector3::up(),
                             rotation * Vector3::forward()};
    for (int column = 0; column < 3; ++column) {
        // Each rotated axis fills a column, so multiplying by (1, 0, 0) returns the first one.
        for (int row = 0; row < 3; ++row) m(row, column) = axes[column][row];
    }
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    // Starts from all zeros, so the corner element has to be set to 1 below for translation and w
    // to survive.
    Matrix4x4 m;
    m(0, 0) = scale.x;
    m(1, 1) = scale.y;
    m(2, 2) = scale.z;
    m(3, 3) = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 m = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        // Scaling column by column equals multiplying by a scale matrix on the right, so scale
        // acts along the local axes before rotation. A scale of (2, 1, 1) doubles only the first
        // column.
        for (int column = 0; column < 3; ++column) m(row, column) *= scale[column];
        m(row, 3) = position[row];
    }
    return m;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    // The scale is one, so the result holds only rotation and position.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    const bool frustum =
        fieldOfView > 0.0f && fieldOfView < 180.0f && aspect > 0.0f && nearPlane != farPlane;
    // Rejects input that would divide by zero or give a meaningless focal length. The comparisons
    // are false for a NaN angle or aspect, so those end here too.
    if (!frustum) return identity();
    // Half the vertical angle sets the zoom: 90 degrees gives 1 / tan(45) = 1.
    const float focal = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float depth = farPlane - nearPlane;
    Matrix4x4 m;
    m(0, 0) = focal / aspect;
    m(1, 1) = focal;
    // With planes at 1 and 3 this is 2 and the next term is -3. Depth 1 gives (2 - 3) / 1 = -1,
    // and depth 3 gives (6 - 3) / 3 = 1.
    m(2, 2) = (farPlane + nearPlane) / depth;
    m(2, 3) = -2.0f * farPlane * nearPlane / depth;
    // Copies z into w, so the later division by w shrinks distant points. The corner element stays
    // 0.
    m(3, 2) = 1.0f;
    return m;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const Vector4 result = *this * Vector4(point, 1.0f);
    // Needs a nonzero w; under Perspective, w is the point's z, so a point at z = 0 has no
    // projection.
    return result.toVector3() / result.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const {
    // Adds the translation that MultiplyVector leaves out, and skips the division by w.
    return MultiplyVector(point) + GetColumn(3).toVector3();
}

Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const {
    // With w = 0 the translation column is multiplied away, which suits directions and offsets.
    return (*this * Vector4(vector, 0.0f)).toVector3();
}

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan with partial pivoting on [M | I], in double.
    double left[4][4];
    double right[4][4];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            left[row][column] = (*this)(row, column);
            right[row][column] = row == column ? 1.0 : 0.0;
        }
    }
    // Each pass turns one column of left into a column of the identity and repeats the row
    // operations on right, which ends up as the inverse.
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row) {
            // Picks the largest entry still available, which avoids dividing by a zero or tiny
            // pivot and keeps rounding errors small.
            if (std::fabs(left[row][column]) > std::fabs(left[pivot][column])) pivot = row;
        }
        // Tests single pivots, not the determinant: a uniform scale of 1e-5 still inverts, though
        // its upper 3x3 determinant is about 1e-15.
        if (std::fabs(left[pivot][column]) < SingularPivot) return zero();
        // Both halves must swap the same rows, or right no longer matches the operations done on
        // left.
        std::swap(left[pivot], left[column]);
        std::swap(right[pivot], right[column]);

        // Taken before the loop, which overwrites the pivot itself with 1.
        const double scale = 1.0 / left[column][column];
        for (int k = 0; k < 4; ++k) {
            left[column][k] *= scale;
            right[column][k] *= scale;
        }
        for (int row = 0; row < 4; ++row) {
            if (row == column) continue;
            // Copied first because the loop clears this entry when k reaches column, and the
            // remaining updates still need the old value.
            const double factor = left[row][column];
            for (int k = 0; k < 4; ++k) {
                left[row][k] -= factor * left[column][k];
                right[row][k] -= factor * right[column][k];
            }
        }
    }
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result(row, column) = static_cast<float>(right[row][column]);
        }
    }
    return result;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) result(column, row) = (*this)(row, column);
    }
    return result;
}

// In a * b the right-hand matrix acts first: (a * b) * v equals a * (b * v), apart from rounding.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
            result(row, column) = sum;
        }
    }
    return result;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    Vector4 result;
    // Each component is a row of m dotted with v, and GetRow gathers that row across the columns.
    for (int row = 0; row < 4; ++row) result[row] = Vector4::Dot(m.GetRow(row), v);
    return result;
}

}  // namespace engine
