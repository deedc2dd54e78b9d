#include "netlist/built_cells.h"

#include <algorithm>
#include <vector>

namespace ventaric {

namespace {

bool SameAdderCells(const CellCounts& built, const CellCounts& counted) {
  return std::equal(built.begin(), built.begin() + kFf, counted.begin());
}

// The adders whose built cells differ from their counted cells, by name.
std::vector<std::string> ChangedAdders(const Netlist& netlist, const EstimateTrace& trace) {
  std::vector<std::string> names;
  for (const AdderCells& adder : netlist.adders) {
    const AdderCount& counted = trace.counts.Of(trace.graph.nodes[static_cast<size_t>(adder.node)]);
    if (!SameAdderCells(adder.cells, counted.cells)) names.push_back(adder.name);
  }
  return names;
}

int32_t InputInverters(const Netlist& netlist) {
  return static_cast<int32_t>(std::count_if(netlist.cells.begin(), netlist.cells.end(),
                                            [](const Cell& c) { return c.adder == kInputStage; }));
}

// The flip-flops of the output register, which the estimate does not count.
int32_t OutputRegisterFlops(const Netlist& netlist) {
  return static_cast<int32_t>(
      std::count_if(netlist.flops.begin(), netlist.flops.end(), [&netlist](const Flop& flop) {
        return netlist.words[static_cast<size_t>(flop.word)].name == kOutputRegisterWord;
      }));
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
  return text;
}

}  // namespace

CellCounts BuiltCounts(const Netlist& netlist) {
  CellCounts counts{};
  for (const Cell& cell : netlist.cells) ++counts[cell.kind];
  counts[kFf] = static_cast<int32_t>(netlist.flops.size());
  return counts;
}

ControlCounts BuiltControlCounts(const Netlist& netlist, const ControlStyle& style) {
  ControlCounts counts{};
  for (const Flop& flop : netlist.flops) {
    const ControlCounts cells = FlopControlCells(flop.output_rate, style);
    counts[kMux] += cells[kMux];
    counts[kControlInv] += cells[kControlInv];
  }
  return counts;
}

std::string BuiltDifference(const Netlist& netlist, const EstimateTrace& trace) {
  if (BuiltCounts(netlist) == trace.counts.tallies.area_cnt) return "";
  std::vector<std::string> reasons;
  const std::vector<std::string> adders = ChangedAdders(netlist, trace);
  if (!adders.empty()) {
    reasons.push_back("exact constants of subtracted and signed sums change adder" +
                      std::string(adders.size() > 1 ? "s " : " ") + Join(adders, ", "));
  }
  if (InputInverters(netlist) != (trace.graph.input_inverter ? 1 : 0)) {
    reasons.push_back("no tap reads the input, so it has no inverter");
  }
  const int32_t output_flops = OutputRegisterFlops(netlist);
  if (static_cast<int32_t>(netlist.flops.size()) - output_flops !=
      trace.counts.tallies.area_cnt[kFf]) {
    reasons.push_back("decimator words that no tap reads are not built");
  }
  if (output_flops > 0) {
    reasons.push_back("the output register adds " + std::to_string(output_flops) + " flip-flops");
  }
  return Join(reasons, "; ");
}

}  // namespace ventaric
