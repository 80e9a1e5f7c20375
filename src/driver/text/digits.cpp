#include "driver/text/digits.h"

#include <cstdio>
#include <cstdlib>

namespace veldran::text {

std::string right(std::string_view s, std::size_t w) {
    std::string r(s.size() >= w ? 0 : w - s.size(), ' ');
    r += s;
    return r;
}

Significant significant(double magnitude, int n) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*e", n - 1, magnitude);
    const std::string m = buf;
    const std::size_t e = m.find('e');
    // A carry (9.9999996 -> 1.000000e+01) is already in printf's digits and exponent.
    return {m.substr(0, 1) + (n > 1 ? m.substr(2, e - 2) : ""), std::atoi(m.c_str() + e + 1)};
}

} // namespace veldran::text
