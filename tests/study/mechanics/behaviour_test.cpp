// What the engine answers besides the numbers: statuses instead of
// failures, rigid modes left out, the class split changing nothing but the
// cost, the convergence rule, and the edge and stacking tables.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "study/mechanics/converge.h"
#include "study/mechanics/laminate.h"

using namespace veldran::mechanics;

namespace {

using std::numbers::pi;

Plate isotropic(const char* edges, double a = 1, double b = 1) {
    Plate p;
    p.a = a;
    p.b = b;
    p.stiffness.D << 1, 0.3, 0, 0.3, 1, 0, 0, 0, 0.35;
    p.edges = *parse_edges(edges);
    return p;
}

/// [45/−45]s graphite/epoxy, D16 = D26 ≠ 0.
Plate angle_ply(const char* edges) {
    Plate p = isotropic(edges, 0.3, 0.25);
    std::vector<Ply> plies;
    for (double deg : {45, -45, -45, 45})
        plies.push_back({181e9, 10.3e9, 0.28, 7.17e9, deg, 0.125e-3, 1600});
    p.stiffness = laminate(plies);
    p.stiffness.B.setZero();
    return p;
}

} // namespace

TEST(MechanicsBehaviour, RefusalsAreStatusesWithAMessage) {
    const double ncr = 4 * pi * pi; // the square's uniaxial load, D = 1
    Plate flat = isotropic("SSSS");
    flat.a = 0;
    Plate limp = isotropic("SSSS");
    limp.stiffness.D.setZero();
    Plate nan = isotropic("SSSS");
    nan.stiffness.D(0, 0) = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* name;
        Status deflection, buckling, vibration;
        Plate plate;
        Membrane prestress, held, pattern;
        double load, mass;
        bool shear;
    };
    const Row rows[] = {
        {"no length",
         Status::invalid,
         Status::invalid,
         Status::invalid,
         flat,
         {},
         {},
         {-1, 0, 0},
         1,
         1,
         false},
        {"no stiffness",
         Status::singular,
         Status::singular,
         Status::singular,
         limp,
         {},
         {},
         {-1, 0, 0},
         1,
         1,
         false},
        {"stiffness not finite",
         Status::invalid,
         Status::invalid,
         Status::invalid,
         nan,
         {},
         {},
         {-1, 0, 0},
         1,
         1,
         false},
        {"free plate",
         Status::not_held,
         Status::not_held,
         Status::ok,
         isotropic("FFFF"),
         {},
         {},
         {-1, 0, 0},
         1,
         1,
         false},
        {"hinged on one edge",
         Status::not_held,
         Status::not_held,
         Status::ok,
         isotropic("SFFF"),
         {},
         {},
         {-1, 0, 0},
         1,
         1,
         false},
        {"cantilever",
         Status::ok,
         Status::ok,
         Status::ok,
         isotropic("CFFF"),
         {},
         {},
         {-1, 0, 0},
         1,
         1,
         false},
        {"prestress past buckling",
         Status::buckled,
         Status::ok,
         Status::buckled,
         isotropic("SSSS"),
         {-1.01 * ncr, 0, 0},
         {},
         {-1, 0, 0},
         1,
         1,
         false},
        {"no pattern",
         Status::ok,
         Status::no_buckling,
         Status::ok,
         isotropic("SSSS"),
         {},
         {},
         {},
         1,
         1,
         false},
        {"shear in a model built without it",
         Status::invalid,
         Status::invalid,
         Status::invalid,
         isotropic("SSSS"),
         {0, 0, 1},
         {},
         {0, 0, 1},
         1,
         1,
         false},
        {"load not finite",
         Status::invalid,
         Status::ok,
         Status::invalid,
         isotropic("SSSS"),
         {},
         {},
         {-1, 0, 0},
         std::numeric_limits<double>::infinity(),
         0,
         false},
        // held forces past their own buckling load, a shear pattern that
        // steadies nothing
        {"held past buckling",
         Status::ok,
         Status::buckled,
         Status::ok,
         isotropic("SSSS"),
         {},
         {0, -1.2 * ncr, 0},
         {0, 0, 1},
         1,
         1,
         true},
    };
    for (const Row& r : rows) {
        const Model m(r.plate, 6, r.shear);
        const Deflection d = deflect(m, r.prestress, Load::uniform, r.load);
        const Buckling b = buckle(m, r.held, r.pattern);
        const Vibration v = vibrate(m, r.prestress, r.mass, 2);
        EXPECT_EQ(d.status, r.deflection) << r.name << ": " << d.message;
        EXPECT_EQ(b.status, r.buckling) << r.name << ": " << b.message;
        EXPECT_EQ(v.status, r.vibration) << r.name << ": " << v.message;
        for (const std::string* msg : {&d.message, &b.message, &v.message}) {
            EXPECT_EQ(msg->find('\n'), std::string::npos) << r.name;
        }
        if (d.status != Status::ok) { EXPECT_FALSE(d.message.empty()) << r.name; }
        if (b.status != Status::ok) { EXPECT_FALSE(b.message.empty()) << r.name; }
    }
    // Held forces past buckling and a tension that steadies the plate: the
    // status says so, and the factor that steadies it is still given.
    const Buckling pulled =
        buckle(Model(isotropic("SSSS"), 6, false), {0, -1.2 * ncr, 0}, {1, 0, 0});
    EXPECT_EQ(pulled.status, Status::buckled);
    ASSERT_TRUE(pulled.positive.found);
    EXPECT_NEAR(pulled.positive.lambda, 0.2 * ncr, 1e-6 * ncr);
    EXPECT_EQ(vibrate(Model(isotropic("SSSS"), 6, false), {}, 1.0, 0).status, Status::invalid);
    // A study stops at the first refusal and says which.
    Request q;
    q.deflection = true;
    q.load_value = 1;
    const Study s = study(isotropic("FFFF"), q);
    EXPECT_EQ(s.status, Status::not_held);
    EXPECT_FALSE(s.message.empty());
}

