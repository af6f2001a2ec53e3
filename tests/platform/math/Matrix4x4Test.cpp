/*
 * Checks 4x4 matrices by their storage layout, by what they do to points and vectors, and by
 * multiplying them with their inverses. The transform tests share one position, rotation and scale
 * and compare the matrix with the same steps done through Vector3 and Quaternion. The camera tests
 * chain the inverse of LookAt with Perspective, the path a world point takes to the screen.
 */
#include <gtest/gtest.h>

#include "MathMatchers.h"
#include "platform/math/Matrix4x4.h"

namespace engine {
namespace {

using math_test::Near;

// Compares all 16 elements and reports the first that is too far off; a tolerance of 0 asks for
// equal elements.
testing::AssertionResult NearMatrix(const Matrix4x4& expected, const Matrix4x4& actual,
                                    float tolerance) {
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(expected.elements[i] - actual.elements[i]) > tolerance) {
            return testing::AssertionFailure()
                   << "element " << i << ": expected " << expected.elements[i] << " got "
                   << actual.elements[i];
        }
    }
    return testing::AssertionSuccess();
}

// The scale is uneven and the rotation uses three axes, so applying the steps in another order
// would give a different matrix.
const Vector3 position{1, -2, 3};
const Quaternion rotation = Quaternion::Euler(20, 30, 10);
const Vector3 scale{2, 0.5f, 3};

TEST(Matrix4x4Test, StorageIsColumnMajor) {
    const Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
    // Element index is column * 4 + row, so the translation in column 3 starts at 12. The call
    // operator takes row first, then column.
    EXPECT_EQ(m.elements[12], 7.0f);
    EXPECT_EQ(m.elements[13], 8.0f);
    EXPECT_EQ(m.elements[14], 9.0f);
    EXPECT_EQ(m(0, 3), 7.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(7, 8, 9, 1));
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 7));
    EXPECT_EQ(m.transpose()(3, 0), 7.0f);
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.3f, 0.5f, 0.8f}, {-4, 2, 7}};
    for (const Vector3& p : points) {
        SCOPED_TRACE(testing::PrintToString(p));
        EXPECT_TRUE(
            Near(position + rotation * Vector3::Scale(scale, p), trs.MultiplyPoint3x4(p), 1e-5f));
        EXPECT_TRUE(
            Near(position + rotation * Vector3::Scale(scale, p), trs.MultiplyPoint(p), 1e-5f));
        // A vector is a direction, so position is left out while rotation and scale still apply.
        EXPECT_TRUE(Near(rotation * Vector3::Scale(scale, p), trs.MultiplyVector(p), 1e-5f));
    }
    // The rightmost factor acts first, which makes this product scale, then rotate, then
    // translate.
    EXPECT_TRUE(NearMatrix(
        Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale), trs,
        1e-6f));
}

TEST(Matrix4x4Test, InverseUndoesTheTransform) {
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    const Matrix4x4 inverse = trs.inverse();
    // Both orders are checked, since matrix products do not commute.
    EXPECT_TRUE(NearMatrix(Matrix4x4::identity(), trs * inverse, 1e-5f));
    EXPECT_TRUE(NearMatrix(Matrix4x4::identity(), inverse * trs, 1e-5f));
    EXPECT_TRUE(
        Near({-4, 2, 7}, inverse.MultiplyPoint3x4(trs.MultiplyPoint3x4({-4, 2, 7})), 1e-5f));

    // A projection's last row is not 0, 0, 0, 1, so this needs a full inverse and not just one for
    // translation, rotation and scale.
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);
    EXPECT_TRUE(NearMatrix(Matrix4x4::identity(), projection * projection.inverse(), 1e-5f));
}

TEST(Matrix4x4Test, SingularMatrixHasTheZeroInverse) {
    // Scaling y to 0 flattens space and makes the determinant 0; the answer is a zero matrix
    // instead of infinities.
    const Matrix4x4 flat = Matrix4x4::TRS(position, rotation, {1, 0, 1});
    EXPECT_TRUE(NearMatrix(Matrix4x4::zero(), flat.inverse(), 0));
}

TEST(Matrix4x4Test, PerspectiveMapsTheFrustumToClipSpace) {
    // A 90 degree field of view has half-height equal to the depth, and aspect 2 doubles the
    // half-width: at depth 101, x = -101 gives -101 / 202 = -0.5.
    const Matrix4x4 projection = Matrix4x4::Perspective(90, 2, 1, 101);
    struct Case {
        Vector3 view;
        Vector3 ndc;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, -1}},   // centre of the near plane
        {{0, 0, 101}, {0, 0, 1}},  // centre of the far plane
        {{2, 1, 1}, {1, 1, -1}},   // top-right corner of the near plane (aspect 2)
        {{-101, 0, 101}, {-0.5f, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.view));
        // MultiplyPoint divides by w, which turns clip coordinates into the -1..1 range.
        EXPECT_TRUE(Near(c.ndc, projection.MultiplyPoint(c.view), 1e-5f));
    }
    // An aspect of 0, or near and far planes that coincide, would divide by zero; both yield the
    // identity.
    EXPECT_TRUE(NearMatrix(Matrix4x4::identity(), Matrix4x4::Perspective(60, 0, 1, 100), 0));
    EXPECT_TRUE(NearMatrix(Matrix4x4::identity(), Matrix4x4::Perspective(60, 1, 5, 5), 0));
}

TEST(Matrix4x4Test, LookAtPlacesACameraWhoseInverseIsTheView) {
    const Vector3 eye{10, 5, 0};
    const Matrix4x4 camera = Matrix4x4::LookAt(eye, {10, 5, 20});
    // LookAt maps camera space to world space: the camera's origin lands on the eye, and its +z
    // points at the target.
    EXPECT_TRUE(Near(eye, camera.MultiplyPoint3x4(Vector3::zero()), 1e-6f));
    EXPECT_TRUE(Near(Vector3::forward(), camera.MultiplyVector(Vector3::forward()), 1e-6f));

    // A camera at the origin looking right: a point ahead and a little up lands above the
    // middle of the screen.
    const Matrix4x4 view = Matrix4x4::LookAt(Vector3::zero(), {5, 0, 0}).inverse();
    const Matrix4x4 projection = Matrix4x4::Perspective(90, 1, 0.1f, 100);
    // The view is applied first, then the projection. The point is 10 ahead and 2 up, so y is 2 /
    // 10 = 0.2.
    const Vector3 ndc = (projection * view).MultiplyPoint({10, 2, 0});
    EXPECT_NEAR(ndc.x, 0, 1e-5f);
    EXPECT_NEAR(ndc.y, 0.2f, 1e-5f);
    // Left of the camera's view (world +z when facing +x) shows on the left of the screen.
    EXPECT_LT((projection * view).MultiplyPoint({10, 0, 3}).x, 0.0f);
}

}  // namespace
}  // namespace engine
