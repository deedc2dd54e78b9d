#include "app/recalc_cycle.h"

#include "estimate/score_summary.h"
#include "model/estimate_error.h"
#include "syntax/parse_real.h"
#include "syntax/read_field.h"

namespace ventaric {
namespace {

BoxOutcome Invalid(std::string_view text) { return {false, std::string(text)}; }

}  // namespace

CycleOutcome RecalcCycle::Run(const BoxTexts& texts, int style_index, bool has_sender) {
  const auto style = static_cast<uint8_t>(style_index);
  Flags flags;
  flags.FilterChanged = !has_sender || style != StyleIdx || choice_changed_;
  StyleIdx = style;
  choice_changed_ = false;
  CycleOutcome outcome;
  CheckBoxes(texts, flags, outcome);
  if (flags.overflow) outcome.message = std::string(kFloatingPointOverflow) + ".";
  if (!flags.AllValid) {
    filter_pending_ = filter_pending_ || flags.FilterChanged;
    cost_pending_ = cost_pending_ || flags.CostChanged;
    return outcome;
  }
  const bool filter_changed = flags.FilterChanged || filter_pending_;
  const bool cost_changed = flags.CostChanged || cost_pending_;
  filter_pending_ = false;
  cost_pending_ = false;
  if (filter_changed && !Estimate(outcome)) return outcome;
  outcome.results_visible = true;
  if (filter_changed || cost_changed) outcome.results = Texts();
  return outcome;
}

void RecalcCycle::CheckBoxes(const BoxTexts& texts, Flags& flags, CycleOutcome& outcome) {
  for (const FieldInfo& info : kFields) {
    const auto index = static_cast<size_t>(info.field);
    outcome.boxes[index] = CheckBox(info, texts[index], flags);
  }
}

// A box that reads stores its value and raises its group's flag when the value changed; one
// that does not, or holds more than the settings file keeps, clears AllValid and keeps its
// text as typed.
BoxOutcome RecalcCycle::CheckBox(const FieldInfo& info, std::string_view text, Flags& flags) {
  if (text.size() > kMaxBoxTextBytes) {
    flags.AllValid = false;
    return Invalid(text);
  }
  FieldUpdate update = ReadField(info.field, text, values_);
  if (update.status != FieldStatus::kValid) {
    flags.AllValid = false;
    flags.overflow = flags.overflow || update.status == FieldStatus::kOverflow;
    return Invalid(text);
  }
  if (update.changed) {
    (info.group == FieldGroup::kFilter ? flags.FilterChanged : flags.CostChanged) = true;
  }
  return {true, std::move(update.text)};
}

// Runs the estimate; when it has to be abandoned the results are hidden and the change stays
// pending, so the old tallies are never shown for the new values. The reason is reported once:
// while the filter values stay those that failed, the estimate is not tried again.
bool RecalcCycle::Estimate(CycleOutcome& outcome) {
  if (failed_filter_ ==
      std::tuple(values_.filter, form(), block_.method, pipelining_.levels, pipelining_.clock_hz)) {
    filter_pending_ = true;
    return false;
  }
  try {
    trace_ = estimate_(values_.filter, form(), block_, pipelining_);
    tallies_ = trace_->counts.tallies;
    failed_filter_.reset();
    return true;
  } catch (const AbandonedEstimate& error) {
    trace_.reset();
    filter_pending_ = true;
    failed_filter_ =
        std::tuple(values_.filter, form(), block_.method, pipelining_.levels, pipelining_.clock_hz);
    outcome.message = std::string(error.what()) + ".";
    return false;
  }
}

void RecalcCycle::SetBlockMethod(BlockMethod method) {
  if (method == block_.method) return;
  block_.method = method;
  choice_changed_ = true;
}

void RecalcCycle::SetFolded(bool folded) {
  if (folded == folded_) return;
  folded_ = folded;
  choice_changed_ = true;
}

void RecalcCycle::SetPipelineLevels(int32_t levels) {
  if (levels == pipelining_.levels && !pipelining_.clock_hz) return;
  pipelining_ = {levels, std::nullopt, std::nullopt};
  choice_changed_ = true;
}

void RecalcCycle::SetPipelineClock(double clock_hz, const CellTiming& timing) {
  pipelining_ = {0, clock_hz, timing};
  choice_changed_ = true;
}

void RecalcCycle::SetOutputCut(uint8_t bits, Rounding rounding) {
  if (bits == values_.filter.output_bits && rounding == values_.filter.rounding) return;
  values_.filter.output_bits = bits;
  values_.filter.rounding = rounding;
  choice_changed_ = true;
}

void RecalcCycle::SetInterp(int64_t interp) {
  if (interp == values_.filter.interp) return;
  values_.filter.interp = interp;
  choice_changed_ = true;
}

ResultTexts RecalcCycle::Texts() const {
  ResultTexts texts;
  for (size_t k = 0; k < texts.counts.size(); ++k) {
    texts.counts[k] = std::to_string(tallies_.area_cnt[k]);
  }
  ScoreSummary score = Score(tallies_, values_.cost, values_.filter.decim);
  texts.area = std::move(score.area_text);
  texts.power = std::move(score.power_text);
  return texts;
}

}  // namespace ventaric
