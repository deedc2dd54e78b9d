#include "cost/score.h"

#include <cstddef>
#include <limits>

namespace ventaric {
namespace {

// The score is defined in the x87 extended format: a 64-bit significand.
static_assert(std::numeric_limits<long double>::digits == 64);

/// The counts times one column of the cell costs, summed over INV, HA, FA, FF in this order;
/// each product and sum is formed in extended precision and rounded to a double at every step.
double WeightedSum(const CellCounts& counts, const CellCost& cell_cost, CostFigure figure_kind) {
  double sum = 0.0;
  for (std::size_t kind = 0; kind < counts.size(); ++kind) {
    const long double figure = cell_cost[CostIndex(static_cast<CellKind>(kind), figure_kind)];
    sum = static_cast<double>(static_cast<long double>(sum) +
                              static_cast<long double>(counts[kind]) * figure);
  }
  return sum;
}

}  // namespace

double Area(const CellCounts& area_cnt, const CellCost& cell_cost, double area_ratio) {
  constexpr long double kMicro = 1e-6L;  // squm to sqmm
  const long double sum = WeightedSum(area_cnt, cell_cost, CostFigure::kArea);
  return static_cast<double>(sum * area_ratio * kMicro);
}

double Power(const CellCounts& power_cnt, const CellCost& cell_cost, double power_ratio,
             double fs_mhz, int64_t decim) {
  const long double sum = WeightedSum(power_cnt, cell_cost, CostFigure::kPower);
  return static_cast<double>(sum * power_ratio * fs_mhz / static_cast<long double>(decim));
}

}  // namespace ventaric
