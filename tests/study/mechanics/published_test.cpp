// The plate against published tables, each row with its source, and the
// convergence shown: the reported value and its error estimate, widened by
// half a unit of the last printed digit, bracket the published value, and
// driving the basis to the ceiling moves the value by less than that error.
//
// Isotropic rows: ν = 0.3, a square of side 1 with D = 1 and ρh = 1, so that
// the printed parameters are the raw answers: w under q = 1 (w·D/(q·a⁴)),
// k = N·b²/(π²·D), λ = ω·a²·√(ρh/D).  Edges in the order x = 0, y = 0,
// x = a, y = b; compression along x loads the edges x = 0 and x = a.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include <Eigen/Eigenvalues>

#include "study/mechanics/converge.h"

using namespace veldran::mechanics;

namespace {

using std::numbers::pi;

enum class Quantity { deflection, point, uniaxial, shear, frequency };

/// A specially orthotropic plate that the affine change x' = x·(D22/D11)^¼
/// turns into the isotropic square of side b = 1 and D = D22 = 1 when
/// D12 + 2·D66 = √(D11·D22) (Lekhnitskii, Anisotropic Plates, §§ on
/// orthotropic plates; Brunelle and Oyibo, "Generic buckling curves for
/// specially orthotropic rectangular plates", AIAA J. 21, 1983): here
/// D11 = 16, D22 = 1, D12 = 1.2, D66 = 1.4 on a = 2.  Frequencies map
/// unchanged, compressions along x by (D11/D22)^½ = 4.
constexpr double affine_compression = 4.0;

struct PublishedRow {
    const char* source;
    const char* edges;
    Quantity quantity;
    bool orthotropic;
    double published;
    double half_unit; ///< half a unit of the last printed digit
};

/// The row by its source in test listings.
void PrintTo(const PublishedRow& r, std::ostream* os) {
    *os << r.source;
}

Plate plate(const PublishedRow& r) {
    Plate p;
    p.edges = *parse_edges(r.edges);
    if (r.orthotropic) {
        p.a = 2;
        p.b = 1;
        p.stiffness.D << 16, 1.2, 0, 1.2, 1, 0, 0, 0, 1.4;
    } else {
        p.a = p.b = 1;
        p.stiffness.D << 1, 0.3, 0, 0.3, 1, 0, 0, 0, 0.35;
    }
    return p;
}

Request request(const PublishedRow& r) {
    Request q;
    switch (r.quantity) {
    case Quantity::deflection:
    case Quantity::point:
        q.deflection = true;
        q.load = r.quantity == Quantity::point ? Load::point : Load::uniform;
        q.load_value = 1;
        break;
    case Quantity::uniaxial:
        q.buckling = true;
        q.pattern = {-1, 0, 0};
        break;
    case Quantity::shear:
        q.buckling = true;
        q.pattern = {0, 0, 1};
        break;
    case Quantity::frequency:
        q.modes = 1;
        q.mass = 1;
        break;
    }
    return q;
}

/// The estimate that answers the row, and its scale to the printed parameter.
std::pair<const Estimate*, double> answer(const PublishedRow& r, const Study& s) {
    switch (r.quantity) {
    case Quantity::deflection:
    case Quantity::point:
        return {s.find("w_centre"), 1.0};
    case Quantity::uniaxial:
        return {s.find("lambda_positive"),
                1.0 / (pi * pi * (r.orthotropic ? affine_compression : 1.0))};
    case Quantity::shear:
        return {s.find("lambda_positive"), 1.0 / (pi * pi)};
    case Quantity::frequency:
        break;
    }
    return {s.find("omega_1"), 1.0};
}

const Sizes converged{4, 2, 30, 1e-4, 1e-3};
const Sizes to_the_ceiling{4, 2, 30, 0.0, 0.0};

// The sources the rows name:
//  - Timoshenko and Woinowsky-Krieger, Theory of Plates and Shells, 2nd ed. (1959);
//  - Timoshenko and Gere, Theory of Elastic Stability, 2nd ed. (1961);
//  - Leissa, The free vibration of rectangular plates, J. Sound Vib. 31 (1973)
//    257-293, square plates (exact for two opposite edges simply supported).

const PublishedRow rows[] = {
    {"Timoshenko-Woinowsky-Krieger Table 8, b/a = 1: 0.00406", "SSSS", Quantity::deflection, false,
     0.00406, 0.000005},
    // Table 35 prints 0.00126, below the converged 0.0012653 of the clamped
    // plate by 0.4 % of its value: met to one unit of its last digit.
    {"Timoshenko-Woinowsky-Krieger Table 35, b/a = 1: 0.00126", "CCCC", Quantity::deflection, false,
     0.00126, 0.00001},
    // A point load at the centre, w·D/(P·a²): the Kirchhoff plate's
    // logarithmic singularity makes these the slowest rows (0.1 %).
    {"Timoshenko-Woinowsky-Krieger Table 23, b/a = 1: 0.01160", "SSSS", Quantity::point, false,
     0.01160, 0.000005},
    {"Timoshenko-Woinowsky-Krieger §44 (clamped, central load), b/a = 1: 0.00560", "CCCC",
     Quantity::point, false, 0.00560, 0.000005},
    {"Timoshenko-Gere §9.2, a/b = 1: k = 4.00", "SSSS", Quantity::uniaxial, false, 4.00, 0.005},
    {"Timoshenko-Gere §9.4 (Levy), all edges clamped, a/b = 1: k = 10.07", "CCCC",
     Quantity::uniaxial, false, 10.07, 0.005},
    {"Timoshenko-Gere §9.3, loaded edges simply supported, unloaded clamped, a/b = 1: k = 7.69",
     "SCSC", Quantity::uniaxial, false, 7.69, 0.005},
    // The converged shear coefficients; Timoshenko-Gere §9.7 print 9.34
    // (Stein and Neff's few-term series) and 14.71 (Budiansky and Connor),
    // upper bounds of truncated bases that the converged plate lies below.
    {"shear, all edges simply supported, a/b = 1: k = 9.32 (converged; 9.34 in Timoshenko-Gere)",
     "SSSS", Quantity::shear, false, 9.32, 0.005},
    {"shear, all edges clamped, a/b = 1: k = 14.64 (converged; 14.71 in Timoshenko-Gere)", "CCCC",
     Quantity::shear, false, 14.64, 0.005},
    {"Leissa 1973, SSSS: 19.739 (2π²)", "SSSS", Quantity::frequency, false, 19.739, 0.0005},
    {"Leissa 1973, CCCC (Ritz, 36 terms): 35.985", "CCCC", Quantity::frequency, false, 35.985,
     0.0005},
    {"Leissa 1973, SCSC: 28.951", "SCSC", Quantity::frequency, false, 28.951, 0.0005},
    {"Leissa 1973, SCSS: 23.646", "SCSS", Quantity::frequency, false, 23.646, 0.0005},
    {"Leissa 1973, SCSF: 12.687", "SCSF", Quantity::frequency, false, 12.687, 0.0005},
    {"Leissa 1973, SSSF: 11.685", "SSSF", Quantity::frequency, false, 11.685, 0.0005},
    {"Leissa 1973, SFSF: 9.631", "SFSF", Quantity::frequency, false, 9.631, 0.0005},
    // The cantilever: Leissa's beam functions give 3.4917 (Barton 1951:
    // 3.492), which a converged solution does not reach; see the second
    // method below.
    {"cantilever, converged: 3.47 (3.4917 in Leissa 1973 with beam functions)", "CFFF",
     Quantity::frequency, false, 3.47, 0.005},
    {"orthotropic affine to Leissa 1973 CCCC: 35.985", "CCCC", Quantity::frequency, true, 35.985,
     0.0005},
    {"orthotropic affine to Timoshenko-Gere CCCC: k = 10.07", "CCCC", Quantity::uniaxial, true,
     10.07, 0.005},
    {"orthotropic affine to Timoshenko-Gere SCSC: k = 7.69", "SCSC", Quantity::uniaxial, true, 7.69,
     0.005},
};

class MechanicsPublished : public testing::TestWithParam<PublishedRow> {};

} // namespace

