#pragma once

#include <bitset>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "model/digit_string.h"

namespace ventaric::testing {

/// "02 00 01 41": the codes of a digit string in hexadecimal, first to last.
inline std::string Hex(const DigitString& digits) {
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    char code[4];
    std::snprintf(code, sizeof code, "%02x", digits[i]);
    if (!text.empty()) text += ' ';
    text += code;
  }
  return text;
}

/// A mask in base 2 without leading zeros.
inline std::string Binary(uint64_t mask) {
  std::string bits = std::bitset<64>(mask).to_string();
  return bits.substr(std::min(bits.find('1'), bits.size() - 1));
}

/// "(6, 1111), (4, 1111)": instances as (expression, mask), in the order given.
inline std::string Occurrences(const std::vector<std::pair<int32_t, uint64_t>>& instances) {
  std::string text;
  for (const auto& [exp, mask] : instances) {
    if (!text.empty()) text += ", ";
    text += "(" + std::to_string(exp) + ", " + Binary(mask) + ")";
  }
  return text;
}

}  // namespace ventaric::testing
