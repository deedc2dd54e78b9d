#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ventaric {

/// One value of a .coe file, or why it cannot be read.
struct CoeValue {
  std::optional<std::string> text;  ///< the value: an integer, or a real in radix 10
  std::string fault;                ///< why there is none, e.g. "does not fit in 12 bits"
};

/// Reads one value of a .coe file in radix 16 or 2: two's complement in `width` bits (the width
/// of its digits when `width` is empty, so "0FFFFFFFFFFFFFFFF" is 2^64 - 1; digits above the
/// width must be zeros or sign bits), or a magnitude after an explicit "+" or "-". The value must
/// lie in the signed 64-bit range, -2^63 excluded.
CoeValue ReadRadixValue(std::string_view token, int radix, std::optional<int> width);

}  // namespace ventaric
