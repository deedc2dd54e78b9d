#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "estimate/critical_path.h"
#include "estimate/estimate_trace.h"
#include "model/adder_graph.h"
#include "model/adder_plan.h"
#include "model/tallies.h"

namespace ventaric {

/// One input of an adder, by the name of the word it reads.
struct ReportTerm {
  std::string source;  ///< "t<tap>" for a tap's word, else the node's name
  int32_t tap = -1;    ///< the tap whose word it is, or -1
  uint8_t shift = 0;
  bool subtracted = false;

  friend bool operator==(const ReportTerm&, const ReportTerm&) = default;
};

/// One adder of the filter.
struct AdderReport {
  std::string name;  ///< "s<index>" for a subexpression, "p<tap>" a product, "z<tap>" a
                     ///< structural adder, "out" the output
  NodeRole role = NodeRole::kOutput;
  std::optional<int64_t> weight;    ///< the signed weight of a shared sum in the taps
  std::optional<int64_t> multiple;  ///< the multiple of the input word a block adder forms
  std::vector<ReportTerm> terms;
  uint8_t width = 0;        ///< bits of its output
  int64_t constant = 0;     ///< added to the sum of its terms' reduced samples (wraps)
  CellCounts cells{};       ///< INV, HA, FA (FF 0)
  int32_t adders = 0;       ///< two-input adders and subtractors: terms - 1
  int32_t adder_depth = 0;  ///< two-input stages from the registers to its output
  uint32_t cell_depth = 0;  ///< cells from a register bit to its deepest output bit
};

/// A register of a partial sum and its flip-flops.
struct PartialSumReport {
  std::string name;
  std::string holds;  ///< the word it delays
  int32_t bits = 0;
};

/// A pipeline register, the stage it feeds and its flip-flops.
struct PipelineRegisterReport {
  std::string name;
  std::string holds;  ///< the word it delays
  int32_t bits = 0;
  int32_t stage = 0;
};

/// The registers: delay line, decimator, partial sums and the inverter of a signed input.
struct RegisterReport {
  uint8_t word_width = 0;       ///< bits of the reduced input word every register holds
  int64_t delay_words = 0;      ///< words of the delay line
  int64_t decimator_words = 0;  ///< words of the decimator, clocked decim times per output
  int64_t decim = 1;            ///< the decimation factor
  bool input_inverter = false;  ///< the sign bit of a signed input is inverted
  std::vector<PartialSumReport> partial_sums;  ///< the registers of partial sums
  bool partial_sums_every_sample = false;  ///< they load every input sample, not once per output
  std::vector<PipelineRegisterReport> pipeline;  ///< the registers between pipeline stages
  int32_t interp = 1;            ///< an interpolator's phases: words of its output commutator
  uint8_t commutator_width = 0;  ///< bits of every commutator word
  int32_t ff = 0;                ///< flip-flops (cells)
  int32_t ff_weighted = 0;       ///< flip-flops weighted by their clocking
};

/// The cells of the circuit that the netlist builds from the estimate, with exact constants.
struct BuiltReport {
  std::string error;               ///< why no netlist could be built; the rest is then empty
  CellCounts totals{};             ///< INV, HA, FA, FF
  std::vector<CellCounts> adders;  ///< INV, HA, FA of every adder, in the report's order
  std::string reason;              ///< one line on why totals differ from the estimate, or empty
};

/// How an estimate is built: its adders, registers, totals and the literature's metrics.
/// The control cells of the registers as the generic netlist builds them: a multiplexer per
/// flip-flop for an enable, one more for a reset, the inverters behind inverting ones.
struct ControlReport {
  int32_t enable_muxes = 0;
  int32_t reset_muxes = 0;
  int32_t inverters = 0;
};

struct StructureReport {
  FilterForm form = FilterForm::kDirect;
  std::vector<PlanTap> taps;
  std::vector<NodeRole> register_groups;  ///< the kinds of register the architecture has
  InputWord word;
  std::vector<AdderReport> adders;  ///< in the order they are built; the output last
  RegisterReport registers;
  Tallies totals;                 ///< the registers plus every adder's cells: equal to the tallies
  int32_t adder_count = 0;        ///< two-input adders and subtractors over all adders
  int32_t block_adders = 0;       ///< of them in the multiplier block (subexpressions, products)
  int32_t block_depth = 0;        ///< adder depth of the multiplier block
  int32_t structural_adders = 0;  ///< of them summing the products (chain and output)
  int32_t pre_adders = 0;         ///< of them adding two samples before the products
  /// Distinct odd coefficient magnitudes other than 1: each needs at least one adder in a
  /// multiplier block of multiples of the input word; absent where the block forms none.
  std::optional<int32_t> block_lower_bound;
  std::string block_method;               ///< how the block was chosen ("depth", ...), or empty
  std::optional<BlockProof> block_proof;  ///< what an exact search proved, when one ran
  /// The block as an adder graph text, where every adder has two or three terms and an odd
  /// value (a block of shared digit strings may have more); empty otherwise.
  std::string block_graph;
  int32_t adder_depth = 0;  ///< stages on the longest path, each k-term adder a balanced tree
  uint32_t cell_depth = 0;  ///< cells on the longest chain from a register bit to an output bit
  std::optional<BuiltReport> built;      ///< the built circuit's cells, where a caller added them
  std::optional<ControlReport> control;  ///< the control cells, where a caller added them
  std::optional<CriticalPath> critical_path;  ///< with a library's cell delays
  int32_t pipeline_levels = 0;  ///< a stage ends after every this many adder levels; 0 none
  int32_t stages = 1;           ///< pipeline stages
  int32_t latency = 0;          ///< cycles from an input sample to the output it first enters
  std::vector<CriticalPath> stage_paths;  ///< with a library's delays, of every stage
};

/// The report of one estimate; with `timing`, also its critical path.
StructureReport MakeStructureReport(const EstimateTrace& trace, const CellTiming* timing = nullptr);

/// The digits that codes spell, most significant first: "+2^7 +2^4 +2^3 -2^1"; "0" for none.
std::string DigitsText(const DigitString& codes);

}  // namespace ventaric
