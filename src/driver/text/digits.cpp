#include "driver/text/digits.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace veldran::text {

std::string right(std::string_view s, std::size_t w) {
    std::string r(s.size() >= w ? 0 : w - s.size(), ' ');
    r += s;
    return r;
}

namespace {

// std::to_chars converts exactly and rounds ties to even, as glibc's printf
// does, without the format parsing and locale of printf.
std::string to_text(double v, std::chars_format form, int decimals) {
    char buf[512];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, form, decimals);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

} // namespace

std::string fixed_point(double v, int decimals) {
    return to_text(v, std::chars_format::fixed, decimals);
}

std::string scientific(double v, int decimals) {
    return to_text(v, std::chars_format::scientific, decimals);
}

Significant significant(double magnitude, int n) {
    char buf[512];
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, n - 1);
    if (ec != std::errc()) return {};
    // d.dd...e+XX; a carry (9.9999996 -> 1.000000e+01) is already in the
    // digits and the exponent.
    const char* e = std::find(buf, end, 'e');
    Significant s{std::string(1, buf[0]), 0};
    if (n > 1) s.digits.append(static_cast<const char*>(buf) + 2, e);
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, s.exponent);
    return s;
}

} // namespace veldran::text
