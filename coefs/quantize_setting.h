#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "coefs/quantize.h"

namespace ventaric {

/// A quantization setting that cannot be read: its key ("quantize" or "scale") and why.
struct SettingFault {
  std::string key;
  std::string message;
};

/// A word length from kMinBits to kMaxBits in the integer field syntax; nullopt otherwise.
std::optional<int> ReadBits(std::string_view text);

/// Reads the texts of --quantize BITS and --scale S (a positive real), either or neither.
std::variant<Quantization, SettingFault> ReadQuantization(const std::optional<std::string>& bits,
                                                          const std::optional<std::string>& scale);

}  // namespace ventaric
