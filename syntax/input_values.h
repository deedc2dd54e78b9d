#pragma once

#include <array>
#include <string>

#include "model/cell_cost.h"
#include "model/filter_params.h"
#include "syntax/input_fields.h"

namespace ventaric {

/// The texts of the seventeen input fields, indexed by Field.
using FieldTexts = std::array<std::string, kFields.size()>;

/// The parameters that only the score reads.
struct CostParams {
  double fs_mhz = 0.0;       ///< input sample rate, MHz
  CellCost cell_cost{};      ///< area (squm), power (uW/MHz) for INV, HA, FA, FF
  double area_ratio = 0.0;   ///< overhead factor on the area
  double power_ratio = 0.0;  ///< overhead factor on the power
};

/// Everything the input fields give: what the estimate reads and what the score reads.
struct InputValues {
  FilterParams filter;
  CostParams cost;
};

/// How a field's text reads: valid, not valid, or a real beyond the double range.
enum class FieldStatus { kValid, kInvalid, kOverflow };

}  // namespace ventaric
