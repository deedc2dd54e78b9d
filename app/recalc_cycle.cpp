#include "app/recalc_cycle.h"

#include "cost/number_text.h"
#include "engine/calculate.h"
#include "engine/estimate_error.h"
#include "syntax/input_fields.h"
#include "syntax/parse_coefs.h"
#include "syntax/parse_int.h"
#include "syntax/parse_real.h"

namespace ventaric {
namespace {

int64_t& IntTarget(Field field, FilterParams& filter) {
  switch (field) {
    case Field::kMin:
      return filter.in_min;
    case Field::kMax:
      return filter.in_max;
    case Field::kAdd:
      return filter.add_term;
    default:
      return filter.decim;
  }
}

// Cell figures are kept area then power, cell by cell.
size_t CellCostIndex(Field field) {
  const auto index = static_cast<size_t>(field);
  const auto first_area = static_cast<size_t>(Field::kInvArea);
  const auto first_power = static_cast<size_t>(Field::kInvPower);
  return index < first_power ? 2 * (index - first_area) : 2 * (index - first_power) + 1;
}

double& RealTarget(Field field, FilterParams& filter, CostValues& cost) {
  switch (field) {
    case Field::kGain:
      return filter.dc_gain;
    case Field::kFs:
      return cost.fs_mhz;
    case Field::kAreaRatio:
      return cost.area_ratio;
    case Field::kPowerRatio:
      return cost.power_ratio;
    default:
      return cost.cell_cost[CellCostIndex(field)];
  }
}

BoxOutcome Invalid(std::string_view text) { return {false, std::string(text)}; }

}  // namespace

CycleOutcome RecalcCycle::Run(const BoxTexts& texts, int style_index, bool has_sender) {
  const auto style = static_cast<uint8_t>(style_index);
  Flags flags;
  flags.FilterChanged = !has_sender || style != StyleIdx;
  StyleIdx = style;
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
    const std::string& text = texts[index];
    bool& changed = info.group == FieldGroup::kFilter ? flags.FilterChanged : flags.CostChanged;
    switch (info.kind) {
      case FieldKind::kCoefList:
        outcome.boxes[index] = CheckCoefs(text, flags);
        break;
      case FieldKind::kInteger:
      case FieldKind::kPositiveInteger:
        outcome.boxes[index] = CheckInt(text, info.kind == FieldKind::kPositiveInteger,
                                        IntTarget(info.field, filter_), changed, flags);
        break;
      case FieldKind::kReal:
        outcome.boxes[index] =
            CheckReal(text, RealTarget(info.field, filter_, cost_), changed, flags);
        break;
    }
  }
}

BoxOutcome RecalcCycle::CheckCoefs(std::string_view text, Flags& flags) {
  std::optional<ParsedCoefs> parsed = ParseCoefs(text, filter_.coefs);
  if (!parsed) {
    flags.AllValid = false;
    return Invalid(text);
  }
  if (parsed->changed) {
    filter_.coefs = std::move(parsed->coefs);
    flags.FilterChanged = true;
  }
  return {true, std::move(parsed->text)};
}

BoxOutcome RecalcCycle::CheckInt(std::string_view text, bool positive_only, int64_t& target,
                                 bool& changed, Flags& flags) {
  std::optional<ParsedInt> parsed = ParseInt(text, positive_only);
  if (!parsed) {
    flags.AllValid = false;
    return Invalid(text);
  }
  if (parsed->value != target) changed = true;
  target = parsed->value;
  return {true, std::move(parsed->text)};
}

BoxOutcome RecalcCycle::CheckReal(std::string_view text, double& target, bool& changed,
                                  Flags& flags) {
  ParsedReal parsed = ParseReal(text);
  if (parsed.status != RealStatus::kValid) {
    flags.AllValid = false;
    flags.overflow = flags.overflow || parsed.status == RealStatus::kOverflow;
    return Invalid(text);
  }
  if (parsed.value != target) changed = true;  // numerically: -0 equals 0
  target = parsed.value;
  return {true, std::move(parsed.text)};
}

// Runs the estimate; when it has to be abandoned the results are hidden and the change stays
// pending, so the old tallies are never shown for the new values.
bool RecalcCycle::Estimate(CycleOutcome& outcome) {
  try {
    tallies_ = Calculate(filter_);
    return true;
  } catch (const InvalidFloatingPointOperation& error) {
    filter_pending_ = true;
    outcome.message = std::string(error.what()) + ".";
    return false;
  }
}

ResultTexts RecalcCycle::Texts() const {
  ResultTexts texts;
  for (size_t k = 0; k < texts.counts.size(); ++k) {
    texts.counts[k] = std::to_string(tallies_.area_cnt[k]);
  }
  texts.area = ScoreText(Area(tallies_.area_cnt, cost_.cell_cost, cost_.area_ratio));
  texts.power = ScoreText(
      Power(tallies_.power_cnt, cost_.cell_cost, cost_.power_ratio, cost_.fs_mhz, filter_.decim));
  return texts;
}

}  // namespace ventaric
