#include "driver/text/digits.h"

#include <charconv>
#include <cstdlib>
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
    const std::string m = scientific(magnitude, n - 1);
    const std::size_t e = m.find('e');
    // A carry (9.9999996 -> 1.000000e+01) is already in the digits and exponent.
    return {m.substr(0, 1) + (n > 1 ? m.substr(2, e - 2) : ""), std::atoi(m.c_str() + e + 1)};
}

} // namespace veldran::text
