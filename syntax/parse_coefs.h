#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ventaric {

/// A valid coefficient list: the expanded taps and the normalised text to show in its place.
struct ParsedCoefs {
  std::vector<int64_t> coefs;  ///< expanded list, one element per tap (at least one)
  bool changed;                ///< whether `coefs` differs from the list it was compared with
  std::string text;            ///< normalised text
};

/// Reads a coefficient list: integers separated by "," or ";", with an optional "*" mirror mark
/// at the end or the start ("a,b,c*" = a,b,c,b,a and "a,b,c,*" = a,b,c,c,b,a; "*c,b,a" and
/// "*,c,b,a" likewise). Any byte sequence is safe to pass.
/// nullopt when the list is invalid; `changed` tells whether the expanded list differs from
/// `previous`.
std::optional<ParsedCoefs> ParseCoefs(std::string_view text, const std::vector<int64_t>& previous);

}  // namespace ventaric
