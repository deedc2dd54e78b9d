/*
 * Counts the subexpressions one by one through a single shared accumulator, each term placed with
 * the results counted so far at hand.
 */
#include "cost/subexpression_accounting.h"

#include "cost/place_term.h"

namespace ventaric {

std::vector<AdderCount> CountSubexpressions(const AdderPlan& plan, ColumnAccumulator& columns) {
  // Sized once, so the references handed to ResetSum stay valid.
  std::vector<AdderCount> counted(plan.subexpressions.size());
  for (size_t i = 0; i < plan.subexpressions.size(); ++i) {
    columns.ResetSum(counted[i]);
    for (const PlanTerm& term : plan.subexpressions[i].terms) {
      PlaceTerm(term, plan.tap_cnt(), counted, columns);
    }
    columns.ResolveNeg();
    columns.CountCols(false);
  }
  return counted;
}

}  // namespace ventaric
