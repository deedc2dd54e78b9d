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

// A number, or null for a figure not given.
nlohmann::ordered_json OptionalJson(const std::optional<double>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// The control cells' figures and the result's with them.
void AddControlJson(const ControlEstimate& control, const EstimateResult& result,
                    const std::optional<double>& leakage_uw, nlohmann::ordered_json& liberty) {
  liberty["control_cells"] = control.counts;
  liberty["control_area_squm"] = control.area_squm;
  liberty["control_power_uw"] = control.power_uw;
  liberty["control_leakage_uw"] = OptionalJson(control.leakage_uw);
  liberty["area_with_control_sqmm"] = result.area_sqmm + control.area_squm * 1e-6;
  liberty["power_with_control_uw"] = result.power_uw + control.power_uw;
  liberty["leakage_with_control_uw"] = OptionalJson(
      leakage_uw && control.leakage_uw ? std::optional<double>(*leakage_uw + *control.leakage_uw)
                                       : std::nullopt);
}

}  // namespace

void AddLibertyJson(const LibraryFigures& figures, const EstimateResult& result, bool reset,
                    nlohmann::ordered_json& json) {
  const EstimateTrace& trace = result.trace;
  const Tallies& tallies = trace.counts.tallies;
  const std::optional<CriticalPath> path = LibraryPathOf(figures, trace);
  nlohmann::ordered_json liberty;
  liberty["library"] = figures.library;
  liberty["activity"] = figures.activity;
  for (const KindFigures& kind : figures.kinds) {
    liberty["cells"].push_back(kind.cell);
    liberty["area_squm"].push_back(kind.area_squm);
    liberty["power_uw_per_mhz"].push_back(kind.power_uw_per_mhz);
    liberty["leakage_uw"].push_back(OptionalJson(kind.leakage_uw));
  }
  const std::optional<double> total = TotalLeakage(figures, tallies);
  liberty["leakage_total_uw"] = OptionalJson(total);
  liberty["critical_path"] = PathJson(path);
  const std::optional<ControlEstimate> control = LibraryControlCells(figures, result, reset);
  if (control && control->counts != ControlCounts{})
    AddControlJson(*control, result, total, liberty);
  json["liberty"] = std::move(liberty);
}

}  // namespace ventaric
