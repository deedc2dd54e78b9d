#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ventaric {

/// Reads an integer line of the settings file: leading blanks, an optional sign, then decimal
/// digits or hexadecimal digits after "$", "x" or "0x" (either case), nothing after them, and a
/// value within the signed 32-bit range. Anything else gives no value.
std::optional<int32_t> ParseSettingInt(std::string_view line);

}  // namespace ventaric
