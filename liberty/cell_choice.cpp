#include "liberty/cell_choice.h"

#include <limits>

#include "model/quoted_text.h"

namespace ventaric {
namespace {

Expected<ChosenCell> NamedCell(const LibertyLibrary& library, CellKind kind,
                               const std::string& name) {
  for (const LibertyCell& cell : library.cells) {
    if (cell.name != name) continue;
    Expected<CellPorts> ports = MatchCell(cell, kind);
    if (!ports) {
      return LibertyError(cell.line, "cell " + name + " is not " +
                                         std::string(KindDescription(kind)) + ": " +
                                         ports.error().message);
    }
    return ChosenCell{&cell, std::move(*ports)};
  }
  return LibertyError(0, "expected a cell " + Quote(name) + " for " + std::string(KindName(kind)) +
                             ", found none of that name");
}

/// Orders candidates: fewer ties (no clear or preset) first, then the smaller area.
bool Better(const ChosenCell& a, const ChosenCell& b) {
  if (a.ports.ties.empty() != b.ports.ties.empty()) return a.ports.ties.empty();
  const double inf = std::numeric_limits<double>::infinity();
  return a.cell->area.value_or(inf) < b.cell->area.value_or(inf);
}

Expected<ChosenCell> SmallestCell(const LibertyLibrary& library, CellKind kind) {
  std::optional<ChosenCell> best;
  for (const LibertyCell& cell : library.cells) {
    if (cell.dont_use) continue;
    Expected<CellPorts> ports = MatchCell(cell, kind);
    if (!ports) continue;
    ChosenCell candidate{&cell, std::move(*ports)};
    if (!best || Better(candidate, *best)) best = std::move(candidate);
  }
  if (!best) {
    return LibertyError(0, "expected a cell that is " + std::string(KindDescription(kind)) +
                               " for " + std::string(KindName(kind)) + ", found none");
  }
  return std::move(*best);
}

}  // namespace

Expected<std::array<ChosenCell, 4>> ChooseCells(const LibertyLibrary& library,
                                                const CellNames& names) {
  std::array<ChosenCell, 4> chosen;
  for (const CellKind kind : kCellKinds) {
    const size_t k = static_cast<size_t>(kind);
    Expected<ChosenCell> cell =
        names[k] ? NamedCell(library, kind, *names[k]) : SmallestCell(library, kind);
    if (!cell) return std::move(cell).error();
    chosen[k] = std::move(*cell);
  }
  return chosen;
}

std::optional<MuxCell> ChooseMux(const LibertyLibrary& library) {
  std::optional<MuxCell> best;
  double best_area = std::numeric_limits<double>::infinity();
  for (const LibertyCell& cell : library.cells) {
    if (cell.dont_use) continue;
    Expected<MuxCell> mux = MatchMux(cell);
    const double area = cell.area.value_or(std::numeric_limits<double>::infinity());
    if (!mux || (best && area >= best_area)) continue;
    best = std::move(*mux);
    best_area = area;
  }
  return best;
}

}  // namespace ventaric
