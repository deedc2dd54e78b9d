#include "cli/quantize_setting.h"

#include <cmath>

#include "cli/field_message.h"
#include "syntax/parse_int.h"
#include "syntax/parse_real.h"

namespace ventaric {

std::optional<int> ReadBits(std::string_view text) {
  const std::optional<ParsedInt> bits = ParseInt(text, true);
  if (!bits || bits->value < kMinBits || bits->value > kMaxBits) return std::nullopt;
  return static_cast<int>(bits->value);
}

std::variant<Quantization, SettingFault> ReadQuantization(const std::optional<std::string>& bits,
                                                          const std::optional<std::string>& scale) {
  if (bits && scale) return SettingFault{"scale", "cannot be combined with quantize"};
  Quantization q;
  if (bits) {
    const std::optional<int> value = ReadBits(*bits);
    if (!value) {
      return SettingFault{"quantize", Quote(*bits) + " is not a word length from " +
                                          std::to_string(kMinBits) + " to " +
                                          std::to_string(kMaxBits)};
    }
    q.kind = Quantization::Kind::kBits;
    q.bits = *value;
  }
  if (scale) {
    const ParsedReal value = ParseReal(*scale);
    if (value.status != RealStatus::kValid || !(value.value > 0) || !std::isfinite(value.value)) {
      return SettingFault{"scale", Quote(*scale) + " is not a positive number"};
    }
    q.kind = Quantization::Kind::kScale;
    q.scale = value.value;
  }
  return q;
}

}  // namespace ventaric
