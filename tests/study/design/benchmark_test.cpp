// The benchmark: Le Riche and Haftka, "Optimization of laminate stacking
// sequence for buckling load maximization by genetic algorithm", AIAA Journal
// 31(5), 951–956, 1993.  A graphite/epoxy plate 20 in × 5 in, simply
// supported, 48 plies in stacks of 0₂, ±45 and 90₂, symmetric and balanced,
// under Nx = −1 lb/in and Ny = −Nx·ratio; strain limits ε1 = 0.008,
// ε2 = 0.029, γ12 = 0.015 with a safety factor of 1.5 (problems.h, in SI).
//
// Contiguity: at most four contiguous plies of one orientation, the
// benchmark's rule as the issue and the later genetic-algorithm studies state
// it (the paper's own wording was not to hand).  The run that meets the
// mid-plane counts with its mirror image: the published optimum for
// Ny/Nx = 1/8 ends in 0₂, four 0° plies across the mid-plane, and neither
// published optimum below ends in a run of four.
//
// Published rows, as the sources at hand reproduce them:
//  - Table 1, first row: [90₂/±45₂/90₂/±45/90₂/±45₆]s, buckling factor
//    λcb = 9998.19, strain factor λcs = 10394.81: the reference values in the
//    TU Delft dataset "Beyond Double-Double Theory" (Zenodo 15864524),
//    script D_Case1_pymoo_load.py, "Table 01 Haftka's 1993 paper, first row".
//    That script sets Ny = 0, but its λcb is that of Ny/Nx = 1/2 to six
//    digits (Ny = 0 gives λcb = 14887); we take Ny/Nx = 1/2 as the paper's load.
//  - Table 3, first row: [90₂/±45₄/0₄/±45/0₄/±45/0₂]s under Nx = 1 lb/in,
//    Ny = 0.125 lb/in, λcb ≈ 14168: S. G. P. Castro's tutorial
//    "opt-lightweight-LP-gradient-Le-Riche" (composites 0.8.6) compares its
//    closed form, 14167.5 with the moduli rounded in SI, with that column.
//  - Ny/Nx = 1/4 (presumably Table 2): no published row was found; the row
//    pins the exhaustive search's answer alone.  Looked for again in the
//    reproductions at hand: Soremekun's thesis (Virginia Tech, 1997) and
//    Kogiso et al. (Struct. Optim. 7, 1994) are stored as their abstracts
//    only; the TU Delft script quotes Table 1's first row alone; Castro's
//    tutorials Table 3's; aero-opt-research's optima are its own
//    enumeration's (the row's design and, at Nx = 12,500 lb/in, its λ).

#include <gtest/gtest.h>

#include <algorithm>

#include "study/design/notation.h"
#include "study/design/problems.h"
#include "study/design/search.h"

using namespace veldran::design;

namespace {

struct Optimum {
    double ratio;          ///< Ny/Nx
    Design published;      ///< empty: no published row found
    double cb, cs;         ///< published λcb and λcs; 0: not given
    double tolerance_cs;   ///< relative
    double best;           ///< the exhaustive search's best λ
    long long ties;        ///< designs within 1e-9 of it
    const char* best_text; ///< the first of them
    Governs governs;
};

// Block numbers: 0 is 0₂, 1 is ±45, 2 is 90₂.
const Optimum benchmark_rows[] = {
    // The published design ties with the best: 169 designs reach the strain
    // limit of their composition (ε1 in the 0° plies, 13518.66) before they
    // buckle; the genetic algorithm found one of them.
    {0.125,
     {2, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 0},
     14168,
     0,
     0,
     13518.660615,
     169,
     "[\u00b145/0\u2082/\u00b145\u2084/0\u2082/\u00b145/0\u2084/90\u2082/0\u2082]s",
     Governs::strength},
    {0.25,
     {},
     0,
     0,
     0,
     12678.777289,
     2,
     "[\u00b145\u2082/90\u2082/\u00b145\u2083/0\u2082/\u00b145/0\u2084/\u00b145/0\u2082]s",
     Governs::strength},
    // The published design is the best of all, and the only one within 1e-9.
    // Our λcs is 0.03 % above the quoted 10394.81: the strain of the ±45
    // plies, γ12 = εy − εx, from the same [A] that gives λcb to six digits.
    {0.5,
     {2, 1, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1},
     9998.19,
     10394.81,
     5e-4,
     9998.198782,
     1,
     "[90\u2082/\u00b145\u2082/90\u2082/\u00b145/90\u2082/\u00b145\u2086]s",
     Governs::buckling},
};

} // namespace

TEST(LeRicheHaftka1993, PublishedDesignsAndLoadFactors) {
    const Space s = test::stacks(48);
    for (const Optimum& r : benchmark_rows) {
        if (r.published.empty()) continue;
        ASSERT_TRUE(admissible(s, r.published)) << r.ratio;
        const Evaluation e = evaluate(s, r.published, test::benchmark(r.ratio), ClosedForm{});
        EXPECT_NEAR(e.buckling.lambda / r.cb, 1.0, 1e-4) << r.ratio;
        if (r.cs > 0) { EXPECT_NEAR(e.strength.lambda / r.cs, 1.0, r.tolerance_cs) << r.ratio; }
    }
}

