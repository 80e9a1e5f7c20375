// The search: the exhaustive walk against every design judged from its plies
// alone, branch and bound against the walk, the fewest plies, refusals, and a
// full-[D] model pruned by the closed form.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "study/design/notation.h"
#include "study/design/problems.h"
#include "study/design/search.h"
#include "study/mechanics/solve.h"

using namespace veldran;
using namespace veldran::design;

namespace {

/// The closed form by the full 50 × 50 scan, the yardstick of the search's
/// fast minimum and running sums.
class Scanned final : public BucklingModel {
  public:
    mechanics::Mode buckle(const Problem& p, const mechanics::Stiffness& s) const override {
        return mechanics::scan(mechanics::Orthotropic(p.a, p.b, s.D), {}, p.N).positive;
    }
    std::string refusal(const Problem&) const override { return {}; }
    bool bounded_by_closed_form() const override { return true; }
    double tolerance() const override { return 1e-9; }
};

/// Rayleigh–Ritz with the whole [D], D16 and D26 included, the plate simply
/// supported on its four edges (w = 0, no edge moment imposed).
class FullRitz final : public BucklingModel {
  public:
    explicit FullRitz(int functions) : N_(functions) {}
    mechanics::Mode buckle(const Problem& p, const mechanics::Stiffness& s) const override {
        mechanics::Plate plate;
        plate.a = p.a;
        plate.b = p.b;
        plate.stiffness.D = s.D;
        const mechanics::Buckling b =
            mechanics::buckle(mechanics::Model(plate, N_, p.N.Nxy != 0), {}, p.N);
        return {b.positive.found, b.positive.lambda, 0, 0};
    }
    std::string refusal(const Problem&) const override { return {}; }
    bool bounded_by_closed_form() const override { return true; }
    double tolerance() const override { return 2e-3; }

  private:
    int N_;
};

/// Every design judged alone: the best λ, how many tie with it, the best k.
struct Brute {
    std::vector<double> lambdas; ///< all, largest first
    long long ties = 0;
};

Brute brute(const Space& s, const Problem& p, const BucklingModel& m) {
    Brute b;
    enumerate(s, [&](const Design& d) { b.lambdas.push_back(evaluate(s, d, p, m).lambda); });
    std::sort(b.lambdas.begin(), b.lambdas.end(), std::greater<>());
    const double cut = b.lambdas.front() * (1 - m.tolerance());
    b.ties = std::count_if(b.lambdas.begin(), b.lambdas.end(), [&](double v) { return v >= cut; });
    return b;
}

Block block_of(const char* text) {
    return parse_block(text).block;
}

/// Problems of 16 to 32 plies where buckling governs, or the strain limits,
/// or a failure criterion, over blocks or single plies.
struct SearchCase {
    const char* name;
    Space s;
    Problem p;
};

std::vector<SearchCase> cases() {
    std::vector<SearchCase> out;
    out.push_back({"buckling, Ny/Nx 1/2", design::test::stacks(24), design::test::benchmark(0.5)});
    Problem square = design::test::benchmark(0.125); // small enough for the strains to govern
    square.a = square.b = 2 * design::test::inch;
    out.push_back({"strain, Ny/Nx 1/8", design::test::stacks(24), square});
    out.push_back({"Ny/Nx 1/4, 32 plies", design::test::stacks(32), design::test::benchmark(0.25)});
    Problem tsai = design::test::benchmark(0.25);
    tsai.limits.strain.reset();
    tsai.limits.criterion =
        CriterionLimit{{1500e6, 1500e6, 40e6, 246e6, 68e6, 68e6}, &strength::criterion("tsai_wu")};
    tsai.N.Nx *= 2000;
    tsai.N.Ny *= 2000;
    Problem hashin = tsai;
    tsai.a = tsai.b = 2 * design::test::inch;
    out.push_back({"Tsai-Wu", design::test::stacks(28), tsai});
    hashin.limits.criterion->criterion = &strength::criterion("hashin");
    hashin.a = hashin.b = 0.3;
    hashin.N = {-200e3, 60e3, 0}; // y pulled
    out.push_back({"Hashin, single plies",
                   {16, {block_of("0"), block_of("45"), block_of("-45"), block_of("90")}, true, 3},
                   hashin});
    out.push_back({"±30 blocks",
                   {32, {block_of("+-30"), block_of("0_2"), block_of("90")}, true, 4},
                   design::test::benchmark(1)});
    return out;
}

} // namespace

