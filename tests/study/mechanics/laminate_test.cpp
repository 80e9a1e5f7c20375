// Unsymmetric stacks: u, v beside w.  Against the exact Navier solutions of
// the antisymmetric laminates (Whitney, Structural Analysis of Laminated
// Anisotropic Plates, 1987, ch. 5: cross-ply with the S2 edge, angle-ply
// with S3), coded here as a second method; and the coupled solution of a
// stack without [B] against the w-only one.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include <Eigen/Eigenvalues>

#include "study/mechanics/converge.h"
#include "study/mechanics/laminate.h"

using namespace veldran::mechanics;

namespace {

using std::numbers::pi;

/// Noor's material: E1/E2 = 40, G12 = 0.6·E2, ν12 = 0.25; E2 = 1 GPa, ρ = 1500.
std::vector<Ply> stack(const std::vector<double>& angles, double h) {
    std::vector<Ply> plies;
    for (double deg : angles)
        plies.push_back({40e9, 1e9, 0.25, 0.6e9, deg, h / double(angles.size()), 1500});
    return plies;
}

/// (0/90)_n or (θ/−θ)_n, n pairs.
std::vector<double> pairs(double first, double second, int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.insert(v.end(), {first, second});
    return v;
}

/// The Navier solution of one half-wave pair (m, n): the 3 × 3 stiffness
/// over the amplitudes (U, V, W).  Cross-ply (S2): u = U cos αx sin βy,
/// v = V sin αx cos βy; angle-ply (S3): u = U sin αx cos βy, v = V cos αx
/// sin βy; w = W sin αx sin βy.  The strains fall in two groups whose
/// products integrate to ab/4 within a group and to zero across; the terms
/// of [A B; B D] across the groups must vanish for the solution to be exact.
Eigen::Matrix3d navier(const Laminate& L, double a, double b, int m, int n, bool angle_ply) {
    const double al = m * pi / a, be = n * pi / b;
    Eigen::Matrix<double, 6, 6> C;
    C << L.A, L.B, L.B.transpose(), L.D;
    // rows: (εx, εy, γxy, κx, κy, κxy) per unit (U, V, W)
    Eigen::Matrix<double, 6, 3> T;
    std::vector<int> first, second;
    if (!angle_ply) {
        T << -al, 0, 0, 0, -be, 0, be, al, 0, 0, 0, al * al, 0, 0, be * be, 0, 0, -2 * al * be;
        first = {0, 1, 3, 4}; // sin·sin
        second = {2, 5};      // cos·cos
    } else {
        T << al, 0, 0, 0, be, 0, -be, -al, 0, 0, 0, al * al, 0, 0, be * be, 0, 0, -2 * al * be;
        first = {0, 1, 5};  // cos·cos
        second = {2, 3, 4}; // sin·sin
    }
    for (int i : first)
        for (int j : second) EXPECT_NEAR(C(i, j), 0.0, 1e-9 * C.maxCoeff()) << "not a Navier stack";
    Eigen::Matrix3d K = Eigen::Matrix3d::Zero();
    for (const auto* g : {&first, &second})
        K += T(*g, Eigen::all).transpose() * C(*g, *g) * T(*g, Eigen::all);
    return a * b / 4 * K;
}

/// W under q0·sin(πx/a)·sin(πy/b).
double navier_deflection(const Laminate& L, double a, double b, bool angle_ply, double q0) {
    return navier(L, a, b, 1, 1, angle_ply).ldlt().solve(Eigen::Vector3d(0, 0, q0 * a * b / 4))(2);
}

/// The uniaxial buckling load −Nx, the least over m, n ≤ 10 of the
/// condensed stiffness over the geometric term (ab/4)·α².
double navier_buckling(const Laminate& L, double a, double b, bool angle_ply) {
    double least = INFINITY;
    for (int m = 1; m <= 10; ++m)
        for (int n = 1; n <= 10; ++n) {
            const Eigen::Matrix3d K = navier(L, a, b, m, n, angle_ply);
            const double Kw =
                K(2, 2) - K.block<1, 2>(2, 0) * K.block<2, 2>(0, 0).inverse() * K.block<2, 1>(0, 2);
            least = std::min(least, Kw / (a * b / 4 * std::pow(m * pi / a, 2)));
        }
    return least;
}

/// The lowest natural frequency, rad/s, in-plane inertia included.
double navier_frequency(const Laminate& L, double a, double b, bool angle_ply, double mass) {
    double least = INFINITY;
    for (int m = 1; m <= 6; ++m)
        for (int n = 1; n <= 6; ++n) {
            const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> es(
                navier(L, a, b, m, n, angle_ply));
            least = std::min(least, std::sqrt(es.eigenvalues()(0) / (mass * a * b / 4)));
        }
    return least;
}

Plate plate_of(const Laminate& L, double a, double b, InPlane c) {
    Plate p;
    p.a = a;
    p.b = b;
    p.stiffness = L;
    p.unsymmetric = true;
    p.inplane = {c, c, c, c};
    return p;
}

} // namespace

