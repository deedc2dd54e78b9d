#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ventaric {

/// The longest name a module, cell or pin may have in a netlist: what every Verilog tool must
/// accept.
inline constexpr size_t kMaxVerilogName = 1024;

/// Why `name` cannot stand for a module, a cell or a pin in Verilog, completing "NAME ..."; empty
/// when it can. A name is a simple identifier (a letter or "_", then letters, digits, "_" and
/// "$") that is no keyword of Verilog or SystemVerilog, or an escaped identifier: "\" and
/// printable characters other than blanks (written with a blank after it, which ends it).
std::optional<std::string> VerilogNameFault(std::string_view name);

/// Whether `name` is an escaped identifier, which a blank must follow where it is written.
bool IsEscapedName(std::string_view name);

}  // namespace ventaric
