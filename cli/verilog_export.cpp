#include "cli/verilog_export.h"

#include "cli/field_message.h"
#include "cli/text_file_writer.h"
#include "netlist/build_netlist.h"
#include "netlist/netlist_error.h"
#include "netlist/verilog_writer.h"

namespace ventaric {

std::string ExportVerilog(const EstimateTrace& trace, const std::string& path) {
  std::string text;
  try {
    text = VerilogFile(BuildNetlist(trace));
  } catch (const NetlistTooWide& e) {
    return e.what();
  }
  return WriteTextFile(path, text) ? "" : Quote(path) + " cannot be written";
}

}  // namespace ventaric
