#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "app/settings_file.h"
#include "estimate/estimate_trace.h"
#include "model/filter_params.h"
#include "model/tallies.h"
#include "syntax/input_fields.h"
#include "syntax/input_values.h"

namespace ventaric {

/// The input boxes' 8-bit texts, indexed by Field (check order).
using BoxTexts = std::array<std::string, kBoxCount>;

/// How one box came out of a cycle: valid (normalised text) or not (text as typed).
struct BoxOutcome {
  bool valid = false;
  std::string text;
};

/// The texts of the six result boxes: counts INV, HA, FA, FF, then area and power.
struct ResultTexts {
  std::array<std::string, 4> counts;
  std::string area;
  std::string power;
};

/// What one cycle asks the window to show.
struct CycleOutcome {
  std::array<BoxOutcome, kBoxCount> boxes;  ///< indexed by Field
  bool results_visible = false;
  std::optional<ResultTexts> results;  ///< new result texts; none leaves them as they are
  std::optional<std::string> message;  ///< an error to report once the cycle has ended
};

/// The recalculation cycle: checks every box, stores the values that parse, estimates when a
/// filter parameter changed and rescores when a cost parameter changed. Changes accepted
/// while some box is invalid stay pending until a cycle in which all boxes are valid, so the
/// results shown always belong to the values stored.
class RecalcCycle {
 public:
  /// How the cycle runs an estimate: TraceEstimate, or a caller's wrapper around it.
  using EstimateFn = std::function<EstimateTrace(const FilterParams&, FilterForm,
                                                 const BlockChoice&, const Pipelining&)>;

  explicit RecalcCycle(EstimateFn estimate = TraceEstimate) : estimate_(std::move(estimate)) {}

  /// Runs one cycle. `style_index` is the structure list's index (-1 for none); without a
  /// sender (the first cycle) an estimate is always asked for.
  CycleOutcome Run(const BoxTexts& texts, int style_index, bool has_sender);

  /// The filter parameters stored so far.
  const FilterParams& filter() const { return values_.filter; }
  /// The cost parameters stored so far.
  const CostParams& cost() const { return values_.cost; }
  /// The tallies of the last estimate.
  const Tallies& tallies() const { return tallies_; }
  /// How the last estimate was built; none before the first estimate or after an abandoned one.
  const std::optional<EstimateTrace>& trace() const { return trace_; }
  /// Chooses how the transposed form's multiplier block is made; the next cycle estimates again
  /// when the choice changed.
  void SetBlockMethod(BlockMethod method);
  BlockMethod block_method() const { return block_.method; }
  /// Chooses whether the list's direct form is built folded; the next cycle estimates again when
  /// the choice changed.
  void SetFolded(bool folded);
  bool folded() const { return folded_; }
  /// Chooses the pipelining of every form: a register stage after every `levels` adder levels,
  /// 0 none; the next cycle estimates again when the choice changed.
  void SetPipelineLevels(int32_t levels);
  int32_t pipeline_levels() const { return pipelining_.levels; }
  /// Chooses the output bits kept (0 every bit) and their rounding; the next cycle estimates
  /// again when the choice changed.
  void SetOutputCut(uint8_t bits, Rounding rounding);
  uint8_t output_bits() const { return values_.filter.output_bits; }
  /// Chooses the interpolation factor, 1 for none; the next cycle estimates again when the
  /// choice changed.
  void SetInterp(int64_t interp);
  int64_t interp() const { return values_.filter.interp; }
  Rounding rounding() const { return values_.filter.rounding; }
  /// Chooses the fewest pipeline registers of every form that meet `clock_hz` with `timing`,
  /// the library's delays, in place of the levels; the next cycle estimates again.
  void SetPipelineClock(double clock_hz, const CellTiming& timing);
  /// The clock the pipelining meets, when it meets one.
  const std::optional<double>& pipeline_clock() const { return pipelining_.clock_hz; }

  /// Low 8 bits of the list index seen by the last cycle.
  uint8_t style_idx() const { return StyleIdx; }
  /// The form the list's index chooses: item 1 the transposed form, anything else the direct
  /// form, folded when chosen so.
  FilterForm form() const {
    if (StyleIdx == 1) return FilterForm::kTransposed;
    return folded_ ? FilterForm::kFolded : FilterForm::kDirect;
  }

 private:
  struct Flags {
    bool AllValid = true;
    bool FilterChanged = false;
    bool CostChanged = false;
    bool overflow = false;
  };

  void CheckBoxes(const BoxTexts& texts, Flags& flags, CycleOutcome& outcome);
  BoxOutcome CheckBox(const FieldInfo& info, std::string_view text, Flags& flags);
  bool Estimate(CycleOutcome& outcome);
  ResultTexts Texts() const;

  EstimateFn estimate_;
  uint8_t StyleIdx = 0;
  BlockChoice block_;
  bool folded_ = false;
  Pipelining pipelining_;
  bool choice_changed_ = false;  ///< the block method or the folding changed since the last cycle
  InputValues values_;
  Tallies tallies_;
  std::optional<EstimateTrace> trace_;
  bool filter_pending_ = false;
  /// The values, form and block method of an estimate that was abandoned.
  std::optional<std::tuple<FilterParams, FilterForm, BlockMethod, int32_t, std::optional<double>>>
      failed_filter_;
  bool cost_pending_ = false;
};

}  // namespace ventaric
