#include "study/core/format.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace veldran::study {

namespace {

/// Appends what to_chars writes for `x` and the other arguments; to_chars
/// writes what printf writes for the same notation and precision.
template <class T, class... More> void put(std::string& out, T x, More... more) {
    char small[128];
    auto r = std::to_chars(small, small + sizeof small, x, more...);
    if (r.ec == std::errc()) {
        out.append(small, r.ptr);
        return;
    }
    // A fixed text of a large value: every digit before the point.
    std::string big(2048, '\0');
    r = std::to_chars(big.data(), big.data() + big.size(), x, more...);
    out.append(big.data(), r.ptr);
}

/// Decimals of the rounded notation: `most` below 1, one fewer for each digit
/// before the point.
int rounded_decimals(double x, int most) {
    const double v = std::fabs(x);
    int d = most;
    double t = 1;
    while (d > 0 && v >= t) {
        --d;
        t *= 10;
    }
    return d;
}

/// True when `number` (a text after its sign) has only
/// zeros for digits before any exponent: "0", "0.00", "0.00000E+00".
bool all_zeros(std::string_view number) {
    bool zero = false;
    for (char c : number) {
        if (c == 'e' || c == 'E') break;
        if (c == '0')
            zero = true;
        else if (c != '.')
            return false;
    }
    return zero;
}

template <class T> void append_real(std::string& out, T x, const Style& s) {
    if (s.words && !std::isfinite(x)) {
        out += std::isnan(x) ? "NaN" : x > 0 ? "Infinity" : "-Infinity";
        if (s.percent) out += " %";
        return;
    }
    const T v = s.percent ? T(100) * x : x;
    const std::size_t start = out.size();
    switch (s.notation) {
    case Notation::fixed:
        put(out, double(v), std::chars_format::fixed, s.precision);
        break;
    case Notation::significant:
        put(out, double(v), std::chars_format::general, s.precision);
        break;
    case Notation::scientific:
        put(out, double(v), std::chars_format::scientific, s.precision - 1);
        for (std::size_t i = start; i < out.size(); ++i)
            if (out[i] >= 'a' && out[i] <= 'z') out[i] = char(out[i] - 'a' + 'A');
        break;
    case Notation::shortest:
        put(out, v);
        break;
    case Notation::rounded:
        put(out, double(v), std::chars_format::fixed, rounded_decimals(double(v), s.precision));
        break;
    }
    if (s.trimmed && out.find('.', start) != std::string::npos &&
        out.find_first_of("eE", start) == std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    if (s.plus && out[start] != '-') out.insert(start, 1, '+');
    if (!s.signed_zero && (out[start] == '-' || out[start] == '+') &&
        all_zeros(std::string_view(out).substr(start + 1)))
        out.erase(start, 1);
    if (s.percent) out += " %";
}

} // namespace

std::string format(double x, const Style& s) {
    std::string out;
    append_real(out, x, s);
    return out;
}

std::string format(float x, const Style& s) {
    if (s.notation != Notation::shortest) return format(double(x), s);
    std::string out;
    append_real(out, x, s);
    return out;
}

void append(std::string& out, double x, const Style& s) {
    append_real(out, x, s);
}

std::string right(std::string_view text, std::size_t width) {
    std::string out;
    if (text.size() < width) out.assign(width - text.size(), ' ');
    out += text;
    return out;
}

std::string left(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

} // namespace veldran::study
