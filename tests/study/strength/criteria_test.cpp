#include "study/strength/criteria.h"

#include <gtest/gtest.h>

#include <cmath>

namespace veldran::strength {
namespace {

constexpr double MPa = 1e6;
// A carbon/epoxy ply; St left at its default Yc/2.
const Strengths carbon_epoxy{1500 * MPa, 1500 * MPa, 40 * MPa, 246 * MPa, 68 * MPa, 123 * MPa};

/// Index k of criterion `key` at s.
Index part(const PlyStress& s, std::string_view key, std::size_t k = 0) {
    return criterion(key).indices(s, carbon_epoxy).at(k);
}

TEST(Criteria, IndicesOfOnePlyMatchTheHandComputedTable) {
    struct Case {
        PlyStress s;
        double tsai_wu, tsai_wu_R, max_stress, fibre, matrix;
    };
    const Case cases[] = {
        {{500 * MPa, 20 * MPa, 30 * MPa}, 0.697891, 1.285848, 0.500000, 0.305748, 0.444637},
        {{-800 * MPa, -100 * MPa, 40 * MPa}, -0.984422, 2.282617, 0.588235, 0.284444, 0.511266},
        {{0, 35 * MPa, 0}, 0.857215, 1.142857, 0.875000, 0, 0.765625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s.s1);
        EXPECT_NEAR(part(c.s, "tsai_wu").value, c.tsai_wu, 5e-7);
        EXPECT_NEAR(part(c.s, "max_stress").value, c.max_stress, 5e-7);
        EXPECT_NEAR(part(c.s, "hashin", 0).value, c.fibre, 5e-7);
        EXPECT_NEAR(part(c.s, "hashin", 1).value, c.matrix, 5e-7);
        EXPECT_NEAR(failure_factor({}, c.s, carbon_epoxy, criterion("tsai_wu")).R, c.tsai_wu_R,
                    5e-7);
    }
}

TEST(Criteria, UniaxialStrengthIsOneInEveryCriterionThatSeesIt) {
    struct Case {
        PlyStress s;
        Mode max_stress, hashin;
    };
    const Case cases[] = {
        {{carbon_epoxy.Xt, 0, 0}, Mode::fibre_tension, Mode::fibre_tension},
        {{-carbon_epoxy.Xc, 0, 0}, Mode::fibre_compression, Mode::fibre_compression},
        {{0, carbon_epoxy.Yt, 0}, Mode::matrix_tension, Mode::matrix_tension},
        {{0, -carbon_epoxy.Yc, 0}, Mode::matrix_compression, Mode::matrix_compression},
        {{0, 0, carbon_epoxy.S}, Mode::shear, Mode::fibre_tension}, // the first of two modes at 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.s.s1 << " " << c.s.s2 << " " << c.s.t12);
        for (const Criterion& k : criteria()) {
            EXPECT_NEAR(governing(c.s, carbon_epoxy, k).value, 1.0, 1e-12) << k.name;
            EXPECT_NEAR(failure_factor({}, c.s, carbon_epoxy, k).R, 1.0, 1e-12) << k.name;
        }
        EXPECT_EQ(part(c.s, "max_stress").mode, c.max_stress);
        EXPECT_EQ(governing(c.s, carbon_epoxy, criterion("hashin")).mode, c.hashin);
        EXPECT_EQ(failure_factor({}, c.s, carbon_epoxy, criterion("hashin")).mode, c.hashin);
    }
}

// With a held part, the factor brings the index to 1 and no smaller factor
// does, also where a stress changes sign on the way (Hashin changes mode).
TEST(Criteria, FactorReachesOneFirstAtR) {
    struct Case {
        PlyStress held, scaled;
    };
    const Case cases[] = {
        {{-100 * MPa, 10 * MPa, 0}, {300 * MPa, -25 * MPa, 20 * MPa}},
        {{200 * MPa, -30 * MPa, 5 * MPa}, {-400 * MPa, 30 * MPa, -10 * MPa}},
        {{0, 20 * MPa, 0}, {0, -60 * MPa, 3 * MPa}},
        {{50 * MPa, 0, 60 * MPa}, {1 * MPa, 1 * MPa, 1 * MPa}},
    };
    for (const Case& c : cases)
        for (const Criterion& k : criteria()) {
            SCOPED_TRACE(::testing::Message() << k.name << " held " << c.held.s1);
            const Factor f = failure_factor(c.held, c.scaled, carbon_epoxy, k);
            ASSERT_TRUE(f.R > 0 && f.R < 1e3) << f.R;
            EXPECT_NEAR(governing(c.held + f.R * c.scaled, carbon_epoxy, k).value, 1.0, 1e-9);
            for (double r = 0; r < f.R * (1 - 1e-9); r += f.R / 997)
                ASSERT_LT(governing(c.held + r * c.scaled, carbon_epoxy, k).value, 1.0) << r;
        }
}

TEST(Criteria, HeldStateAlreadyFailedOrNothingScaled) {
    for (const Criterion& k : criteria()) {
        EXPECT_EQ(failure_factor({2000 * MPa, 0, 0}, {1 * MPa, 0, 0}, carbon_epoxy, k).R, 0)
            << k.name;
        EXPECT_TRUE(std::isinf(failure_factor({100 * MPa, 0, 0}, {}, carbon_epoxy, k).R)) << k.name;
    }
}

} // namespace
} // namespace veldran::strength
