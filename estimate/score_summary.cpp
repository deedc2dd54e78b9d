#include "estimate/score_summary.h"

#include "cost/number_text.h"
#include "cost/score.h"

namespace ventaric {

ScoreSummary Score(const Tallies& tallies, const CostParams& cost, int64_t decim) {
  ScoreSummary summary;
  summary.area_sqmm = Area(tallies.area_cnt, cost.cell_cost, cost.area_ratio);
  summary.power_uw = Power(tallies.power_cnt, cost.cell_cost, cost.power_ratio, cost.fs_mhz, decim);
  summary.area_text = ScoreText(summary.area_sqmm);
  summary.power_text = ScoreText(summary.power_uw);
  return summary;
}

}  // namespace ventaric