TEST(LeRicheHaftka1993, ExhaustiveSearchOf48Plies) {
    const Space s = test::stacks(48);
    for (const Optimum& r : benchmark_rows) {
        const Problem p = test::benchmark(r.ratio);
        const Result result = maximise(s, p, ClosedForm{});
        ASSERT_EQ(result.error, "");
        EXPECT_EQ(result.method, Method::exhaustive);
        EXPECT_EQ(result.designs, 243569); // of 3¹² = 531,441 sequences
        EXPECT_EQ(result.evaluated, 243569);
        const Ranked& best = result.best.front();
        EXPECT_NEAR(best.evaluation.lambda / r.best, 1.0, 1e-9) << r.ratio;
        EXPECT_EQ(best.evaluation.governs, r.governs) << r.ratio;
        EXPECT_EQ(result.ties, r.ties) << r.ratio;
        EXPECT_EQ(notation(half_angles(s, best.design)), r.best_text) << r.ratio;
        if (!r.published.empty()) {
            const double published = evaluate(s, r.published, p, ClosedForm{}).lambda;
            EXPECT_GE(published, best.evaluation.lambda * (1 - 1e-9)) << r.ratio;
        }
    }
}

// The same plate, material and limits in Le Riche and Haftka, "Improved
// genetic algorithm for minimum thickness composite laminate design",
// Composites Engineering 5(2), 143–161, 1995, under three load cases whose
// Ny/Nx are 1/8, 1/4 and 1/2.  The paper was not to hand; its values are
// those the repository human007-debug/aero-opt-research quotes from it and
// tests its own enumeration against (problems/C1M_min_thickness/tests/
// test_c1m.py, problems/C1_buckling_stacking/tests/test_benchmark.py):
//  - load case 1, the designs A, B and C the paper's Figs. 6 and 7 compare,
//    of 44, 48 and 52 plies: λ = 0.879, 1.040 and 1.201 (p. 149–150, three
//    decimals).  A and B are the best of their ply counts here too; our
//    enumeration finds a better 52-ply design than C (λ = 1.2619), so that
//    row checks that ours is not lower;
//  - Table 2, the designs within 0.1 % of the best 48-ply design (the
//    paper's "practical optima"): 3 for load case 2, "more than 13" for
//    load case 1.
// The load magnitudes are not quoted.  That repository's exhaustive optima
// (reference_optima.yaml) are the three designs of our rows above, with λ
// equal to ours at Nx = 13,000, 12,500 and 9,800 lb/in to ten digits: we
// take those loads.  Load case 3's 13 practical optima (Table 2) is not
// reproduced: we count 17 within 0.1 %, as that repository does, and leave
// it unchecked.

namespace {

/// Designs within 0.1 % of the best: listed by a search for the best 300.
long long practical_optima(const Space& s, const Problem& p) {
    Options o;
    o.top = 300;
    const Result r = maximise(s, p, ClosedForm{}, o);
    const double cut = r.best.front().evaluation.lambda * (1 - 1e-3);
    const auto n = std::count_if(r.best.begin(), r.best.end(),
                                 [&](const Ranked& d) { return d.evaluation.lambda >= cut; });
    EXPECT_LT(n, o.top); // the list held them all
    return n;
}

Problem load_case(double ratio, double Nx_lb_per_inch) {
    Problem p = test::benchmark(ratio);
    p.N.Nx *= Nx_lb_per_inch;
    p.N.Ny *= Nx_lb_per_inch;
    return p;
}

} // namespace

TEST(LeRicheHaftka1995, LoadCaseOneByPlyCount) {
    const Problem p = load_case(0.125, 13000);
    const struct {
        int plies;
        double lambda;
        bool best; // the paper's design is the best of its ply count
    } rows[] = {{44, 0.879, true}, {48, 1.040, true}, {52, 1.201, false}};
    for (const auto& row : rows) {
        Options o;
        o.method = Method::branch_and_bound;
        const Result r = maximise(test::stacks(row.plies), p, ClosedForm{}, o);
        ASSERT_EQ(r.error, "") << row.plies;
        const double found = r.best.front().evaluation.lambda;
        if (row.best)
            EXPECT_NEAR(found, row.lambda, 5e-4) << row.plies;
        else
            EXPECT_GT(found, row.lambda + 5e-4) << row.plies;
    }
}

TEST(LeRicheHaftka1995, PracticalOptimaOf48Plies) {
    EXPECT_EQ(practical_optima(test::stacks(48), load_case(0.25, 12500)), 3);
    // More than 13, as the paper says; 175 is that repository's own count.
    EXPECT_EQ(practical_optima(test::stacks(48), load_case(0.125, 13000)), 175);
}

TEST(LeRicheHaftka1995, TheLoadsTakenAgreeWithTheReproductionsOptima) {
    // λ of that repository's exhaustive optimum of each load case, at the
    // loads we take: the rows' designs are ours, the factors agree.
    const struct {
        double ratio, Nx, lambda;
    } rows[] = {{0.125, 13000, 1.0398969704193077},
                {0.25, 12500, 1.0143021831266525},
                {0.5, 9800, 1.020224365478013}};
    for (const auto& row : rows) {
        const Result r = maximise(test::stacks(48), load_case(row.ratio, row.Nx), ClosedForm{});
        ASSERT_EQ(r.error, "");
        EXPECT_NEAR(r.best.front().evaluation.lambda / row.lambda, 1.0, 1e-9) << row.ratio;
    }
}
