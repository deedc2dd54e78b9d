#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

#include "block/block_choice.h"
#include "engine/encode_digits.h"
#include "engine/pattern_budget.h"
#include "engine/pattern_walker.h"
#include "engine/tap_budget.h"
#include "estimate/calculate.h"
#include "estimate/estimate_trace.h"
#include "estimate/form_table.h"
#include "estimate/verify_adder_graph.h"
#include "fuzz/fuzz_check.h"
#include "model/estimate_error.h"
#include "netlist/build_bound.h"
#include "netlist/build_netlist.h"
#include "netlist/built_cells.h"
#include "netlist/netlist_error.h"

namespace {

// Reads the fuzzer's bytes as filter parameters; missing bytes read as zero.
class ParamReader {
 public:
  ParamReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool empty() const { return pos_ >= size_; }

  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  // An integer of 1, 2, 4 or 8 little-endian bytes, as a control byte picks, sign-extended, so
  // that small values are as likely as the 64-bit extremes.
  int64_t Integer() {
    const size_t bytes = size_t{1} << (Byte() & 3U);
    uint64_t value = 0;
    for (size_t i = 0; i < bytes; ++i) value |= uint64_t{Byte()} << (8 * i);
    const unsigned unused = static_cast<unsigned>(64 - 8 * bytes);
    return static_cast<int64_t>(value << unused) >> unused;
  }

