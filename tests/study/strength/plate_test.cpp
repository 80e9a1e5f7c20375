#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "study/strength/json.h"
#include "study/strength/problems.h"
#include "study/strength/strength_section.h"

namespace veldran::strength {
namespace {

using test::PlyOf;
using std::numbers::pi;

const Row& largest_sigma1(const Analysis& a) {
    const Row* best = &a.rows[0];
    for (const Row& r : a.rows)
        if (r.total.s1 > best->total.s1) best = &r;
    return *best;
}

// Hand-checkable states, one table: a single ply bent, the cross-ply plate
// under the sinusoidal load on two aspect ratios, and a cross-ply cooled.
TEST(PlyStresses, SinglePlyUnderUniformCurvature) {
    const MaterialTable m = test::two_materials();
    const PlyStack s = test::stack(m, {{1, 0}});
    LaminateStiffness ls{};
    STIFFNESS(m, s, ls);
    const Laminate l = laminate_of(s, ls);
    const double kx = 2.0, E1 = m.E11[1], nu12 = m.NU12[1], nu21 = nu12 * m.E22[1] / E1;
    const LaminateState bent{Eigen::Vector3d::Zero(), Eigen::Vector3d(kx, 0, 0), 0};
    for (double z : {l.plies[0].z_bottom, l.plies[0].z_top}) {
        const PlyStress st = material_stress(l.plies[0], laminate_stress(l.plies[0], z, bent));
        EXPECT_NEAR(st.s1, E1 / (1 - nu12 * nu21) * z * kx, 1e-6 * std::abs(st.s1));
        EXPECT_EQ(st.t12, 0);
    }
}

TEST(PlyStresses, CrossPlyUnderSinusoidalLoad) {
    const MaterialTable m = test::two_materials();
    const PlyStack s = test::stack(m, {{1, 0}, {1, 90}, {1, 90}, {1, 0}});
    struct Case {
        float a, b;
        int ply;         // where the largest sigma1 lies
        Surface surface; // the face away from the load: tension
    };
    for (const Case& c : {Case{0.3f, 0.3f, 4, Surface::top}, Case{0.6f, 0.3f, 3, Surface::top}}) {
        SCOPED_TRACE(c.a);
        const test::Solved r = test::solve(m, s, test::plate(c.a, c.b, 2, 1000.0f));
        const Row& top = largest_sigma1(r.a);
        EXPECT_EQ(r.a.state.points[static_cast<std::size_t>(top.point)].name, "centre");
        EXPECT_EQ(top.ply, c.ply);
        EXPECT_EQ(top.surface, c.surface);
        // The closed form through [QBAR]: w = W·sin·sin, κ = ((π/a)², (π/b)², 0)·W at the centre.
        const Matrix6& K = r.l.ABD;
        const double pa = pi / c.a, pb = pi / c.b;
        const double W = 1000.0 / (K(3, 3) * std::pow(pa, 4) + 2 * (K(3, 4) + 2 * K(5, 5)) * pa * pa * pb * pb +
                                   K(4, 4) * std::pow(pb, 4));
        const Ply& ply = r.l.plies[static_cast<std::size_t>(top.ply) - 1];
        const Eigen::Vector3d sx = ply.Qbar * Eigen::Vector3d(pa * pa * W, pb * pb * W, 0) * top.z;
        EXPECT_NEAR(top.total.s1, material_stress(ply, sx).s1, 1e-9 * top.total.s1);
    }
}

TEST(PlyStresses, CooledCrossPlyBalancesItsPlySets) {
    const MaterialTable m = test::two_materials();
    const PlyStack s = test::stack(m, {{1, 0}, {1, 90}, {1, 90}, {1, 0}});
    PlateProblem p = test::plate(0.3f, 0.3f, 1, 0.0f);
    p.TFREE = 120;
    p.TASSEM = p.TSERV = -30; // no restraint: only the residual state of the cure
    const test::Solved r = test::solve(m, s, p);
    const PointState& centre = r.a.state.at[0];
    double resultant = 0, scale = 0;
    double sx[2] = {}, s2[2] = {}; // 0 and 90 degree sets
    for (const Ply& ply : r.l.plies) {
        const Eigen::Vector3d st = laminate_stress(ply, ply.z_bottom, centre.thermal());
        const int set = ply.angle_deg == 0 ? 0 : 1;
        resultant += st(0) * (ply.z_top - ply.z_bottom);
        scale += std::abs(st(0)) * (ply.z_top - ply.z_bottom);
        sx[set] = st(0);
        s2[set] = material_stress(ply, st).s2;
        EXPECT_NEAR(laminate_stress(ply, ply.z_top, centre.thermal())(0), st(0), 1e-6 * std::abs(st(0)));
    }
    EXPECT_GT(sx[1], 1e6); // the 90 degree plies are pulled along x
    EXPECT_NEAR(sx[0], -sx[1], 1e-6 * sx[1]);
    EXPECT_NEAR(resultant, 0, 1e-6 * scale);
    EXPECT_NEAR(s2[0], s2[1], 1e-6 * s2[1]);
}

// The first-ply-failure factor applied to the load brings the governing
// index to 1 and no index anywhere above it, on problems of every kind.
TEST(FirstPlyFailure, FactorBringsTheGoverningIndexToOne) {
    const MaterialTable m = test::two_materials();
    const PlyStack cross = test::stack(m, {{1, 0}, {1, 90}, {1, 0}, {1, 90}, {1, 90}, {1, 0}, {1, 90}, {1, 0}});
    const PlyStack hybrid = test::stack(m, {{1, 0}, {2, 45}, {2, -45}, {1, 90}, {1, 90}, {2, -45}, {2, 45}, {1, 0}});
    struct Case {
        const char* name;
        const PlyStack* s;
        PlateProblem p;
    };
    std::vector<Case> cases;
    auto add = [&](const char* name, const PlyStack& s, PlateProblem p, auto set) {
        set(p);
        cases.push_back({name, &s, p});
    };
    add("case 1, cooled and held", hybrid, test::plate(0.5f, 0.25f, 1, 3000.0f),
        [](PlateProblem& p) { p.TFREE = 60, p.TASSEM = 20, p.TSERV = 0; });
    add("case 2, compressed", cross, test::plate(0.3f, 0.3f, 2, 100.0f),
        [](PlateProblem& p) { p.LOADS[1] = -1000, p.LOADS[2] = 500; });
    add("case 3", hybrid, test::plate(0.4f, 0.2f, 3, 2000.0f),
        [](PlateProblem& p) { p.TFREE = 120, p.TASSEM = 25, p.TSERV = -20, p.LOADS[1] = 500; });
    add("case 4", hybrid, test::plate(0.6f, 0.4f, 4, 200.0f), [](PlateProblem& p) { p.MNMAX = 10; });
    add("case 7", cross, test::plate(0.6f, 0.4f, 7, 20.0f), [](PlateProblem& p) { p.LOADS[1] = 100; });
    add("case 5, option 1", cross, test::plate(0.5f, 0.25f, 5, 0.0f), [](PlateProblem& p) { p.LOPT = 1; });
    add("case 5, option 3, k < 0", cross, test::plate(0.5f, 0.5f, 5, 0.0f),
        [](PlateProblem& p) { p.LOPT = 3, p.LOADS[2] = -0.5f; });
    add("case 6", hybrid, test::plate(0.5f, 0.25f, 6, 0.0f), [](PlateProblem& p) { p.TFREE = 120, p.TASSEM = 20; });

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::Solved r = test::solve(m, *c.s, c.p);
        for (std::size_t k = 0; k < r.a.criteria.size(); ++k) {
            SCOPED_TRACE(r.a.criteria[k].name);
            const Governing& g = r.a.governing[k];
            ASSERT_TRUE(g.R > 0 && std::isfinite(g.R)) << g.R;
            ASSERT_FALSE(g.rows.empty());
            double largest = -1e300;
            for (const Row& row : r.a.rows) {
                const PointState& ps = r.a.state.at[static_cast<std::size_t>(row.point)];
                const double v =
                    governing(stress_at(r.l, ps, row, g.R),
                              test::strengths()[static_cast<std::size_t>(
                                                    r.l.plies[static_cast<std::size_t>(row.ply) - 1]
                                                        .material) -
                                                1],
                              r.a.criteria[k])
                        .value;
                largest = std::max(largest, v);
            }
            EXPECT_NEAR(largest, 1.0, 1e-9);
        }
    }
}

TEST(FirstPlyFailure, MirroredPliesTieAndAreListedTogether) {
    const MaterialTable m = test::two_materials();
    const PlyStack cross = test::stack(m, {{1, 0}, {1, 90}, {1, 90}, {1, 0}});
    PlateProblem p = test::plate(0.3f, 0.3f, 5, 0.0f);
    p.LOPT = 1; // a uniform membrane state: the outer 0 degree plies fail together
    const test::Solved r = test::solve(m, cross, p);
    const Governing& g = r.a.governing[0];
    ASSERT_EQ(g.rows.size(), 4u); // both faces of the two mirrored plies
    EXPECT_EQ(r.a.rows[static_cast<std::size_t>(g.rows[0])].ply + r.a.rows[static_cast<std::size_t>(g.rows[3])].ply, 5);
    EXPECT_NE(format_text(r.a, r.l).find("ply 1 both faces, 4 both faces"), std::string::npos)
        << format_text(r.a, r.l);
}

// A long strip under a uniform load bends as a cylinder across its short
// span s: at the centre κ = q·s²/(8·D) with D the stiffness across (the
// uniformly loaded strip, Timoshenko and Woinowsky-Krieger, Theory of Plates
// and Shells, ch. 1).  At 24:1 the ends are 37 decay lengths away.  The sum
// runs across the strip only as far as the wavenumbers along it reach.
TEST(UniformLoad, ALongStripBendsAsACylinderAndSumsFewTermsAcross) {
    const MaterialTable m = test::two_materials();
    const PlyStack s = test::stack(m, {{1, 0}, {1, 90}, {1, 90}, {1, 0}});
    const float q = 1000.0f;
    for (const bool along_x : {true, false}) {
        SCOPED_TRACE(along_x);
        const float a = along_x ? 9.6f : 0.4f, b = along_x ? 0.4f : 9.6f;
        const test::Solved r = test::solve(m, s, test::plate(a, b, 4, q));
        const PlateState& st = r.a.state;
        const Eigen::Vector3d k = st.at[0].mechanical().k; // the centre
        const int across = along_x ? 4 : 3, i = along_x ? 1 : 0;
        const double span = std::min(double(a), double(b));
        const double strip = q * span * span / (8 * r.l.ABD(across, across));
        EXPECT_NEAR(k[i], strip, 2e-5 * strip);
        EXPECT_NEAR(k[1 - i], 0, 1e-3 * strip); // flat along: the moment D12·κ holds it
        const int longer = std::max(st.series_m, st.series_n), shorter = std::min(st.series_m, st.series_n);
        EXPECT_EQ(along_x ? st.series_m : st.series_n, longer);
        EXPECT_LE(shorter, longer / 20 + 2);
    }
}

TEST(PointLoad, StressesNearTheLoadConvergeAndNameTheDistance) {
    const MaterialTable m = test::two_materials();
    const PlyStack s = test::stack(m, {{2, 0}, {2, 90}, {2, 0}, {2, 0}, {2, 90}, {2, 0}});
    const PlateProblem p = test::plate(0.6f, 0.4f, 8, 10.0f);
    StateOptions small, large;
    small.series_size = 2047;
    large.series_size = 4095;
    const test::Solved a = test::solve(m, s, p, small), b = test::solve(m, s, p, large);
    ASSERT_EQ(a.a.rows.size(), b.a.rows.size());
    double peak = 0, diff = 0;
    for (std::size_t i = 0; i < a.a.rows.size(); ++i) {
        const PlyStress x = a.a.rows[i].total, y = b.a.rows[i].total;
        peak = std::max({peak, std::abs(x.s1), std::abs(x.s2), std::abs(x.t12)});
        diff = std::max({diff, std::abs(x.s1 - y.s1), std::abs(x.s2 - y.s2), std::abs(x.t12 - y.t12)});
    }
    EXPECT_LT(diff, 1e-4 * peak);

    const test::Solved dflt = test::solve(m, s, p);
    EXPECT_DOUBLE_EQ(dflt.a.state.distance, 0.4f / 20.0);
    EXPECT_EQ(dflt.a.state.points[0].name, "load +0.02 in x");
    EXPECT_DOUBLE_EQ(dflt.a.state.points[1].y, 0.2f + 0.4f / 20.0);
    EXPECT_NE(format_text(dflt.a, dflt.l).find("at 0.02 from it"), std::string::npos);
    StateOptions far;
    far.distance = 0.1;
    EXPECT_DOUBLE_EQ(test::solve(m, s, p, far).a.state.points[0].x, 0.3f + 0.1);
}

} // namespace
} // namespace veldran::strength

