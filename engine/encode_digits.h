#pragma once

#include <cstdint>

#include "model/digit_string.h"

namespace ventaric {

/// Recodes a coefficient into signed power-of-two digits (at most 33 codes); the string spells
/// the coefficient modulo 2^64.
DigitString EncodeDigits(int64_t c);

}  // namespace ventaric