  // Mostly a multiple of 1/8 near zero, sometimes any finite double (the parsers give no NaN).
  double Real() {
    const auto small = static_cast<int8_t>(Byte());
    if (small != INT8_MIN) return small / 8.0;
    const int64_t bits = Integer();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return std::isfinite(value) ? value : 0.0;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// One estimate's inputs: the form and the block method of a form that has a block, from the
// first byte, and the filter parameters. The exact block is left out: it runs a solver for
// seconds.
struct FuzzInput {
  const ventaric::FormEntry* form = nullptr;
  ventaric::BlockChoice block;
  ventaric::FilterParams params;
};

constexpr int64_t kNarrowCoef = int64_t{1} << 20;

constexpr ventaric::BlockMethod kFuzzedBlocks[] = {
    ventaric::BlockMethod::kDepth, ventaric::BlockMethod::kCse, ventaric::BlockMethod::kAdders,
    ventaric::BlockMethod::kCells};

FuzzInput ReadInput(const uint8_t* data, size_t size) {
  ParamReader reader(data, size);
  FuzzInput input;
  const std::span<const ventaric::FormEntry> forms = ventaric::FormTable();
  const uint8_t choice = reader.Byte();
  input.form = &forms[choice % forms.size()];
  input.block =
      ventaric::BlockChoiceOf(kFuzzedBlocks[(choice / forms.size()) % std::size(kFuzzedBlocks)]);
  ventaric::FilterParams& params = input.params;
  params.in_min = reader.Integer();
  params.in_max = reader.Integer();
  params.add_term = reader.Integer();
  params.dc_gain = reader.Real();
  // One byte gives the rates: a decimation, or without one an interpolation.
  const uint8_t rates = reader.Byte();
  params.decim = 1 + rates % 16;
  if (params.decim == 1) params.interp = 1 + (rates / 16) % 8;
  while (!reader.empty()) params.coefs.push_back(reader.Integer());
  // The searches of the fewest adders take seconds on wide coefficients under the sanitizers;
  // they run the same code on narrow ones.
  const bool wide = std::any_of(params.coefs.begin(), params.coefs.end(),
                                [](int64_t c) { return c <= -kNarrowCoef || c >= kNarrowCoef; });
  if (wide && input.block.method != ventaric::BlockMethod::kCse)
    input.block.method = ventaric::BlockMethod::kDepth;
  return input;
}

// The taps that the estimate keeps: from the first to the last nonzero coefficient.
std::span<const int64_t> Taps(const std::vector<int64_t>& coefs) {
  const auto nonzero = [](int64_t c) { return c != 0; };
  const auto last = std::find_if(coefs.rbegin(), coefs.rend(), nonzero).base();
  const auto first = std::find_if(coefs.begin(), last, nonzero);
  return {first, last};
}

// Filters near the budget take many seconds under the sanitizers; they run the same code as
// smaller ones, so they are not estimated.
constexpr uint64_t kFuzzPatterns = uint64_t{1} << 16;

// Netlists beyond this many cells are not built: building is linear in the cells, and larger
// ones only slow the fuzzer down.
constexpr uint64_t kFuzzBuiltCells = uint64_t{1} << 14;

uint64_t Patterns(std::span<const int64_t> taps) {
  uint64_t patterns = 0;
  for (const int64_t c : taps) patterns += ventaric::PatternCount(ventaric::EncodeDigits(c).size());
  return patterns;
}

// Runs the estimate, or checks that it was abandoned for a reason that the filter and its form
// allow: too large exactly beyond the budgets, too wide or too heavily weighted only in a form
// counted as the circuit builds it, and not symmetric only in the folded form.
std::optional<ventaric::EstimateTrace> Estimate(const FuzzInput& input, bool within_budget) {
  const bool exact = input.form->rules == ventaric::SumRules::kExact;
  try {
    return ventaric::TraceEstimate(input.params, input.form->form, input.block);
  } catch (const ventaric::FilterTooLarge&) {
    VENTARIC_FUZZ_CHECK(!within_budget);
  } catch (const ventaric::InvalidFloatingPointOperation&) {
    VENTARIC_FUZZ_CHECK(within_budget);
  } catch (const ventaric::SumTooWide&) {
    VENTARIC_FUZZ_CHECK(within_budget && exact);
  } catch (const ventaric::WeightsTooLarge&) {
    VENTARIC_FUZZ_CHECK(within_budget && exact);
  } catch (const ventaric::NotSymmetric&) {
    VENTARIC_FUZZ_CHECK(within_budget && input.form->form == ventaric::FilterForm::kFolded);
  }
  return std::nullopt;
}

// The tallies are the same on a second run (and those of Calculate for the direct form); the
// adders and the input inverter weigh as often as they run per output sample.
void CheckTallies(const FuzzInput& input, const ventaric::EstimateTrace& trace) {
  const ventaric::Tallies& tallies = trace.counts.tallies;
  VENTARIC_FUZZ_CHECK(
      ventaric::TraceEstimate(input.params, input.form->form, input.block).counts.tallies ==
      tallies);
  if (input.form->form == ventaric::FilterForm::kDirect) {
    VENTARIC_FUZZ_CHECK(ventaric::Calculate(input.params) == tallies);
  }
  // Every form runs its adders at its output's rate, the input inverter at the input's.
  const ventaric::AdderGraph& graph = trace.graph;
  const auto runs = static_cast<uint32_t>(ventaric::RunsPerOutput(graph, graph.output()));
  const uint32_t inverter = graph.input_inverter ? 1 : 0;
  const auto inverter_runs =
      static_cast<uint32_t>(ventaric::RunsPerOutput(graph, graph.nodes.front()));
  for (const size_t kind : {size_t{ventaric::kInv}, size_t{ventaric::kHa}, size_t{ventaric::kFa}}) {
    // Tallies wrap modulo 2^32, and so does their weighing.
    const uint32_t apart = kind == ventaric::kInv ? inverter : 0;
    VENTARIC_FUZZ_CHECK(static_cast<uint32_t>(tallies.power_cnt[kind]) ==
                        (static_cast<uint32_t>(tallies.area_cnt[kind]) - apart) * runs +
                            apart * inverter_runs);
  }
  // Only an interpolator's commutator works more often than once per input sample.
  if (input.params.decim == 1 && input.params.interp == 1) {
    VENTARIC_FUZZ_CHECK(tallies.area_cnt == tallies.power_cnt);
  }
}

// A filter small enough to build has a netlist with the estimate's cells: all of them in a form
// counted exactly, and otherwise the same cells wherever BuiltDifference gives no reason.
void CheckBuiltCells(const FuzzInput& input, const ventaric::EstimateTrace& trace) {
  if (ventaric::CellsToBuild(trace) > kFuzzBuiltCells) return;
  const bool exact = input.form->rules == ventaric::SumRules::kExact;
  try {
    const ventaric::Netlist netlist = ventaric::BuildNetlist(trace);
    const bool same = ventaric::BuiltCounts(netlist) == trace.counts.tallies.area_cnt;
    VENTARIC_FUZZ_CHECK(same || !exact);
    VENTARIC_FUZZ_CHECK(same == ventaric::BuiltDifference(netlist, trace).empty());
  } catch (const ventaric::NetlistTooWide&) {
    // A form counted exactly refuses such a sum when it counts it; a filter without taps has no
    // sum, but the builder still refuses its input word when the range needs more than 62 bits.
    VENTARIC_FUZZ_CHECK(!exact || trace.plan.taps.empty());
  }
}

}  // namespace

// Any filter parameters in any form: the estimate gives tallies or is abandoned for a stated
// reason, refuses exactly the filters beyond its tap and pattern budgets, produces a graph that
// VerifyAdderGraph accepts, gives the same tallies twice, weighs the adders by how often they
// run, and counts the cells that its netlist builds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzInput input = ReadInput(data, size);
  const std::span<const int64_t> taps = Taps(input.params.coefs);
  const uint64_t patterns = Patterns(taps);
  const bool within_budget = taps.size() * ventaric::kTapWork <= ventaric::kEstimateMaskBudget &&
                             patterns <= ventaric::kEstimateMaskBudget;
  if (within_budget && patterns > kFuzzPatterns) return 0;
  const std::optional<ventaric::EstimateTrace> trace = Estimate(input, within_budget);
  if (!trace) return 0;
  VENTARIC_FUZZ_CHECK(within_budget);
  VENTARIC_FUZZ_CHECK(ventaric::VerifyAdderGraph(trace->graph).empty());
  CheckTallies(input, *trace);
  CheckBuiltCells(input, *trace);
  return 0;
}