TEST(DesignSearch, ExhaustiveAgreesWithEveryDesignJudgedAlone) {
    // The running sums and the fast minimum over modes against each design's
    // [A] and [D] built ply by ply and the full 50 × 50 scan.
    bool by_buckling = false, by_strength = false;
    for (const SearchCase& c : cases()) {
        Options o;
        o.method = Method::exhaustive;
        o.top = 6;
        const Result r = maximise(c.s, c.p, ClosedForm{}, o);
        ASSERT_EQ(r.error, "") << c.name;
        const Brute b = brute(c.s, c.p, Scanned{});
        EXPECT_EQ(r.evaluated, static_cast<long long>(b.lambdas.size())) << c.name;
        EXPECT_EQ(r.designs, static_cast<double>(b.lambdas.size())) << c.name;
        EXPECT_EQ(r.ties, b.ties) << c.name;
        ASSERT_EQ(r.best.size(), 6u) << c.name;
        for (std::size_t k = 0; k < r.best.size(); ++k) {
            EXPECT_NEAR(r.best[k].evaluation.lambda / b.lambdas[k], 1.0, 1e-12) << c.name << k;
            const Evaluation alone = evaluate(c.s, r.best[k].design, c.p, Scanned{});
            EXPECT_NEAR(r.best[k].evaluation.lambda / alone.lambda, 1.0, 1e-12) << c.name << k;
        }
        by_buckling = by_buckling || r.best[0].evaluation.governs == Governs::buckling;
        by_strength = by_strength || r.best[0].evaluation.governs == Governs::strength;
    }
    EXPECT_TRUE(by_buckling && by_strength);
}

TEST(DesignSearch, BranchAndBoundListsWhatTheWalkLists) {
    // Forced on spaces small enough to enumerate, the bounded search returns
    // the same best designs, bit for bit, and the same count of ties, for
    // every objective, judging fewer designs.
    for (const SearchCase& c : cases())
        for (int top : {1, 5}) {
            Options o;
            o.top = top;
            o.method = Method::exhaustive;
            const Result walk = maximise(c.s, c.p, ClosedForm{}, o);
            o.method = Method::branch_and_bound;
            const Result bound = maximise(c.s, c.p, ClosedForm{}, o);
            ASSERT_EQ(bound.error, "") << c.name;
            EXPECT_EQ(bound.method, Method::branch_and_bound);
            EXPECT_EQ(bound.ties, walk.ties) << c.name;
            ASSERT_EQ(bound.best.size(), walk.best.size()) << c.name;
            for (std::size_t k = 0; k < walk.best.size(); ++k) {
                EXPECT_EQ(bound.best[k].design, walk.best[k].design) << c.name << k;
                EXPECT_EQ(bound.best[k].evaluation.lambda, walk.best[k].evaluation.lambda);
            }
            EXPECT_LT(bound.evaluated, walk.evaluated) << c.name;
        }
}

TEST(DesignSearch, FewestPlies) {
    // The benchmark's loads raised until about 28 plies are needed: the first
    // ply count whose best design reaches λ = 1, against the best of every
    // count searched one by one.
    Problem p = design::test::benchmark(0.5);
    p.N.Nx *= 2500;
    p.N.Ny *= 2500;
    int expected = 0;
    for (int n = 16; n <= 64 && expected == 0; n += 4) {
        const Result r = maximise(design::test::stacks(n), p, ClosedForm{});
        ASSERT_EQ(r.error, "");
        if (r.best.front().evaluation.lambda >= 1) expected = n;
    }
    ASSERT_GT(expected, 16);
    for (Method m : {Method::exhaustive, Method::branch_and_bound}) {
        Options o;
        o.method = m;
        o.top = 50;
        const Fewest f = fewest_plies(design::test::stacks(16), 64, p, ClosedForm{}, o);
        ASSERT_EQ(f.error, "");
        EXPECT_EQ(f.plies, expected);
        // Counts of an odd half cannot be laid with two-ply blocks.
        EXPECT_EQ(f.tried.front(), 16);
        EXPECT_EQ(f.tried.back(), expected);
        EXPECT_EQ(f.tried.size(), static_cast<std::size_t>((expected - 16) / 4 + 1));
        // Exactly the designs of that count that reach λ = 1.
        const Brute b = brute(design::test::stacks(expected), p, ClosedForm{});
        const auto carrying =
            std::count_if(b.lambdas.begin(), b.lambdas.end(), [](double v) { return v >= 1; });
        EXPECT_EQ(static_cast<long>(f.result.best.size()), std::min<long>(carrying, 50));
        for (const Ranked& r : f.result.best) EXPECT_GE(r.evaluation.lambda, 1.0);
    }
    const Fewest none = fewest_plies(design::test::stacks(16), expected - 4, p, ClosedForm{});
    EXPECT_NE(none.error.find("allow more plies"), std::string::npos) << none.error;
}

