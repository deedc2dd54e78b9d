#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "estimate/estimate_trace.h"
#include "netlist/netlist.h"
#include "netlist/verilog_writer.h"

namespace ventaric {

/// The most coefficients the header lists; a longer list is named by its count and a digest.
inline constexpr size_t kListedCoefficients = 64;

/// The comment lines that open a Verilog file: what wrote it, the filter it computes (the
/// coefficients or their digest, the input range, additive term, DC gain and DC term, the
/// decimation), its ports and its cells.
std::string VerilogHeader(const Netlist& netlist, const EstimateTrace& trace,
                          const VerilogStyle& style);

/// The FNV-1a 64-bit hash of `text`, as 16 hexadecimal digits: the digest of a long list.
std::string Fnv1a64(std::string_view text);

}  // namespace ventaric
