#pragma once

#include <cstddef>
#include <string_view>

namespace ventaric {

/// Whether `text` opens more than `max_depth` arrays and objects inside one another, counting
/// "[" and "{" outside strings. Reads any bytes in one pass and says nothing of their validity,
/// so that it can run before a parser that would recurse as deep as the text nests.
bool NestsDeeperThan(std::string_view text, size_t max_depth);

}  // namespace ventaric
