#include "ritz/closed_form.h"

#include <cmath>
#include <numbers>

namespace veldran::ritz {

namespace {
constexpr double pi = std::numbers::pi;
}

Orthotropic::Orthotropic(double a_, double b_, const Mat<float, 6, 6>& ABD)
    : a(a_), b(b_), D11(ABD(4, 4)), D12(ABD(4, 5)), D22(ABD(5, 5)), D66(ABD(6, 6)) {}

double Orthotropic::S(double m, double n) const {
    const double R = a / b, m2 = m * m, nR2 = n * R * n * R;
    return D11 * m2 * m2 + 2 * (D12 + 2 * D66) * m2 * nR2 + D22 * nR2 * nR2;
}

double sine_deflection(const Orthotropic& p, double q0, const Membrane& N) {
    const double R = p.a / p.b, L = p.a / pi;
    return q0 * std::pow(L, 4) / (p.S(1, 1) + L * L * (N.Nx + R * R * N.Ny));
}

namespace {

/// The Fourier coefficient of the load for the odd half-wave numbers m, n.
double coefficient(const Orthotropic& p, Load kind, double value, int m, int n) {
    const double sm = ((m - 1) / 2) % 2 ? -1.0 : 1.0, sn = ((n - 1) / 2) % 2 ? -1.0 : 1.0;
    switch (kind) {
    case Load::uniform:
        return 16 * value / (pi * pi * m * n);
    case Load::patch:
        return 64 * value * sm * sn * std::sin(m * pi / 4) * std::sin(n * pi / 4) /
               (pi * pi * m * n * p.a * p.b);
    case Load::point:
        return 4 * value * sm * sn / (p.a * p.b);
    case Load::sinusoidal:
        break;
    }
    return (m == 1 && n == 1) ? value : 0.0;
}

/// The amplitude of the mode (m, n) under a unit load coefficient.
struct Compliance {
    const Orthotropic& p;
    const Membrane& N;
    double R = p.a / p.b, L2 = (p.a / pi) * (p.a / pi);
    double operator()(int m, int n) const {
        const double nR = n * R;
        return L2 * L2 / (p.S(m, n) + L2 * (N.Nx * m * m + N.Ny * nR * nR));
    }
};

} // namespace

Series navier(const Orthotropic& p, Load kind, double value, const Membrane& N) {
    // at the centre sin(mπ/2)·sin(nπ/2) = ±1
    const Compliance compliance{p, N};
    auto term = [&](int m, int n) {
        const double sm = ((m - 1) / 2) % 2 ? -1.0 : 1.0, sn = ((n - 1) / 2) % 2 ? -1.0 : 1.0;
        return sm * sn * coefficient(p, kind, value, m, n) * compliance(m, n);
    };
    Series s;
    double sum = 0;
    int done = 0; // largest half-wave number already summed
    for (int largest = 31;; largest = 2 * largest + 1) {
        double add = 0;
        for (int m = 1; m <= largest; m += 2)
            for (int n = (m > done ? 1 : done + 2); n <= largest; n += 2) add += term(m, n);
        const double before = sum;
        sum += add;
        done = largest;
        if (std::fabs(sum - before) <= 1e-7 * std::fabs(sum) || largest >= 8191) break;
    }
    s.w = sum;
    s.largest = done;
    return s;
}

Eigen::MatrixXd navier_field(const Orthotropic& p, Load kind, double value, const Membrane& N,
                             int largest, const Eigen::VectorXd& x, const Eigen::VectorXd& y) {
    Eigen::MatrixXd w = Eigen::MatrixXd::Zero(x.size(), y.size());
    const Compliance compliance{p, N};
    for (int m = 1; m <= largest; m += 2)
        for (int n = 1; n <= largest; n += 2) {
            const double c = coefficient(p, kind, value, m, n) * compliance(m, n);
            if (c == 0.0) continue;
            const Eigen::VectorXd sx = (m * pi / p.a * x).array().sin();
            const Eigen::VectorXd sy = (n * pi / p.b * y).array().sin();
            w.noalias() += c * sx * sy.transpose();
        }
    return w;
}

Scan scan(const Orthotropic& p, const Membrane& held, const Membrane& pattern) {
    Scan out;
    const double R = p.a / p.b, k = (pi / p.a) * (pi / p.a);
    for (int m = 1; m <= 50; ++m)
        for (int n = 1; n <= 50; ++n) {
            const double nR = n * R;
            const double den = pattern.Nx * m * m + pattern.Ny * nR * nR;
            if (den == 0.0) continue;
            const double lambda = -(k * p.S(m, n) + held.Nx * m * m + held.Ny * nR * nR) / den;
            Mode& best = lambda >= 0 ? out.positive : out.negative;
            if (!best.found || std::fabs(lambda) < std::fabs(best.lambda))
                best = {true, lambda, m, n};
        }
    return out;
}

} // namespace veldran::ritz
