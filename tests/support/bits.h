#pragma once
/// The bit pattern of a float, to compare results bit for bit.

#include <bit>
#include <cstdint>

namespace veldran::test {

inline std::uint32_t bits(float x) {
    return std::bit_cast<std::uint32_t>(x);
}

} // namespace veldran::test
