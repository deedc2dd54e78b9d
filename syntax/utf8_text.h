#pragma once

#include <string>
#include <string_view>

namespace ventaric {

/// `text` as valid UTF-8: each maximal ill-formed byte sequence (a stray continuation byte, a
/// sequence cut short, an overlong form, a surrogate or a code point beyond U+10FFFF) becomes
/// one U+FFFD, as Unicode recommends; valid text comes back as it stands.
std::string ValidUtf8(std::string_view text);

}  // namespace ventaric
