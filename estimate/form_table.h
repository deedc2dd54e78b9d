#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "block/block_choice.h"
#include "cost/input_word.h"
#include "cost/sum_range.h"
#include "model/adder_graph.h"
#include "model/adder_plan.h"

namespace ventaric {

/// Builds the adder graph of a plan in one architecture, on the reduced input word, decimating
/// by `decim`, with its multiplier block (where it has one) chosen by `block`.
using GraphProducer = AdderGraph (*)(const AdderPlan& plan, const InputWord& word, int64_t decim,
                                     const BlockChoice& block);

/// One filter architecture: everything about it that is not in the graph it produces. Adding an
/// architecture is one entry here and one producer.
struct FormEntry {
  FilterForm form;
  const char* name;         ///< "direct", "transposed", "folded": options, batch keys, JSON, tables
  const char* title;        ///< the structure report's first line, or empty
  const char* description;  ///< the netlist header's line on the architecture, or empty
  GraphProducer produce;
  /// Builds its polyphase interpolator: the factor is the producer's third argument.
  GraphProducer interpolate;
  bool has_block;  ///< it has a multiplier block, which a block method chooses
  /// How its sums are counted: by the documented rules, or exactly as the circuit builds them
  /// (then a sum that needs more than 62 bits is refused).
  SumRules rules;
  bool in_all = true;  ///< "all" names it (a variant that is named on its own does not)
};

/// Every architecture, the default first.
std::span<const FormEntry> FormTable();

/// The entry of `form`.
const FormEntry& FormOf(FilterForm form);

/// The form's name: "direct", "transposed" or "folded".
inline const char* FormName(FilterForm form) { return FormOf(form).name; }

/// The form of that name, or nullopt.
std::optional<FilterForm> FormNamed(std::string_view name);

}  // namespace ventaric
