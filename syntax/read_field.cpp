#include "syntax/read_field.h"

#include <cstdint>

#include "syntax/parse_coefs.h"
#include "syntax/parse_int.h"
#include "syntax/parse_real.h"

namespace ventaric {
namespace {

int64_t& IntegerTarget(Field field, FilterParams& filter) {
  switch (field) {
    case Field::kMin:
      return filter.in_min;
    case Field::kMax:
      return filter.in_max;
    case Field::kAdd:
      return filter.add_term;
    default:  // Field::kDecim, the only other integer field
      return filter.decim;
  }
}

/// Index in the cell-cost array: area then power for INV, HA, FA, FF.
size_t CellCostIndex(Field field) {
  const auto offset = static_cast<size_t>(field);
  const auto first_area = static_cast<size_t>(Field::kInvArea);
  const auto first_power = static_cast<size_t>(Field::kInvPower);
  return offset < first_power ? 2 * (offset - first_area) : 2 * (offset - first_power) + 1;
}

double& RealTarget(Field field, InputValues& values) {
  switch (field) {
    case Field::kGain:
      return values.filter.dc_gain;
    case Field::kFs:
      return values.cost.fs_mhz;
    case Field::kAreaRatio:
      return values.cost.area_ratio;
    case Field::kPowerRatio:
      return values.cost.power_ratio;
    default:  // the eight cell figures
      return values.cost.cell_cost[CellCostIndex(field)];
  }
}

FieldUpdate CheckCoefs(std::string_view text, std::vector<int64_t>& coefs) {
  std::optional<ParsedCoefs> parsed = ParseCoefs(text, coefs);
  if (!parsed) return {FieldStatus::kInvalid, false, {}};
  if (parsed->changed) coefs = std::move(parsed->coefs);
  return {FieldStatus::kValid, parsed->changed, std::move(parsed->text)};
}

FieldUpdate CheckInt(std::string_view text, bool positive_only, int64_t& target) {
  std::optional<ParsedInt> parsed = ParseInt(text, positive_only);
  if (!parsed) return {FieldStatus::kInvalid, false, {}};
  const bool changed = parsed->value != target;
  target = parsed->value;
  return {FieldStatus::kValid, changed, std::move(parsed->text)};
}

FieldUpdate CheckReal(std::string_view text, double& target) {
  ParsedReal parsed = ParseReal(text);
  if (parsed.status == RealStatus::kOverflow) return {FieldStatus::kOverflow, false, {}};
  if (parsed.status == RealStatus::kInvalid) return {FieldStatus::kInvalid, false, {}};
  const bool changed = parsed.value != target;  // numerically: -0 equals 0
  target = parsed.value;
  return {FieldStatus::kValid, changed, std::move(parsed.text)};
}

}  // namespace

FieldUpdate ReadField(Field field, std::string_view text, InputValues& values) {
  switch (InfoOf(field).kind) {
    case FieldKind::kCoefList:
      return CheckCoefs(text, values.filter.coefs);
    case FieldKind::kInteger:
      return CheckInt(text, false, IntegerTarget(field, values.filter));
    case FieldKind::kPositiveInteger:
      return CheckInt(text, true, IntegerTarget(field, values.filter));
    case FieldKind::kReal:
      return CheckReal(text, RealTarget(field, values));
  }
  return {FieldStatus::kInvalid, false, {}};
}

}  // namespace ventaric
