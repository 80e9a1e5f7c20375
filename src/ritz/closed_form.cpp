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

Series navier(const Orthotropic& p, Load kind, double value, const Membrane& N) {
    const double R = p.a / p.b, L = p.a / pi, L4 = std::pow(L, 4);
    // load coefficient times the mode's value at the centre, odd m and n
    auto term = [&](int m, int n) {
        double q = 0;
        const double sm = ((m - 1) / 2) % 2 ? -1.0 : 1.0, sn = ((n - 1) / 2) % 2 ? -1.0 : 1.0;
        switch (kind) {
        case Load::uniform: q = 16 * value * sm * sn / (pi * pi * m * n); break;
        case Load::patch:
            q = 64 * value * std::sin(m * pi / 4) * std::sin(n * pi / 4) /
                (pi * pi * m * n * p.a * p.b);
            break;
        case Load::point: q = 4 * value / (p.a * p.b); break;
        case Load::sinusoidal: q = (m == 1 && n == 1) ? value : 0.0; break;
        }
        const double nR = n * R;
        return L4 * q / (p.S(m, n) + L * L * (N.Nx * m * m + N.Ny * nR * nR));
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
            if (!best.found || std::fabs(lambda) < std::fabs(best.lambda)) best = {true, lambda, m, n};
        }
    return out;
}

} // namespace veldran::ritz