TEST(MechanicsLaminate, AntisymmetricStacksMeetTheNavierSolutions) {
    struct Row {
        const char* name;
        std::vector<double> angles;
        bool angle_ply;
        InPlane edge;
        double a, b;
    };
    const Row rows[] = {
        {"(0/90)", pairs(0, 90, 1), false, InPlane::S2, 1.0, 1.0},
        {"(0/90)2, a/b = 2", pairs(0, 90, 2), false, InPlane::S2, 2.0, 1.0},
        {"(45/-45)", pairs(45, -45, 1), true, InPlane::S3, 1.0, 1.0},
        {"(30/-30)2, a/b = 1.5", pairs(30, -30, 2), true, InPlane::S3, 1.5, 1.0},
    };
    const double h = 0.01;
    for (const Row& r : rows) {
        const std::vector<Ply> plies = stack(r.angles, h);
        const Laminate L = laminate(plies);
        ASSERT_TRUE(unsymmetric(L, true)) << r.name;
        Request q;
        q.deflection = true;
        q.load = Load::sinusoidal;
        q.load_value = 1000;
        q.buckling = true;
        q.pattern = {-1, 0, 0};
        q.modes = 1;
        q.mass = areal_mass(plies);
        const Study s = study(plate_of(L, r.a, r.b, r.edge), q, {4, 2, 14, 1e-7});
        ASSERT_EQ(s.status, Status::ok) << r.name << ": " << s.message;
        const double w = navier_deflection(L, r.a, r.b, r.angle_ply, 1000);
        EXPECT_NEAR(s.deflection.centre / w, 1.0, 1e-6) << r.name;
        // λ scales the compressive pattern: λ > 0
        EXPECT_NEAR(s.buckling.positive.lambda / navier_buckling(L, r.a, r.b, r.angle_ply), 1.0,
                    1e-6)
            << r.name;
        EXPECT_FALSE(s.buckling.negative.found) << r.name;
        EXPECT_NEAR(s.vibration.modes[0].omega / navier_frequency(L, r.a, r.b, r.angle_ply, q.mass),
                    1.0, 1e-6)
            << r.name;
    }
}

TEST(MechanicsLaminate, NoorsCrossPlyBucklingInClassicalTheory) {
    // Noor, "Stability of multilayered composite plates", Fibre Sci. Technol.
    // 8 (1975): (0/90)_n square plates, a/h = 10, E1/E2 = 40, uniaxial
    // compression, N̄ = N·a²/(E2·h³), edges S2.  Noor's own values are 3-D;
    // the classical-theory column used here, 30.3591, 33.5817 and 35.2316
    // for 4, 6 and 10 layers, is the one the panels project (compmech)
    // tabulates beside them from the Navier solution, to six digits.  The
    // Navier solution above and the converged plate both meet it.
    struct Row {
        int layers;
        double published;
    };
    const Row rows[] = {{4, 30.3591}, {6, 33.5817}, {10, 35.2316}};
    const double h = 0.1, scale = 1.0 / (1e9 * h * h * h);
    for (const Row& r : rows) {
        const Laminate L = laminate(stack(pairs(0, 90, r.layers / 2), h));
        EXPECT_NEAR(navier_buckling(L, 1, 1, false) * scale, r.published, 0.00005) << r.layers;
        Request q;
        q.buckling = true;
        q.pattern = {-1, 0, 0};
        const Study s = study(plate_of(L, 1, 1, InPlane::S2), q);
        ASSERT_EQ(s.status, Status::ok) << s.message;
        const Estimate* e = s.find("lambda_positive");
        EXPECT_LE(std::fabs(e->value * scale - r.published), e->limit.error * scale + 0.00005)
            << r.layers << " layers: " << e->value * scale << " ± " << e->limit.error * scale;
    }
}

