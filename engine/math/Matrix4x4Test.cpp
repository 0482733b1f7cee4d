/*
 * Checks the matrices against results reached another way: quaternion arithmetic, full products of
 * simpler matrices and hand-worked view edges. A shared table of poses feeds the transform tests,
 * while layout, projection and LookAt have their own fixed values. Comparisons are exact where the
 * elements are whole numbers and use a tolerance where trigonometry is involved.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "engine/math/MathTestUtil.h"

namespace Engine {
namespace {

using Testing::Near;

::testing::AssertionResult NearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-4f)
{
    // Reports the first element out of tolerance by its storage index, so element 13 means row 1,
    // column 3.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > tolerance)
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    return ::testing::AssertionSuccess();
}

// The euler angles are in degrees, as they go straight to Quaternion::Euler.
struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

const Pose Poses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{1, 2, 3}, {10, 20, 30}, {1, 1, 1}},
    {{-5, 0.5f, 100}, {-45, 190, 5}, {2, 0.5f, 3}}, {{0, -2, 7}, {80, 0, -60}, {0.1f, 4, 1}},
    {{3, 3, 3}, {0, 90, 0}, {-1, 1, 1}}, // mirrored
};

TEST(Matrix4x4, TrsTimesInverseIsIdentity)
{
    for (const Pose& p : Poses) {
        const Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale);
        // Both orders are tried because an inverse has to cancel its matrix from either side.
        EXPECT_TRUE(NearMatrix(m * m.Inverse(), Matrix4x4::Identity()));
        EXPECT_TRUE(NearMatrix(m.Inverse() * m, Matrix4x4::Identity()));
    }
    // Flattening y makes the determinant exactly 0, so the zero matrix can be compared without
    // tolerance.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero()); // singular
}

TEST(Matrix4x4, TrsAgreesWithQuaternionAndScale)
{
    const Vector3 point(0.7f, -1.3f, 2.2f);
    for (const Pose& p : Poses) {
        const Quaternion q = Quaternion::Euler(p.euler);
        const Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
        // Scale, rotate, translate, worked out with the quaternion alone so that an error in the
        // matrix code cannot hide in the expected value.
        const Vector3 expected = q * Vector3::Scale(point, p.scale) + p.position;
        EXPECT_TRUE(Near(m.MultiplyPoint(point), expected));
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(point), expected));
        EXPECT_TRUE(Near(m.MultiplyVector(point), q * Vector3::Scale(point, p.scale)));
        EXPECT_TRUE(Near(m.GetPosition(), p.position));
        // The shortcuts inside TRS must match the three full products.
        EXPECT_TRUE(NearMatrix(m, Matrix4x4::Translate(p.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(p.scale)));
    }
}

TEST(Matrix4x4, ColumnMajorLayoutAndAccessors)
{
    const Matrix4x4 t = Matrix4x4::Translate({4, 5, 6});
    EXPECT_EQ(t.m[12], 4.0f);
    EXPECT_EQ(t(1, 3), 5.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(4, 5, 6, 1));
    EXPECT_EQ(t.GetRow(2), Vector4(0, 0, 1, 6));
    EXPECT_EQ(t.Transpose().GetRow(3), Vector4(4, 5, 6, 1));
    Matrix4x4 m = Matrix4x4::Identity();
    m.SetRow(0, {1, 2, 3, 4});
    // Column 1 takes the new row's second entry, 2, and keeps 1, 0, 0 from the identity below it.
    EXPECT_EQ(m.GetColumn(1), Vector4(2, 1, 0, 0));
    const Quaternion q = Quaternion::Euler(30, 60, 10);
    const Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, q, {2, 3, 4});
    EXPECT_TRUE(Testing::SameRotation(trs.Rotation(), q));
    EXPECT_TRUE(Near(trs.LossyScale(), {2, 3, 4}));
    // A rotation has determinant 1, which leaves the product of the scales: 2 * 3 * 4 = 24.
    EXPECT_NEAR(trs.Determinant(), 24.0f, 1e-3f);
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToClipRange)
{
    const Matrix4x4 p = Matrix4x4::Perspective(60.0f, 0.5625f, 0.3f, 1000.0f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -0.3f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1000.0f}).z, 1.0f, 1e-4f);
    // The top edge of the view at distance d lies at d * tan(30°).
    const float d = 10.0f;
    EXPECT_NEAR(p.MultiplyPoint({0, d * std::tan(30.0f * Mathf::Deg2Rad), -d}).y, 1.0f, 1e-4f);
    // The side edge is the top edge times the aspect: about 5.77 * 0.5625 = 3.25 at depth 10.
    EXPECT_NEAR(p.MultiplyPoint({d * std::tan(30.0f * Mathf::Deg2Rad) * 0.5625f, 0, -d}).x, 1.0f, 1e-4f);

    // The box is off centre in y, so its corners land on -1 and 1 only if the shift term is right.
    const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 3, 0.1f, 10.0f);
    EXPECT_TRUE(Near(o.MultiplyPoint({-2, -1, -0.1f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({2, 3, -10.0f}), {1, 1, 1}));
}

TEST(Matrix4x4, LookAtPlacesAndAims)
{
    // The view direction is already +Z, so the rotation is the identity and the position is tested
    // by itself.
    const Matrix4x4 m = Matrix4x4::LookAt({0, 5, -10}, {0, 5, 0}, Vector3::Up());
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::Zero()), {0, 5, -10}));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Forward()), Vector3::Forward()));
    const Matrix4x4 side = Matrix4x4::LookAt(Vector3::Zero(), {-3, 0, 0}, Vector3::Up());
    EXPECT_TRUE(Near(side.MultiplyVector(Vector3::Forward()), Vector3::Left()));
    // The inverse is the view matrix: the target lands on the +Z axis.
    EXPECT_TRUE(Near(side.Inverse().MultiplyPoint({-3, 0, 0}), {0, 0, 3}));
}

} // namespace
} // namespace Engine
