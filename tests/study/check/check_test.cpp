#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "problems.h"

using namespace veldran;
using veldran::ritz::Status;

namespace {

/// One unit in the sixth significant digit, as E12.6 prints it.
double last_digit(double v) {
    return std::pow(10.0, std::floor(std::log10(std::fabs(v))) - 5);
}

struct CheckCase {
    const char* name;
    std::int32_t LCASE, LOPT;
    float Nxx, Nyy, load, TFREE, TASSEM, TSERV;
    double tolerance; ///< against the closed form in double, or the converged series
};

} // namespace

TEST(RitzCheck, CrossPlyMeetsTheClosedForms) {
    // D16 = D26 = 0: the full-[D] plate is the specially orthotropic one, so
    // the Ritz answer is the closed form; for the series cases the converged
    // double sum, which polynomials approach slowly under a patch or a point.
    const CheckCase cases[] = {
        {"S1 thermal", 1, 0, 0, 0, 1000, 177, 20, -30, 1e-5},
        {"S4 in-plane", 2, 0, -1000, 500, 100, 0, 0, 0, 1e-5},
        {"S2/S1", 3, 0, 500, 0, 2000, 120, 25, -20, 1e-5},
        {"uniform", 4, 1, -200, 100, 200, 0, 0, 0, 1e-4},
        {"patch", 7, 2, 100, 0, 20, 0, 0, 0, 2e-3},
        {"point", 8, 3, 0, 0, 10, 0, 0, 0, 1e-2},
        {"Nyy held", 5, 1, 0, 300, 0, 0, 0, 0, 1e-5},
        {"Nxx held", 5, 2, -200, 0, 0, 0, 0, 0, 1e-5},
        {"k < 0", 5, 3, 0, -0.5f, 0, 0, 0, 0, 1e-5},
        {"k > 0", 5, 3, 0, 0.5f, 0, 0, 0, 0, 1e-5},
        {"thermal", 6, 0, 0, 0, 0, 177, 20, 0, 1e-5},
    };
    for (const CheckCase& k : cases) {
        test::Problem p = test::problem(test::graphite(), {0, 90, 0, 90}, 0.5f, 0.3f);
        p.P.LCASE = k.LCASE;
        p.P.LOPT = k.LOPT;
        p.P.MNMAX = 10;
        p.P.LOADS[1] = k.Nxx;
        p.P.LOADS[2] = k.Nyy;
        p.P.LOADS[6] = k.load;
        p.P.TFREE = k.TFREE;
        p.P.TASSEM = k.TASSEM;
        p.P.TSERV = k.TSERV;
        const ritz::Check c = test::check(p);
        ASSERT_EQ(c.status, Status::ok) << k.name;
        EXPECT_FALSE(c.ceiling_reached) << k.name;
        ASSERT_EQ(c.results.size(), k.LCASE == 5 && k.LOPT == 3 && k.Nyy < 0 ? 2u : 1u) << k.name;
        for (const ritz::Comparison& r : c.results) {
            ASSERT_TRUE(r.found) << k.name;
            EXPECT_NEAR(r.ritz / r.closed, 1.0, k.tolerance) << k.name;
            if (k.LCASE == 4 || k.LCASE == 7 || k.LCASE == 8) continue;
            EXPECT_LE(std::fabs(r.ritz - r.printed), last_digit(r.printed)) << k.name;
            if (k.LCASE >= 5) {
                EXPECT_EQ(r.ritz_m, r.m) << k.name;
                EXPECT_EQ(r.ritz_n, r.n) << k.name;
            }
        }
    }
}

