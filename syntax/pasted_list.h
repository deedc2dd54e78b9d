#pragma once

#include <string>
#include <string_view>

namespace ventaric {

/// Text pasted into the coefficient box, in the list syntax: a column of numbers, numbers
/// separated by blanks or tabs, or a bracketed list as Python, numpy or MATLAB print it
/// becomes the numbers joined by "," (integral reals as integers, a "*" mirror mark kept at
/// either end). Any other text, a list already in the list syntax included, comes back as it
/// stands.
std::string PastedCoefList(std::string_view text);

}  // namespace ventaric
