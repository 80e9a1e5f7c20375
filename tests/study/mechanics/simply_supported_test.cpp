// The simply supported plate solved for w alone, as the check solves it: the
// isotropic limits, the angle-ply's convergence against a sine series, a
// large basis, and the refusals.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "study/mechanics/solve.h"

using namespace veldran::mechanics;

namespace {

using std::numbers::pi;

/// D11, D12, D22, D66, D16, D26 as a plate of a × b, all edges simply supported.
Plate simply_supported(double a, double b, double D11, double D12, double D22, double D66,
                       double D16 = 0, double D26 = 0) {
    Plate p;
    p.a = a;
    p.b = b;
    p.stiffness.D << D11, D12, D16, D12, D22, D26, D16, D26, D66;
    return p;
}

/// D11 = D22 = D12 + 2·D66 = D, ν = 0.3.
Plate isotropic(double a, double b, double D) {
    return simply_supported(a, b, D, 0.3 * D, D, 0.35 * D);
}

/// [45/−45]s graphite/epoxy, 0.125 mm plies, from the stiffness chain, on a
/// 0.3 m square.
Plate angle_ply() {
    return simply_supported(0.3, 0.3, 0.5901853, 0.4408102, 0.5901853, 0.4853215, 0.3348925,
                            0.3348925);
}

/// Its uniaxial buckling load, N/m: the Ritz values at 24 to 36 functions
/// per direction fall as 1/N² towards this limit.
constexpr double angle_ply_limit = -334.79;

double uniaxial(const Plate& p, int N) {
    return buckle(Model(p, N, false), {}, {1, 0, 0}).negative.lambda;
}

} // namespace

TEST(MechanicsSimplySupported, IsotropicLimits) {
    // Uniform load on a square: w = 0.00406·q·a⁴/D (0.0040624 to five digits);
    // uniaxial buckling 4π²D/b² in one half-wave across, m = a/b along.
    const double D = 1000;
    EXPECT_NEAR(deflect(Model(isotropic(1, 1, D), 12, false), {}, Load::uniform, 1.0).centre * D,
                0.0040624, 1e-7);
    for (double a : {1.0, 2.0, 0.6}) {
        const double b = a == 0.6 ? 0.6 : 1.0;
        const Buckling bk = buckle(Model(isotropic(a, b, D), 12, false), {}, {1, 0, 0});
        EXPECT_NEAR(bk.negative.lambda / (-4 * pi * pi * D / (b * b)), 1.0, 1e-9) << a;
        EXPECT_FALSE(bk.positive.found) << a;
    }
}

TEST(MechanicsSimplySupported, AnglePlyConvergesFasterThanASineSeries) {
    // The double sine series converges about as 1/N here; the polynomials are
    // within 0.25 % at N = 12 and keep closing in.
    double before = 0;
    for (int N : {6, 8, 10, 12}) {
        const double ncr = uniaxial(angle_ply(), N);
        if (N > 6) { EXPECT_GT(ncr, before) << "a Ritz load only falls as the basis grows"; }
        before = ncr;
    }
    EXPECT_NEAR(before / angle_ply_limit, 1.0, 2.5e-3);
}

TEST(MechanicsSimplySupported, LargeBasisInTheOptimisedBuild) {
#ifndef NDEBUG
    GTEST_SKIP() << "1,300 unknowns: release build only";
#endif
    EXPECT_NEAR(uniaxial(angle_ply(), 36) / angle_ply_limit, 1.0, 3e-4);
}

TEST(MechanicsSimplySupported, Refusals) {
    // Zero stiffness; compression past the buckling load in a deflection
    // case; a load pattern that is no load at all.
    const Model none(simply_supported(1, 1, 0, 0, 0, 0), 6, false),
        plate(isotropic(1, 1, 1000), 6, false);
    EXPECT_EQ(deflect(none, {}, Load::uniform, 1.0).status, Status::singular);
    EXPECT_EQ(buckle(none, {}, {1, 0, 0}).status, Status::singular);
    const double ncr = -4 * pi * pi * 1000;
    EXPECT_EQ(deflect(plate, {0.99 * ncr, 0, 0}, Load::point, 1.0).status, Status::ok);
    EXPECT_EQ(deflect(plate, {1.01 * ncr, 0, 0}, Load::point, 1.0).status, Status::buckled);
    EXPECT_EQ(buckle(plate, {}, {}).status, Status::no_buckling);
    // A held load past its own buckling load: the plate is buckled already,
    // and the tension of the other load that would steady it is still given.
    const Buckling pulled = buckle(plate, {0, 1.2 * ncr, 0}, {1, 0, 0});
    EXPECT_EQ(pulled.status, Status::buckled);
    EXPECT_GT(pulled.positive.lambda, 0.0);
    EXPECT_NEAR(pulled.positive.lambda, -0.2 * ncr, 1e-6 * -ncr);
}
