#pragma once

#include <string>

#include "estimate/estimate_trace.h"

namespace ventaric {

/// Builds the netlist of an estimated filter and writes it as a Verilog file at `path`, whole
/// or not at all. Returns an empty string on success, else a one-line message.
std::string ExportVerilog(const EstimateTrace& trace, const std::string& path);

}  // namespace ventaric
