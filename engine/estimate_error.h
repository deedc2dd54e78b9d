#pragma once

#include <stdexcept>

namespace ventaric {

/// Raised when the DC term of the output offset does not fit in a signed 64-bit integer;
/// the estimate is abandoned and every record it made is released.
class InvalidFloatingPointOperation : public std::runtime_error {
 public:
  InvalidFloatingPointOperation() : std::runtime_error("Invalid floating point operation") {}
};

}  // namespace ventaric
