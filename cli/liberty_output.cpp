#include "cli/liberty_output.h"

#include <optional>

#include "model/quoted_text.h"

namespace ventaric {
namespace {

/// The leakage of all cells of the estimate in uW; empty when a cell's leakage is not given.
std::optional<double> TotalLeakage(const LibraryFigures& figures, const Tallies& tallies) {
  double total = 0.0;
  for (const CellKind kind : kCellKinds) {
    const std::optional<double>& leakage = figures.kinds[kind].leakage_uw;
    if (!leakage) return std::nullopt;
    total += tallies.area_cnt[kind] * *leakage;
  }
  return total;
}

std::string Label(std::string_view label, size_t width) {
  std::string text(label);
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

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

std::optional<CriticalPath> LibraryPathOf(const LibraryFigures& figures,
                                          const EstimateTrace& trace) {
  if (!figures.timing) return std::nullopt;
  return CriticalPathOf(trace, *figures.timing);
}

void AddLibertyJson(const LibraryFigures& figures, const Tallies& tallies,
                    const std::optional<CriticalPath>& path, nlohmann::ordered_json& json) {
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
  json["liberty"] = std::move(liberty);
}

std::string LibertyLines(const LibraryFigures& figures, const Tallies& tallies,
                         const std::optional<CriticalPath>& path, size_t label_width) {
  std::string cells = Label("cells", label_width);
  std::string leakage = Label("leakage", label_width);
  const std::optional<double> total = TotalLeakage(figures, tallies);
  leakage += total ? FigureText(*total) + " uW;" : std::string("not given;");
  for (const CellKind kind : kCellKinds) {
    const KindFigures& chosen = figures.kinds[kind];
    const std::string name(KindName(kind));
    cells += name + " " + chosen.cell + (kind == kFf ? "" : ", ");
    leakage +=
        " " + name + " " + (chosen.leakage_uw ? FigureText(*chosen.leakage_uw) : std::string("-"));
  }
  cells += " (" + Escape(figures.library) + ", activity " + FigureText(figures.activity) + ")\n";
  const std::string timing =
      path ? Label("timing", label_width) + CriticalPathText(*path) + "\n" : std::string();
  return cells + leakage + " uW per cell\n" + timing;
}

}  // namespace ventaric
