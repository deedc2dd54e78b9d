#include "syntax/utf8_text.h"

#include <cstdint>

namespace ventaric {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

/// The length of the sequence that `lead` begins, 0 for a byte that cannot begin one.
size_t SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

/// Whether `byte` may follow `lead` as the sequence's second byte: the narrower ranges after
/// E0, ED, F0 and F4 exclude overlong forms, surrogates and code points beyond U+10FFFF.
bool SecondFits(uint8_t lead, uint8_t byte) {
  switch (lead) {
    case 0xE0:
      return byte >= 0xA0 && byte <= 0xBF;
    case 0xED:
      return byte >= 0x80 && byte <= 0x9F;
    case 0xF0:
      return byte >= 0x90 && byte <= 0xBF;
    case 0xF4:
      return byte >= 0x80 && byte <= 0x8F;
    default:
      return byte >= 0x80 && byte <= 0xBF;
  }
}

/// The bytes of `text` from `at` that continue the sequence begun there: all of its length when
/// it is whole, else its longest valid beginning (at least the lead byte).
size_t ValidPart(std::string_view text, size_t at, size_t length) {
  const auto lead = static_cast<uint8_t>(text[at]);
  size_t taken = 1;
  while (taken < length && at + taken < text.size()) {
    const auto byte = static_cast<uint8_t>(text[at + taken]);
    const bool fits = taken == 1 ? SecondFits(lead, byte) : byte >= 0x80 && byte <= 0xBF;
    if (!fits) break;
    ++taken;
  }
  return taken;
}

}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string valid;
  valid.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t length = SequenceLength(static_cast<uint8_t>(text[at]));
    const size_t taken = length == 0 ? 1 : ValidPart(text, at, length);
    if (taken == length) {
      valid += text.substr(at, taken);
    } else {
      valid += kReplacement;
    }
    at += taken;
  }
  return valid;
}

}  // namespace ventaric
