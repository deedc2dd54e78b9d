#pragma once

#include <string>

namespace ventaric {

/// The text of an area or power (16 significant digits, a tie rounding away from zero,
/// trailing zeros dropped; fixed notation for decimal exponents -3 to 16, else scientific with
/// "E"; the decimal point is always "."); a non-finite value gives "overflow".
std::string ScoreText(double value);

}  // namespace ventaric