TEST_P(MechanicsPublished, BracketedByTheEstimateAndSteadyToTheCeiling) {
    const PublishedRow& r = GetParam();
    const Plate p = plate(r);
    const Study s = study(p, request(r), converged);
    ASSERT_EQ(s.status, Status::ok) << s.message;
    EXPECT_FALSE(s.ceiling_reached) << "sizes up to " << s.sizes.back();
    const auto [e, scale] = answer(r, s);
    ASSERT_NE(e, nullptr);
    const double value = e->value * scale, error = e->limit.error * scale;
    EXPECT_LE(std::fabs(value - r.published), error + r.half_unit)
        << "value " << value << " ± " << error << " at N = " << s.sizes.back();
    // the error is an estimate of the remaining change, not a tolerance
    EXPECT_LT(error, (r.quantity == Quantity::point ? 4e-3 : 2e-4) * std::fabs(value));
    const Study full = study(p, request(r), to_the_ceiling);
    ASSERT_TRUE(full.ceiling_reached);
    const auto [f, unused] = answer(r, full);
    EXPECT_LE(std::fabs(f->value * scale - value), error) << "at the ceiling " << f->value * scale;
    if (r.quantity == Quantity::shear) {
        // shear buckles either way, equally for an isotropic plate
        EXPECT_NEAR(-s.buckling.negative.lambda / s.buckling.positive.lambda, 1.0, 1e-8);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MechanicsPublished, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<PublishedRow>& row) {
                             return std::to_string(row.index) + "_" + row.param.edges;
                         });

