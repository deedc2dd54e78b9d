#pragma once

#include <string>
#include <string_view>

namespace ventaric {

/// How a real field's text reads: a number, not a number, or a number beyond the double range.
enum class RealStatus { kValid, kInvalid, kOverflow };

/// The message that goes with RealStatus::kOverflow.
inline constexpr std::string_view kFloatingPointOverflow = "Floating point overflow";

/// The outcome of reading a real field; value and text are meaningful only when kValid.
struct ParsedReal {
  RealStatus status;
  double value;
  std::string text;  ///< normalised text
};

/// Reads a real field: blanks at both ends, "." or "," as decimal point, optional sign and
/// exponent. The value is the double nearest to the number; no locale takes part. A magnitude
/// too large for a double gives kOverflow. Any byte sequence is safe to pass.
ParsedReal ParseReal(std::string_view text);

}  // namespace ventaric
