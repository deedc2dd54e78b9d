#include "liberty/cell_choice.h"

#include <limits>

#include "model/quoted_text.h"

namespace ventaric {
namespace {

std::variant<ChosenCell, LibertyFault> NamedCell(const LibertyLibrary& library, CellKind kind,
                                                 const std::string& name) {
  for (const LibertyCell& cell : library.cells) {
    if (cell.name != name) continue;
    std::variant<CellPorts, std::string> ports = MatchCell(cell, kind);
    if (const auto* reason = std::get_if<std::string>(&ports)) {
      return LibertyFault{cell.line, "cell " + name + " is not " +
                                         std::string(KindDescription(kind)) + ": " + *reason};
    }
    return ChosenCell{&cell, std::move(std::get<CellPorts>(ports))};
  }
  return LibertyFault{0, "expected a cell " + Quote(name) + " for " + std::string(KindName(kind)) +
                             ", found none of that name"};
}

/// Orders candidates: fewer ties (no clear or preset) first, then the smaller area.
bool Better(const ChosenCell& a, const ChosenCell& b) {
  if (a.ports.ties.empty() != b.ports.ties.empty()) return a.ports.ties.empty();
  const double inf = std::numeric_limits<double>::infinity();
  return a.cell->area.value_or(inf) < b.cell->area.value_or(inf);
}

std::variant<ChosenCell, LibertyFault> SmallestCell(const LibertyLibrary& library, CellKind kind) {
  std::optional<ChosenCell> best;
  for (const LibertyCell& cell : library.cells) {
    if (cell.dont_use) continue;
    std::variant<CellPorts, std::string> ports = MatchCell(cell, kind);
    if (std::holds_alternative<std::string>(ports)) continue;
    ChosenCell candidate{&cell, std::move(std::get<CellPorts>(ports))};
    if (!best || Better(candidate, *best)) best = std::move(candidate);
  }
  if (!best) {
    return LibertyFault{0, "expected a cell that is " + std::string(KindDescription(kind)) +
                               " for " + std::string(KindName(kind)) + ", found none"};
  }
  return std::move(*best);
}

}  // namespace

std::variant<std::array<ChosenCell, 4>, LibertyFault> ChooseCells(const LibertyLibrary& library,
                                                                  const CellNames& names) {
  std::array<ChosenCell, 4> chosen;
  for (const CellKind kind : kCellKinds) {
    const size_t k = static_cast<size_t>(kind);
    std::variant<ChosenCell, LibertyFault> cell =
        names[k] ? NamedCell(library, kind, *names[k]) : SmallestCell(library, kind);
    if (const auto* fault = std::get_if<LibertyFault>(&cell)) return *fault;
    chosen[k] = std::move(std::get<ChosenCell>(cell));
  }
  return chosen;
}

}  // namespace ventaric
