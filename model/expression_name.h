#pragma once

#include <cstdint>
#include <string>

namespace ventaric {

/// The name of an expression in reports, graphs and netlists: "t<index>" for a tap (an index
/// below tap_cnt), "s<index>" for a subexpression.
inline std::string ExpressionName(int32_t index, int32_t tap_cnt) {
  return (index < tap_cnt ? "t" : "s") + std::to_string(index);
}

/// The name of an adder: "s<index>" for a subexpression's, "out" for the output's (index -1).
inline std::string AdderName(int32_t index) {
  return index < 0 ? "out" : "s" + std::to_string(index);
}

}  // namespace ventaric