TEST(MechanicsLaminate, TheInPlaneClassOfTheEdgesMatters) {
    // The two-ply cross-ply buckles at about twice the load when its edges
    // hold the normal in-plane displacement (S1, S3) than when they let it go
    // (S2, S4); the tangential one does not matter for this stack.  Without
    // bending-stretching coupling the classes change nothing.
    const Laminate L = laminate(stack(pairs(0, 90, 1), 0.01));
    Request q;
    q.buckling = true;
    q.pattern = {-1, 0, 0};
    auto load = [&](const Laminate& lam, InPlane c) {
        return study(plate_of(lam, 1, 1, c), q, {4, 2, 14, 1e-5}).buckling.positive.lambda;
    };
    const double s1 = load(L, InPlane::S1), s2 = load(L, InPlane::S2), s3 = load(L, InPlane::S3),
                 s4 = load(L, InPlane::S4);
    EXPECT_GT(s1 / s2, 1.9);
    EXPECT_LT(s1 / s2, 2.0);
    EXPECT_NEAR(s3 / s1, 1.0, 1e-3);
    EXPECT_NEAR(s4 / s2, 1.0, 1e-6);
    Laminate uncoupled = L;
    uncoupled.B.setZero();
    EXPECT_NEAR(load(uncoupled, InPlane::S1) / load(uncoupled, InPlane::S4), 1.0, 1e-9);
}

TEST(MechanicsLaminate, WithoutCouplingUAndVChangeNothing) {
    // A symmetric stack solved with u, v beside w gives the w-only answers
    // for every edge kind, free edges and in-plane rigid motions included.
    Laminate L = laminate(stack({30, -45, 0, 90, 90, 0, -45, 30}, 0.002));
    L.B.setZero();
    struct Row {
        const char* edges;
        InPlane c;
    };
    const Row rows[] = {
        {"SSSS", InPlane::S1}, {"CFSF", InPlane::S4}, {"SCFC", InPlane::S3}, {"FFFF", InPlane::S4}};
    for (const Row& r : rows) {
        Plate coupled = plate_of(L, 0.4, 0.3, r.c), alone = coupled;
        coupled.edges = alone.edges = *parse_edges(r.edges);
        alone.unsymmetric = false;
        const bool held = std::string(r.edges) != "FFFF";
        Request q;
        q.deflection = q.buckling = held;
        q.load = Load::uniform;
        q.load_value = 100;
        q.prestress = {-5, 10, 3};
        q.pattern = {-1, 0.2, 0.5};
        q.modes = 3;
        q.mass = 3.2;
        for (int N : {6, 9}) {
            const Model mc(coupled, N, true), ma(alone, N, true);
            if (held) {
                const Deflection dc = deflect(mc, q.prestress, q.load, q.load_value),
                                 da = deflect(ma, q.prestress, q.load, q.load_value);
                ASSERT_EQ(dc.status, Status::ok) << r.edges << dc.message;
                EXPECT_NEAR(dc.centre / da.centre, 1.0, 1e-10) << r.edges;
                EXPECT_NEAR(dc.peak.w / da.peak.w, 1.0, 1e-10) << r.edges;
                const Buckling bc = buckle(mc, {}, q.pattern), ba = buckle(ma, {}, q.pattern);
                EXPECT_NEAR(bc.negative.lambda / ba.negative.lambda, 1.0, 1e-10) << r.edges;
                EXPECT_NEAR(bc.positive.lambda / ba.positive.lambda, 1.0, 1e-10) << r.edges;
            }
            const Vibration vc = vibrate(mc, q.prestress, q.mass, 3),
                            va = vibrate(ma, q.prestress, q.mass, 3);
            ASSERT_EQ(vc.status, Status::ok) << r.edges << vc.message;
            ASSERT_EQ(va.modes.size(), 3u);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(vc.modes[std::size_t(k)].omega / va.modes[std::size_t(k)].omega, 1.0,
                            1e-10)
                    << r.edges << " mode " << k + 1;
            // the free plate: three rigid modes of w, three more of u and v
            if (!held) {
                EXPECT_EQ(va.rigid, 3);
                EXPECT_EQ(vc.rigid, 6);
            }
        }
    }
}