TEST(DesignSearch, Refusals) {
    struct Case {
        const char* names;
        void (*change)(Space&, Problem&, Options&);
    };
    const Case cases[] = {
        {"Nxy", [](Space&, Problem& p, Options&) { p.N.Nxy = 10; }},
        {"ply count 23", [](Space& s, Problem&, Options&) { s.plies = 23; }},
        {"designs to list", [](Space&, Problem&, Options& o) { o.top = 0; }},
        {"no in-plane force", [](Space&, Problem& p, Options&) { p.N = {}; }},
        {"thickness", [](Space&, Problem& p, Options&) { p.t = 0; }},
        {"length and width", [](Space&, Problem& p, Options&) { p.b = -1; }},
        {"strain limits", [](Space&, Problem& p, Options&) { p.limits.strain->gamma12 = 0; }},
        {"safety", [](Space&, Problem& p, Options&) { p.limits.safety = 0; }},
        {"E11", [](Space&, Problem& p, Options&) { p.ply.NU12 = 5; }},
    };
    for (const Case& c : cases) {
        Space s = design::test::stacks(24);
        Problem p = design::test::benchmark(0.5);
        Options o;
        c.change(s, p, o);
        const Result r = maximise(s, p, ClosedForm{}, o);
        EXPECT_NE(r.error.find(c.names), std::string::npos) << r.error;
        EXPECT_TRUE(r.best.empty());
    }
}

// A model nothing bounds (clamped or free edges) solves every design in
// turn: a space beyond the limit is refused in one line, one within it is
// searched.
TEST(DesignSearch, AModelNothingBoundsSolvesInTurnOnlyASpaceWithinTheLimit) {
    class Unbounded final : public BucklingModel {
      public:
        mechanics::Mode buckle(const Problem& p, const mechanics::Stiffness& s) const override {
            return ClosedForm{}.buckle(p, s);
        }
        std::string refusal(const Problem&) const override { return {}; }
        bool bounded_by_closed_form() const override { return false; }
        double tolerance() const override { return 1e-9; }
    };
    const Space s = design::test::stacks(24);
    const Problem p = design::test::benchmark(0.5);
    const Result all = maximise(s, p, Unbounded{}, {});
    ASSERT_EQ(all.error, "");
    Options o;
    o.unbounded_limit = all.designs - 1;
    const Result refused = maximise(s, p, Unbounded{}, o);
    ASSERT_LT(all.designs, 1000); // three digits, as the line writes it
    const std::string count = std::to_string(static_cast<long long>(all.designs));
    EXPECT_NE(refused.error.find("each of the " + count + " designs would be solved in turn"),
              std::string::npos)
        << refused.error;
    EXPECT_TRUE(refused.best.empty());
}

TEST(DesignSearch, FullModelIsBoundedByTheClosedForm) {
    // Simply supported edges: the closed form's sine mode is a trial shape of
    // the full problem, the D16 and D26 terms integrate to nothing over it,
    // so the full factor never exceeds the closed form's (to the Ritz error).
    const Problem p = design::test::benchmark(0.5);
    const Space s = design::test::stacks(16);
    const FullRitz full(10);
    enumerate(s, [&](const Design& d) {
        const double closed = evaluate(s, d, p, ClosedForm{}).buckling.lambda;
        const double ritz = evaluate(s, d, p, full).buckling.lambda;
        EXPECT_LE(ritz, closed * (1 + full.tolerance())) << notation(half_angles(s, d));
    });
    // Plugged into the search, pruned by the closed form, the full model
    // finds the best of every design judged by it, judging fewer.
    Options o;
    o.top = 3;
    const Result r = maximise(s, p, full, o);
    const Brute b = brute(s, p, full);
    ASSERT_EQ(r.error, "");
    for (std::size_t k = 0; k < r.best.size(); ++k)
        EXPECT_NEAR(r.best[k].evaluation.lambda / b.lambdas[k], 1.0, 1e-12) << k;
    EXPECT_LT(r.evaluated, static_cast<long long>(b.lambdas.size()) / 2);
}

TEST(DesignSearch, TwistingCouplingOfTheBenchmarkOptimum) {
    // The published optimum for Ny/Nx = 1/2 is [±45]-rich, yet its 48 plies
    // keep D16 and D26 small: with them its buckling factor is 9993.3 against
    // the closed form's 9998.2, 0.049 % lower (the Ritz value moves by 2e-6
    // relative from 10 to 16 functions per direction).
    const Space s = design::test::stacks(48);
    const Problem p = design::test::benchmark(0.5);
    const Design best{2, 1, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1};
    ASSERT_EQ(ascii_notation(half_angles(s, best)), "[90_2/+-45_2/90_2/+-45/90_2/+-45_6]s");
    const double closed = evaluate(s, best, p, ClosedForm{}).buckling.lambda;
    const double full = evaluate(s, best, p, FullRitz(12)).buckling.lambda;
    EXPECT_NEAR(1 - full / closed, 4.89e-4, 0.05e-4);
}
