#include "report/netlist_style.h"

#include <utility>

namespace ventaric {

VerilogStyle NetlistStyle(const std::optional<std::string>& module, bool reset,
                          const LibraryFigures* liberty, std::string generator) {
  VerilogStyle style;
  if (liberty != nullptr) {
    style.library_cells = MappingOf(*liberty);
    style.library_mux = MuxMappingOf(*liberty);
  }
  if (module) {
    style.module = *module;
    style.cell_prefix = *module + "_";
  }
  style.reset = reset;
  style.generator = std::move(generator);
  return style;
}

}  // namespace ventaric
