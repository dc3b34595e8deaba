// Turns and poses: the cosine and sine behind every matrix and rotated point
// are the library's to the bit, whatever shortcut finds them.
#include "engine/math/Vec2.h"
#include "engine/render/Affine2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using engine::Vec2;

std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Read through a volatile, so that nothing below is worked out while compiling.
volatile float kAngles[] = {0.0f, -0.0f, 1e-44f, -1e-44f, 1e-30f, 90, -90, 180, 33.3f, 360, 1e6f,
                            std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};

TEST(Affine2D, TurnsAndPosesHoldTheLibraryCosineAndSineToTheBit) {
    for (volatile float& angle : kAngles) {
        const float degrees = angle;
        SCOPED_TRACE(degrees);
        const float r = degrees * engine::kDegToRad;
        const float cs = std::cos(r), sn = std::sin(r);
        float c, s;
        engine::CosSinDegrees(degrees, c, s);
        EXPECT_EQ(Bits(c), Bits(cs));
        EXPECT_EQ(Bits(s), Bits(sn));
        // Signed zeros in the point and the scale show any other sum.
        const Vec2 v{-0.0f, -1.5f};
        const Vec2 turned = engine::Rotate(v, degrees);
        EXPECT_EQ(Bits(turned.x), Bits(v.x * cs - v.y * sn));
        EXPECT_EQ(Bits(turned.y), Bits(v.x * sn + v.y * cs));
        const Vec2 scale{2, -0.0f};
        const engine::Affine2D pose = engine::Affine2D::Pose({1, -2}, degrees, scale);
        const float want[6] = {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, 1, -2};
        const float got[6] = {pose.a, pose.b, pose.c, pose.d, pose.tx, pose.ty};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Bits(got[i]), Bits(want[i])) << "entry " << i;
        const engine::Affine2D turn = engine::Affine2D::Rotation(degrees);
        EXPECT_EQ(Bits(turn.a), Bits(cs));
        EXPECT_EQ(Bits(turn.b), Bits(sn));
        EXPECT_EQ(Bits(turn.c), Bits(-sn));
    }
}

}  // namespace