TEST(MechanicsBehaviour, TensionAndCompressionBuckleOneWayEach) {
    const Model m(isotropic("SSSS"), 8, false);
    const Buckling compression = buckle(m, {}, {-1, 0, 0}), tension = buckle(m, {}, {1, 0, 0});
    EXPECT_TRUE(compression.positive.found);
    EXPECT_FALSE(compression.negative.found);
    EXPECT_FALSE(tension.positive.found);
    EXPECT_NEAR(tension.negative.lambda, -compression.positive.lambda, 1e-9);
    EXPECT_NEAR(compression.positive.state.Nx, -4 * pi * pi, 1e-6);
}

TEST(MechanicsBehaviour, TheFirstModesOfEachSign) {
    // The simply supported square under compression along x: k = (m + n²/m)²
    // gives 4, 6.25 and 11.11 for (1,1), (2,1), (3,1), below (2,2) at 16 and
    // (1,2) at 25; shear buckles alike both ways.  Asking for more modes
    // leaves the first where the partial solver puts it.
    const Model m(isotropic("SSSS"), 12, false);
    const Buckling three = buckle(m, {}, {-1, 0, 0}, 3), one = buckle(m, {}, {-1, 0, 0});
    ASSERT_EQ(three.positives.size(), 3u);
    EXPECT_TRUE(three.negatives.empty());
    const double k[] = {4, 6.25, 100.0 / 9};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(three.positives[i].lambda / (pi * pi * k[i]), 1.0, 1e-6) << "mode " << i + 1;
    EXPECT_NEAR(three.positive.lambda / one.positive.lambda, 1.0, 1e-9);
    ASSERT_EQ(one.positives.size(), 1u);
    const Model sheared(isotropic("SSSS"), 12, true);
    const Buckling shear = buckle(sheared, {}, {0, 0, 1}, 3);
    ASSERT_EQ(shear.positives.size(), 3u);
    ASSERT_EQ(shear.negatives.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(-shear.negatives[i].lambda / shear.positives[i].lambda, 1.0, 1e-8);
        if (i > 0) {
            EXPECT_GE(shear.positives[i].lambda, shear.positives[i - 1].lambda);
        }
    }
}

TEST(MechanicsBehaviour, RigidModesAreLeftOutAndCounted) {
    struct Row {
        const char* edges;
        int rigid;
        double first; ///< ω·a²·√(ρh/D) of the first elastic mode, when pinned here
    };
    // Free plate: 13.468, the converged value (Leissa's beam functions give
    // 13.489); the rest just must not be zero.
    const Row rows[] = {{"FFFF", 3, 13.468}, {"SFFF", 1, 0}, {"FSFF", 1, 0},
                        {"SSFF", 0, 0},      {"CFFF", 0, 0}, {"SFSF", 0, 0}};
    for (const Row& r : rows) {
        Request q;
        q.modes = 2;
        q.mass = 1;
        const Study s = study(isotropic(r.edges), q);
        ASSERT_EQ(s.status, Status::ok) << r.edges << s.message;
        EXPECT_EQ(s.vibration.rigid, r.rigid) << r.edges;
        EXPECT_GT(s.vibration.modes[0].omega, 1.0) << r.edges;
        if (r.first > 0) { EXPECT_NEAR(s.vibration.modes[0].omega, r.first, 0.0005) << r.edges; }
    }
    // In-plane rigid motions of an unsymmetric plate whose S edges let u, v go
    Plate p = angle_ply("SSSS");
    p.stiffness.B(0, 2) = p.stiffness.B(2, 0) = 0.01 * p.stiffness.A(0, 0) * 1e-3;
    p.unsymmetric = true;
    for (auto [c, rigid] : {std::pair{InPlane::S4, 3}, std::pair{InPlane::S2, 0},
                            std::pair{InPlane::S3, 0}, std::pair{InPlane::S1, 0}}) {
        p.inplane = {c, c, c, c};
        const Model m(p, 6, false);
        EXPECT_EQ(m.rigid_inplane(), rigid);
        EXPECT_EQ(m.rigid_w(), 0);
        EXPECT_EQ(deflect(m, {}, Load::uniform, 1).status, Status::ok);
    }
}