namespace veldran::strength {
namespace {

/// A fourth criterion, as one more entry would add it: Azzi-Tsai-Hill on the
/// tensile strengths, one quadratic piece, naming no mode.
std::vector<Piece> tsai_hill_pieces(const Strengths& X) {
    const double x2 = 1 / (X.Xt * X.Xt);
    return {{0, 0, 0, x2, 1 / (X.Yt * X.Yt), 1 / (X.S * X.S), -0.5 * x2, Mode::none}};
}

const Criterion TSAI_HILL{"Tsai-Hill",
                          "tsai_hill",
                          "Tsai-Hill",
                          false,
                          {{"tsai_hill", "Tsai-Hill index", "T-Hill", 8}},
                          tsai_hill_pieces,
                          [](const PlyStress& s, const Strengths& X) -> std::vector<Index> {
                              return {{tsai_hill_pieces(X)[0].at(s), Mode::none}};
                          }};

// Every output iterates the criteria of its analysis: a fourth appears in
// the text, the CSV, the JSON and the page section, after the other three.
TEST(FirstPlyFailure, AFourthCriterionReachesEveryOutput) {
    const MaterialTable m = test::two_materials();
    const PlyStack cross = test::stack(m, {{1, 0}, {1, 90}, {1, 90}, {1, 0}});
    std::vector<Criterion> judged = criteria();
    judged.push_back(TSAI_HILL);
    PlateProblem p = test::plate(0.3f, 0.3f, 1, 1000.0f);
    p.TFREE = 120, p.TASSEM = 20, p.TSERV = 0; // thermal columns too
    const test::Solved r = test::solve(m, cross, p, {}, judged);
    ASSERT_EQ(r.a.governing.size(), 4u);
    const Governing& g = r.a.governing[3];
    ASSERT_TRUE(g.R > 0 && std::isfinite(g.R)) << g.R;
    const Row& first = r.a.rows[static_cast<std::size_t>(g.rows.at(0))];
    EXPECT_NEAR(
        governing(stress_at(r.l, r.a.state.at[static_cast<std::size_t>(first.point)], first, g.R),
                  test::strengths()[0], TSAI_HILL)
            .value,
        1.0, 1e-9);

    const std::string text = format_text(r.a, r.l);
    EXPECT_NE(text.find("\n  Tsai-Hill  R = "), std::string::npos) << text;
    const std::size_t head = text.find("Hashin f  Hashin m   T-Hill\n");
    ASSERT_NE(head, std::string::npos) << text;
    const std::size_t rule = text.find('\n', head) + 1;
    EXPECT_EQ(text.substr(rule, text.find('\n', rule) - rule), std::string(127 + 9, '-'));

    const std::string csv = format_csv(r.a, r.l);
    const std::string header = csv.substr(0, csv.find('\n'));
    EXPECT_NE(
        header.find(",hashin_matrix_mode,tsai_hill,R_max_stress,R_tsai_wu,R_hashin,R_tsai_hill"),
        std::string::npos)
        << header;
    const std::string row =
        csv.substr(header.size() + 1, csv.find('\n', header.size() + 1) - header.size() - 1);
    EXPECT_EQ(std::count(row.begin(), row.end(), ','),
              std::count(header.begin(), header.end(), ','));

    const study::Json j = analysis_json(r.a, r.l);
    EXPECT_EQ(j["first_ply_failure"]["tsai_hill"]["R"].get<double>(), g.R);
    EXPECT_EQ(j["rows"][0]["R"].size(), 4u);
    EXPECT_TRUE(j["rows"][0]["indices"].contains("tsai_hill"));
    EXPECT_FALSE(j["rows"][0]["indices"].contains("tsai_hill_mode"));

    const std::string html = analysis_section(StudyStrength{r.l, r.a}).html;
    EXPECT_NE(html.find("<td>Tsai-Hill</td>"), std::string::npos);       // the factors
    EXPECT_NE(html.find(">Tsai-Hill</tspan>"), std::string::npos);       // the figure's legend
    EXPECT_NE(html.find("<th>Tsai-Hill index</th>"), std::string::npos); // the plies
}

} // namespace
} // namespace veldran::strength