namespace {

/// Beam functions of one direction on [0, 1] and their first two
/// derivatives, in the forms that stay accurate for large β·x:
/// clamped-free, cosh βx − cos βx − σ(sinh βx − sin βx) with cos β·cosh β =
/// −1; free-free, the two rigid motions, then cosh βx + cos βx − σ(sinh βx +
/// sin βx) with cos β·cosh β = 1.
struct BeamFunctions {
    bool clamped_free;
    int count;
    std::array<double, 3> at(int i, double x) const {
        if (!clamped_free && i == 0) return {1, 0, 0};
        if (!clamped_free && i == 1) return {std::sqrt(3.0) * (2 * x - 1), 2 * std::sqrt(3.0), 0};
        const int k = clamped_free ? i : i - 2;
        const double beta = root(k), s = clamped_free ? -1.0 : 1.0;
        // σ = (cosh β − s·cos β)/(sinh β − s·sin β); 1 − σ without cancellation
        const double den = std::sinh(beta) - s * std::sin(beta);
        const double one_minus = (-std::exp(-beta) - s * std::sin(beta) + s * std::cos(beta)) / den;
        const double sigma = 1.0 - one_minus, z = beta * x;
        // cosh z − σ sinh z = ((1 − σ)e^z + (1 + σ)e^−z)/2, and its derivatives
        const double ep = one_minus * std::exp(z) / 2, em = (1 + sigma) * std::exp(-z) / 2;
        const double c = std::cos(z), sn = std::sin(z);
        return {ep + em + s * (c - sigma * sn), beta * (ep - em + s * (-sn - sigma * c)),
                beta * beta * (ep + em + s * (-c + sigma * sn))};
    }
    double root(int k) const {
        // Newton on cos β·cosh β ∓ 1 from the asymptotic root
        double b = clamped_free ? (2 * k + 1) * pi / 2 : (2 * k + 3) * pi / 2;
        for (int it = 0; it < 50; ++it) {
            const double f = std::cos(b) - (clamped_free ? -1.0 : 1.0) / std::cosh(b);
            const double df =
                -std::sin(b) + (clamped_free ? -1.0 : 1.0) * std::tanh(b) / std::cosh(b);
            b -= f / df;
        }
        return b;
    }
};

/// ∫ f^(p)·f^(r) over [0, 1] for p, r = 0..2, by Gauss–Legendre.
std::array<std::array<Eigen::MatrixXd, 3>, 3> integrals(const BeamFunctions& f) {
    const Quadrature g = gauss_legendre(60);
    std::array<std::array<Eigen::MatrixXd, 3>, 3> E;
    for (auto& row : E)
        for (auto& m : row) m = Eigen::MatrixXd::Zero(f.count, f.count);
    for (Eigen::Index k = 0; k < g.x.size(); ++k) {
        const double x = (g.x(k) + 1) / 2, w = g.w(k) / 2;
        for (int i = 0; i < f.count; ++i)
            for (int j = 0; j < f.count; ++j) {
                const auto u = f.at(i, x), v = f.at(j, x);
                for (std::size_t p = 0; p < 3; ++p)
                    for (std::size_t r = 0; r < 3; ++r) E[p][r](i, j) += w * u[p] * v[r];
            }
    }
    return E;
}

/// The cantilever square (clamped at x = 0) by the Ritz method with
/// products of beam functions, Leissa's and Barton's method: λ1.
double beam_function_cantilever(int terms) {
    const auto X = integrals({true, terms}), Y = integrals({false, terms});
    const double nu = 0.3;
    auto kron = [](const Eigen::MatrixXd& A, const Eigen::MatrixXd& B) {
        Eigen::MatrixXd C(A.rows() * B.rows(), A.cols() * B.cols());
        for (Eigen::Index i = 0; i < A.rows(); ++i)
            for (Eigen::Index j = 0; j < A.cols(); ++j)
                C.block(i * B.rows(), j * B.cols(), B.rows(), B.cols()) = A(i, j) * B;
        return C;
    };
    const Eigen::MatrixXd K = kron(X[2][2], Y[0][0]) + kron(X[0][0], Y[2][2]) +
                              nu * (kron(X[2][0], Y[0][2]) + kron(X[0][2], Y[2][0])) +
                              2 * (1 - nu) * kron(X[1][1], Y[1][1]);
    const Eigen::MatrixXd M = kron(X[0][0], Y[0][0]);
    const Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> es(K, M,
                                                                       Eigen::EigenvaluesOnly);
    return std::sqrt(es.eigenvalues()(0));
}

} // namespace

TEST(MechanicsPublishedCantilever, BeamFunctionsStopAboveTheConvergedValue) {
    // The second method for the cantilever: Leissa's own Ritz method with
    // 6 × 6 beam functions reproduces his 3.4917, and more of them fall
    // towards the converged 3.471, which the polynomial plate reaches with
    // far fewer unknowns.  Both are upper bounds: 3.49 is a truncation.
    EXPECT_NEAR(beam_function_cantilever(6), 3.4917, 0.00005);
    const double many = beam_function_cantilever(12);
    Plate p;
    p.a = p.b = 1;
    p.stiffness.D << 1, 0.3, 0, 0.3, 1, 0, 0, 0, 0.35;
    p.edges = *parse_edges("CFFF");
    Request q;
    q.modes = 1;
    q.mass = 1;
    const Study s = study(p, q, converged);
    const double converged_value = s.vibration.modes[0].omega;
    EXPECT_LT(many, 3.4917);
    EXPECT_GT(many, converged_value);
    EXPECT_NEAR(converged_value, 3.4711, 0.0001);
}