TEST(MechanicsBehaviour, PrestressLowersTheFrequencyTowardsBuckling) {
    // Simply supported square, mode (1, 1): ω² = ω0²·(1 − N/Ncr)
    const double ncr = 4 * pi * pi;
    for (double f : {0.0, 0.5, 0.9}) {
        const Vibration v = vibrate(Model(isotropic("SSSS"), 10, false), {-f * ncr, 0, 0}, 1, 1);
        EXPECT_NEAR(v.modes[0].omega, 2 * pi * pi * std::sqrt(1 - f), 1e-7) << f;
        EXPECT_NEAR(v.modes[0].hertz, v.modes[0].omega / (2 * pi), 1e-12);
    }
    // in a study each analysis takes its own state: the deflection none here
    Request q;
    q.deflection = true;
    q.load_value = 1;
    q.modes = 1;
    q.mass = 1;
    q.modes_prestress = {-0.5 * ncr, 0, 0};
    const Study s = study(isotropic("SSSS"), q);
    EXPECT_NEAR(s.vibration.modes[0].omega, 2 * pi * pi * std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(s.deflection.centre, 0.00406, 0.000005);
}

TEST(MechanicsBehaviour, TheClassSplitChangesOnlyTheCost) {
    // Every answer with the classes split equals the one over all unknowns
    // at once (12 functions: the unsplit class takes the Lanczos path).
    struct Row {
        const char* name;
        Plate plate;
        int classes;
    };
    Plate cross = isotropic("SSSS", 1.0, 0.7);
    Plate coupled = angle_ply("SSSS");
    Plate unsym = angle_ply("SSSS");
    unsym.stiffness = laminate(
        {{40e9, 1e9, 0.25, 0.6e9, 30, 1e-3, 1500}, {40e9, 1e9, 0.25, 0.6e9, -30, 1e-3, 1500}});
    unsym.unsymmetric = true;
    unsym.inplane = {InPlane::S3, InPlane::S3, InPlane::S3, InPlane::S3};
    Plate without_b = unsym;
    without_b.stiffness.B.setZero();
    const Row rows[] = {
        {"orthotropic SSSS: both mirrors", cross, 4},
        {"D16 SSSS: the half turn", coupled, 2},
        {"CFFF: the mirror of y", isotropic("CFFF", 1.0, 0.8), 2},
        {"CCFF: nothing", isotropic("CCFF", 1.0, 0.8), 1},
        {"antisymmetric angle-ply: mirrors with u, v signs", unsym, 4},
        {"u, v apart from w too", without_b, 8},
    };
    for (const Row& r : rows) {
        const int N = r.plate.unsymmetric ? 7 : 12;
        const Model split(r.plate, N, false), whole(r.plate, N, false, false);
        EXPECT_EQ(split.classes(), r.classes) << r.name;
        EXPECT_EQ(whole.classes(), 1) << r.name;
        const Deflection ds = deflect(split, {-2, 1, 0}, Load::patch, 10),
                         dw = deflect(whole, {-2, 1, 0}, Load::patch, 10);
        ASSERT_EQ(ds.status, Status::ok) << r.name;
        EXPECT_NEAR(ds.centre / dw.centre, 1.0, 1e-9) << r.name;
        const Buckling bs = buckle(split, {}, {-1, 0.5, 0}), bw = buckle(whole, {}, {-1, 0.5, 0});
        EXPECT_NEAR(bs.positive.lambda / bw.positive.lambda, 1.0, 1e-9) << r.name;
        EXPECT_NEAR(bs.negative.lambda / bw.negative.lambda, 1.0, 1e-9) << r.name;
        const Vibration vs = vibrate(split, {}, 1.0, 4), vw = vibrate(whole, {}, 1.0, 4);
        ASSERT_EQ(vs.modes.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(vs.modes[k].omega / vw.modes[k].omega, 1.0, 1e-9) << r.name << k;
    }
}

TEST(MechanicsBehaviour, TheExtrapolationRule) {
    const std::vector<int> N{8, 10, 12};
    struct Row {
        const char* name;
        std::vector<double> values;
        double limit, error;
    };
    auto power = [](double L, double C, double p, int n) { return L + C * std::pow(n, -p); };
    const Row rows[] = {
        // the fit is exact for a power law
        {"N^-2",
         {power(5, 3, 2, 8), power(5, 3, 2, 10), power(5, 3, 2, 12)},
         5.0,
         3 * std::pow(12, -2)},
        {"N^-6 from below",
         {power(2, -40, 6, 8), power(2, -40, 6, 10), power(2, -40, 6, 12)},
         2.0,
         40 * std::pow(12, -6)},
        // changes of both signs: no limit, the larger change
        {"oscillating", {1.0, 1.1, 1.05}, 1.05, 0.1},
        // shrinking slower than any power: the change over two steps
        {"slower than any power", {1.0, 1.1, 1.195}, 1.195, 0.195},
        {"exact already", {3.0, 3.0, 3.0}, 3.0, 0.0},
    };
    for (const Row& r : rows) {
        const Extrapolation e = extrapolate(N, r.values);
        EXPECT_NEAR(e.limit, r.limit, 1e-9) << r.name;
        EXPECT_NEAR(e.error,
                    std::max(r.error, std::fabs(r.values[2] - r.values[1])) * (r.error > 0), 1e-9)
            << r.name;
    }
    EXPECT_EQ(extrapolate({8}, {1.0}).error, std::numeric_limits<double>::infinity());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(extrapolate(N, {1.0, nan, 1.2}).error, std::numeric_limits<double>::infinity());
    EXPECT_NEAR(extrapolate({8, 10}, {1.0, 1.5}).error, 0.5, 1e-15);
}

TEST(MechanicsBehaviour, EdgeLettersAndTheStackingRule) {
    const auto e = parse_edges("SCFS");
    ASSERT_TRUE(e);
    EXPECT_EQ((*e)[0], Edge::S);
    EXPECT_EQ((*e)[1], Edge::C);
    EXPECT_EQ((*e)[2], Edge::F);
    EXPECT_EQ(edge_letters(*e), "SCFS");
    for (const char* bad : {"", "SCF", "SCFSS", "SCFX", "sccf", "S CF"})
        EXPECT_FALSE(parse_edges(bad)) << bad;
    // every one of the 81 combinations builds and carries a plate it holds
    int held = 0;
    for (int k = 0; k < 81; ++k) {
        std::string s;
        for (int i = 0, c = k; i < 4; ++i, c /= 3) s += "SCF"[c % 3];
        const Model m(isotropic(s.c_str(), 1.0, 0.6), 5, false);
        const Deflection d = deflect(m, {}, Load::uniform, 1);
        EXPECT_EQ(d.status == Status::ok, m.rigid_w() == 0) << s;
        held += d.status == Status::ok;
    }
    EXPECT_GT(held, 60);

    Laminate L = angle_ply("SSSS").stiffness;
    EXPECT_FALSE(unsymmetric(L, true));
    EXPECT_TRUE(unsymmetric(L, false));
    L.B(0, 0) = 2e-3 * std::sqrt(L.A(0, 0) * L.D(0, 0));
    EXPECT_TRUE(unsymmetric(L, true));
}

TEST(MechanicsBehaviour, WhereTheLargestDeflectionIs) {
    // simply supported: at the centre; square cantilever: at the middle of the
    // free edge, the anticlastic curvature lifting the corners (w = 0.12907
    // there against 0.12723 at a corner, q·a⁴/D = 1)
    const Deflection s = deflect(Model(isotropic("SSSS"), 8, false), {}, Load::uniform, 1);
    EXPECT_NEAR(s.peak.x, 0.5, 1e-6);
    EXPECT_NEAR(s.peak.y, 0.5, 1e-6);
    EXPECT_NEAR(s.peak.w, s.centre, 1e-12);
    const Deflection c = deflect(Model(isotropic("CFFF"), 8, false), {}, Load::uniform, 1);
    EXPECT_NEAR(c.peak.x, 1.0, 1e-9);
    EXPECT_NEAR(c.peak.y, 0.5, 1e-6);
    EXPECT_GT(c.peak.w, at(isotropic("CFFF"), c.shape, 1.0, 0.0));
    EXPECT_GT(c.peak.w, c.centre);
}

TEST(MechanicsBehaviour, TheDominantSineMode) {
    // a 2:1 plate under Nx buckles in two half-waves along x; turned, the
    // projection on that mode is positive
    Plate p = isotropic("SSSS", 2.0, 1.0);
    Buckling b = buckle(Model(p, 10, false), {}, {-1, 0, 0});
    ASSERT_TRUE(b.positive.found);
    const SineMode m = dominant_sine(p, b.positive.mode, true);
    EXPECT_EQ(m.m, 2);
    EXPECT_EQ(m.n, 1);
    EXPECT_GT(at(p, b.positive.mode, 0.5, 0.5), 0.0);
}