TEST(MechanicsLaminate, PublishedAntisymmetricRows) {
    // Cross-ply with S2 edges under q0·sin(πx/a)·sin(πy/b), classical
    // theory: w̄ = 100·w·E2·h³/(q0·a⁴) = 1.0636 for (0/90) and 0.4617 for
    // (0/90)_3, E1/E2 = 25, G12/E2 = 0.5, ν12 = 0.25 (Reddy, Mechanics of
    // Laminated Composite Plates and Shells, 2nd ed., 2004, the CLPT rows of
    // the antisymmetric cross-ply table; reproduced in Thai and Choi, Compos.
    // Struct. 106 (2013) 754-763, Table 2).
    struct Deflection {
        int pairs;
        double published;
    };
    for (const Deflection& r : {Deflection{1, 1.0636}, Deflection{3, 0.4617}}) {
        const double h = 0.01, a = 1;
        std::vector<Ply> plies;
        for (double deg : pairs(0, 90, r.pairs))
            plies.push_back({25e9, 1e9, 0.25, 0.5e9, deg, h / (2.0 * r.pairs), 1500});
        const Laminate L = laminate(plies);
        const double scale = 100 * 1e9 * h * h * h / (1000 * a * a * a * a);
        EXPECT_NEAR(navier_deflection(L, a, a, false, 1000) * scale, r.published, 0.00005);
        Request q;
        q.deflection = true;
        q.load = Load::sinusoidal;
        q.load_value = 1000;
        const Study s = study(plate_of(L, a, a, InPlane::S2), q);
        ASSERT_EQ(s.status, Status::ok) << s.message;
        const Estimate* e = s.find("w_centre");
        ASSERT_NE(e, nullptr);
        EXPECT_LE(std::fabs(e->value * scale - r.published), e->limit.error * scale + 0.00005)
            << r.pairs << " pairs: " << e->value * scale;
    }
    // Angle-ply with S3 edges, E1/E2 = 40, G12/E2 = 0.6, ν12 = 0.25: the
    // fundamental frequency ω̄ = ω·a²/h·√(ρ/E2) of (45/−45)_n.  Reddy and Phan
    // (J. Sound Vib. 98 (1985) 157-170, Table 4) print their higher-order
    // shear theory at a/h = 10, 20 and 100; fitted in (h/a)² and (h/a)⁴
    // through those three, its thin-plate limit is the classical value:
    // 14.6371 for two plies and 25.2627 for eight.  The fit carries the
    // printed digits' rounding and the next power of (h/a)², about 0.02 %.
    struct Frequency {
        int pairs;
        std::array<double, 3> printed; ///< a/h = 10, 20, 100
    };
    for (const Frequency& r :
         {Frequency{1, {13.044, 14.179, 14.618}}, Frequency{4, {19.289, 23.259, 25.176}}}) {
        const Eigen::Vector3d x(1.0 / 100, 1.0 / 400, 1.0 / 10000);
        Eigen::Matrix3d V;
        V << Eigen::Vector3d::Ones(), x, x.cwiseProduct(x);
        const double limit =
            V.partialPivLu().solve(Eigen::Vector3d(r.printed[0], r.printed[1], r.printed[2]))(0);
        const double h = 0.01, a = 1;
        const std::vector<Ply> plies = stack(pairs(45, -45, r.pairs), h);
        const Laminate L = laminate(plies);
        const double scale = a * a / h * std::sqrt(1500 / 1e9);
        EXPECT_NEAR(navier_frequency(L, a, a, true, areal_mass(plies)) * scale / limit, 1.0, 2e-4)
            << 2 * r.pairs << " plies, limit " << limit;
        Request q;
        q.modes = 1;
        q.mass = areal_mass(plies);
        const Study s = study(plate_of(L, a, a, InPlane::S3), q);
        ASSERT_EQ(s.status, Status::ok) << s.message;
        const Estimate* e = s.find("omega_1");
        ASSERT_NE(e, nullptr);
        EXPECT_NEAR(e->value * scale / limit, 1.0, 2e-4 + e->limit.error / e->value)
            << 2 * r.pairs << " plies: " << e->value * scale;
    }
}
