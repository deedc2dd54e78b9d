#include "report/liberty_json.h"

#include <utility>

#include "report/library_estimate.h"

namespace ventaric {
namespace {

nlohmann::ordered_json PathJson(const std::optional<CriticalPath>& path) {
  if (!path) return nullptr;
  constexpr double kNano = 1e9;
  return {{"clock_to_q_ns", path->clock_to_q_s * kNano},
          {"adders_ns", path->adders_s * kNano},
          {"setup_ns", path->setup_s * kNano},
          {"period_ns", path->PeriodS() * kNano},
          {"cell_depth", path->cell_depth},
          {"max_rate_mhz", path->MaxRateHz() * 1e-6}};
}

}  // namespace

void AddLibertyJson(const LibraryFigures& figures, const EstimateTrace& trace, double area_sqmm,
                    bool reset, nlohmann::ordered_json& json) {
  const Tallies& tallies = trace.counts.tallies;
  const std::optional<CriticalPath> path = LibraryPathOf(figures, trace);
  nlohmann::ordered_json liberty;
  liberty["library"] = figures.library;
  liberty["activity"] = figures.activity;
  for (const KindFigures& kind : figures.kinds) {
    liberty["cells"].push_back(kind.cell);
    liberty["area_squm"].push_back(kind.area_squm);
    liberty["power_uw_per_mhz"].push_back(kind.power_uw_per_mhz);
    liberty["leakage_uw"].push_back(kind.leakage_uw ? nlohmann::ordered_json(*kind.leakage_uw)
                                                    : nlohmann::ordered_json(nullptr));
  }
  const std::optional<double> total = TotalLeakage(figures, tallies);
  liberty["leakage_total_uw"] = total ? nlohmann::ordered_json(*total) : nullptr;
  liberty["critical_path"] = PathJson(path);
  const std::optional<ControlEstimate> control = LibraryControlCells(figures, trace, reset);
  if (control && control->counts != ControlCounts{}) {
    liberty["control_cells"] = control->counts;
    liberty["control_area_squm"] = control->area_squm;
    liberty["area_with_control_sqmm"] = area_sqmm + control->area_squm * 1e-6;
  }
  json["liberty"] = std::move(liberty);
}

}  // namespace ventaric
