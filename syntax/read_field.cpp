#include "syntax/read_field.h"

#include <cstdint>
#include <variant>
#include <vector>

#include "syntax/parse_coefs.h"
#include "syntax/parse_int.h"
#include "syntax/parse_real.h"

namespace ventaric {
namespace {

/// Where a field's value goes: the coefficient list, an integer or a real parameter.
using Target = std::variant<std::vector<int64_t>*, int64_t*, double*>;

// One case per field, so that the compiler reports a field without a target.
Target TargetOf(Field field, InputValues& values) {
  FilterParams& filter = values.filter;
  CostParams& cost = values.cost;
  switch (field) {
    case Field::kCoefs:
      return &filter.coefs;
    case Field::kMin:
      return &filter.in_min;
    case Field::kMax:
      return &filter.in_max;
    case Field::kAdd:
      return &filter.add_term;
    case Field::kGain:
      return &filter.dc_gain;
    case Field::kFs:
      return &cost.fs_mhz;
    case Field::kDecim:
      return &filter.decim;
    case Field::kInvArea:
      return &cost.cell_cost[CostIndex(kInv, CostFigure::kArea)];
    case Field::kInvPower:
      return &cost.cell_cost[CostIndex(kInv, CostFigure::kPower)];
    case Field::kHaArea:
      return &cost.cell_cost[CostIndex(kHa, CostFigure::kArea)];
    case Field::kHaPower:
      return &cost.cell_cost[CostIndex(kHa, CostFigure::kPower)];
    case Field::kFaArea:
      return &cost.cell_cost[CostIndex(kFa, CostFigure::kArea)];
    case Field::kFaPower:
      return &cost.cell_cost[CostIndex(kFa, CostFigure::kPower)];
    case Field::kFfArea:
      return &cost.cell_cost[CostIndex(kFf, CostFigure::kArea)];
    case Field::kFfPower:
      return &cost.cell_cost[CostIndex(kFf, CostFigure::kPower)];
    case Field::kAreaRatio:
      return &cost.area_ratio;
    case Field::kPowerRatio:
      return &cost.power_ratio;
  }
  return &filter.coefs;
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

// The field table's kind must match the field's target; a mismatch throws bad_variant_access.
FieldUpdate ReadField(Field field, std::string_view text, InputValues& values) {
  const Target target = TargetOf(field, values);
  switch (InfoOf(field).kind) {
    case FieldKind::kCoefList:
      return CheckCoefs(text, *std::get<std::vector<int64_t>*>(target));
    case FieldKind::kInteger:
      return CheckInt(text, false, *std::get<int64_t*>(target));
    case FieldKind::kPositiveInteger:
      return CheckInt(text, true, *std::get<int64_t*>(target));
    case FieldKind::kReal:
      return CheckReal(text, *std::get<double*>(target));
  }
  return {FieldStatus::kInvalid, false, {}};
}

}  // namespace ventaric