TEST(RitzCheck, PublishedAnglePlyBiaxialBuckling) {
    // 100 mm square, [(45/−45)2/0₂/90₂]s, Nyy = 0.5·Nxx: a Ritz solution with
    // the full [D] gives 225.9 N/mm, the specially orthotropic one about 227.5.
    MaterialTable m{};
    m.NMAT = 1;
    m.E11[1] = 137.9e9f;
    m.E22[1] = 11.7e9f;
    m.NU12[1] = 0.31f;
    m.G12[1] = 4.82e9f;
    m.ESPESOR[1] = 0.1524e-3f;
    test::Problem p = test::problem(m, {45, -45, 45, -45, 0, 0, 90, 90}, 0.1f, 0.1f);
    p.P.LCASE = 5;
    p.P.LOPT = 3;
    p.P.LOADS[2] = 0.5f;
    const ritz::Check c = test::check(p);
    ASSERT_EQ(c.results.size(), 1u);
    const ritz::Comparison& r = c.results[0];
    EXPECT_NEAR(r.ritz / -225.9e3, 1.0, 2e-3);
    EXPECT_NEAR(r.closed / -227.5e3, 1.0, 1e-3);
    EXPECT_EQ(r.verdict.find("the closed form overestimates the critical load by 0.7"), 0u)
        << r.verdict;
}

TEST(RitzCheck, AnglePlyVerdictAndTheCeiling) {
    // [45/−45]s under Nxx: the closed form is more than 20 % unsafe.  With a
    // ceiling below convergence the text says that the ceiling came first.
    test::Problem p = test::problem(test::graphite(), {45, -45}, 0.3f, 0.3f);
    p.P.LCASE = 5;
    p.P.LOPT = 1;
    const ritz::Check c = test::check(p, {4, 2, 8, 1e-3, 1e-3});
    ASSERT_EQ(c.status, Status::ok);
    EXPECT_TRUE(c.ceiling_reached);
    const std::string t = ritz::check_text(c, "test");
    EXPECT_NE(t.find("verdict: the closed form overestimates the critical load by 31 %: unsafe\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("basis sizes tried (functions per direction): 4, 6, 8\n"), std::string::npos);
    EXPECT_NE(t.find("the size ceiling was reached before two successive changes fell below "
                     "0.1 %"),
              std::string::npos);
    EXPECT_NE(t.find("closed form, as printed:   -.439008E+03 in mode [ 1, 1]\n"),
              std::string::npos)
        << t;
}

TEST(RitzCheck, RefusalsInOneLine) {
    // No stiffness; an angle-ply plate compressed beyond its full-[D] buckling
    // load (about 335 N/m) though short of the closed form's 439 N/m, for
    // which the closed form still prints a deflection; a plate without
    // thermal expansion heated; a plate of no length.
    test::Problem none = test::problem(test::graphite(), {45, -45}, 0.3f, 0.3f);
    none.MT.E11[1] = none.MT.E22[1] = none.MT.G12[1] = 0;
    STIFFNESS(none.MT, none.PS, none.LS);
    none.P.LCASE = 5;
    none.P.LOPT = 1;

    test::Problem buckled = test::problem(test::graphite(), {45, -45}, 0.3f, 0.3f);
    buckled.P.LCASE = 2;
    buckled.P.LOADS[1] = -400;
    buckled.P.LOADS[6] = 100;

    MaterialTable cold = test::graphite();
    cold.ALP11[1] = cold.ALP22[1] = 0;
    test::Problem still = test::problem(cold, {0, 90}, 0.3f, 0.3f);
    still.P.LCASE = 6;
    still.P.TASSEM = 20;

    test::Problem flat = test::problem(test::graphite(), {0, 90}, 0.0f, 0.3f);
    flat.P.LCASE = 1;

    const struct {
        const test::Problem* p;
        Status status;
        const char* line;
    } cases[] = {
        {&none, Status::singular, "refused: the bending stiffness [D] is singular"},
        {&buckled, Status::buckled, "refused: the in-plane compression exceeds the buckling load"},
        {&still, Status::no_buckling, "refused: no temperature change buckles the plate"},
        {&flat, Status::singular, "refused: the plate length and width must be positive"},
    };
    for (const auto& k : cases) {
        const ritz::Check c = test::check(*k.p, {4, 2, 8, 1e-3, 1e-3});
        EXPECT_EQ(c.status, k.status) << k.line;
        EXPECT_TRUE(c.results.empty()) << k.line;
        EXPECT_EQ(c.refusal.find(k.line), 0u) << c.refusal;
        EXPECT_EQ(c.refusal.find('\n'), std::string::npos);
        const std::string t = ritz::check_text(c, "test");
        EXPECT_NE(t.find("  " + c.refusal + "\n"), std::string::npos) << t;
        EXPECT_EQ(t.find("verdict"), std::string::npos) << t;
    }
}
