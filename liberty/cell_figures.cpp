#include "liberty/cell_figures.h"

#include <algorithm>
#include <cmath>

#include "liberty/cell_delays.h"

namespace ventaric {
namespace {

constexpr double kPicoPerUnit = 1e12;  // joules per cycle to uW per MHz
constexpr double kMicroPerUnit = 1e6;  // watts to microwatts

std::string PinName(const LibertyCell& cell, const LibertyPin& pin) {
  return "cell " + cell.name + " pin " + pin.name;
}

Expected<double> Capacitance(const LibertyCell& cell, const std::string& name) {
  const LibertyPin* pin = FindPin(cell, name);
  if (pin->capacitance_f) return *pin->capacitance_f;
  return LibertyError(pin->line, "expected capacitance in " + PinName(cell, *pin));
}

/// The mean internal energy of one transition of `pin`, joules; 0 for a pin without
/// internal_power unless it is an output the kind uses (`driving`), a fault then and for a
/// group without both tables.
Expected<double> TransitionEnergy(const LibertyCell& cell, const LibertyPin& pin, bool driving) {
  const std::vector<PinEnergy>& energies = pin.arcs->energies;
  if (energies.empty()) {
    if (!driving) return 0.0;
    return LibertyError(pin.line, "expected internal_power in " + PinName(cell, pin));
  }
  double sum = 0.0;
  for (const PinEnergy& energy : energies) {
    if (!energy.rise_j || !energy.fall_j) {
      return LibertyError(energy.line,
                          "expected rise_power and fall_power (or power) in the "
                          "internal_power of " +
                              PinName(cell, pin));
    }
    sum += (*energy.rise_j + *energy.fall_j) / 2.0;
  }
  return sum / static_cast<double>(energies.size());
}

/// The mean input capacitance of the data pins of the four cells: what one output drives.
Expected<double> FanoutCapacitance(const std::array<ChosenCell, 4>& chosen) {
  double sum = 0.0;
  int pins = 0;
  for (const CellKind kind : kCellKinds) {
    const ChosenCell& c = chosen[static_cast<size_t>(kind)];
    const auto first = c.ports.inputs.begin() + (kind == kFf ? 1 : 0);
    for (auto name = first; name != c.ports.inputs.end(); ++name) {
      Expected<double> farads = Capacitance(*c.cell, *name);
      if (!farads) return std::move(farads).error();
      sum += *farads;
      ++pins;
    }
  }
  return sum / pins;
}

/// How often a pin switches per cycle.
double Transitions(const LibertyPin& pin, const ChosenCell& c, CellKind kind, double activity) {
  if (kind == kFf && pin.name == c.ports.inputs.front()) return 2.0;
  const bool tied = std::any_of(c.ports.ties.begin(), c.ports.ties.end(),
                                [&pin](const auto& tie) { return tie.first == pin.name; });
  return tied ? 0.0 : activity;
}

/// The switching energy of one cell per clock cycle, joules.
Expected<double> CycleEnergy(const ChosenCell& c, CellKind kind, double activity, double load_j) {
  double energy = 0.0;
  for (const LibertyPin& pin : c.cell->pins) {
    const bool driving = std::find(c.ports.outputs.begin(), c.ports.outputs.end(), pin.name) !=
                         c.ports.outputs.end();
    Expected<double> transition = TransitionEnergy(*c.cell, pin, driving);
    if (!transition) return std::move(transition).error();
    const double per_transition = *transition + (driving ? load_j : 0.0);
    energy += Transitions(pin, c, kind, activity) * per_transition;
  }
  return energy;
}

Expected<KindFigures> KindFiguresOf(const ChosenCell& c, CellKind kind,
                                    const LibraryFigures& figures) {
  const LibertyCell& cell = *c.cell;
  if (!cell.area) return LibertyError(cell.line, "expected area in cell " + cell.name);
  const double v2 = figures.voltage_v * figures.voltage_v;
  Expected<double> energy = CycleEnergy(c, kind, figures.activity, figures.fanout_f * v2 / 2.0);
  if (!energy) return std::move(energy).error();
  double joules = *energy;
  if (kind == kFf) {
    Expected<double> clock = Capacitance(cell, c.ports.inputs.front());
    if (!clock) return std::move(clock).error();
    joules += *clock * v2;
  }
  KindFigures result{cell.name, c.ports, *cell.area, joules * kPicoPerUnit, std::nullopt};
  if (cell.leakage_w) result.leakage_uw = *cell.leakage_w * kMicroPerUnit;
  const bool finite =
      std::isfinite(result.power_uw_per_mhz) && std::isfinite(result.leakage_uw.value_or(0.0));
  if (!finite)
    return LibertyError(cell.line,
                        "expected figures of cell " + cell.name + " within the range of a double");
  return result;
}

/// A setup time so negative that a register would take its data before its own output
/// changed: clock to output plus setup below 0, which leaves no clock period.
std::optional<Error> SetupFault(const std::optional<CellTiming>& timing, const ChosenCell& ff) {
  if (!timing || timing->clock_to_q_s + timing->setup_s >= 0.0) return std::nullopt;
  constexpr double kNano = 1e9;
  return LibertyError(ff.cell->line, "expected the setup of cell " + ff.cell->name + " (" +
                                         FigureText(timing->setup_s * kNano) +
                                         " ns) to be no more negative than its clock to output (" +
                                         FigureText(timing->clock_to_q_s * kNano) + " ns)");
}

/// The figures of the library's multiplexer, when it has one.
Expected<std::optional<KindFigures>> MuxFiguresOf(const LibertyLibrary& library,
                                                  const LibraryFigures& figures, bool& inverting) {
  const std::optional<MuxCell> mux = ChooseMux(library);
  if (!mux) return std::optional<KindFigures>();
  inverting = mux->inverting;
  const auto cell = std::find_if(library.cells.begin(), library.cells.end(),
                                 [&mux](const LibertyCell& c) { return c.name == mux->cell.name; });
  Expected<KindFigures> kind = KindFiguresOf({&*cell, mux->cell.ports}, kInv, figures);
  if (!kind) return std::move(kind).error();
  return std::optional<KindFigures>(std::move(*kind));
}

}  // namespace

std::optional<MuxCell> MuxMappingOf(const LibraryFigures& figures) {
  if (!figures.mux) return std::nullopt;
  return MuxCell{{figures.mux->cell, figures.mux->ports}, figures.mux_inverting};
}

CellMapping MappingOf(const LibraryFigures& figures) {
  CellMapping mapping;
  for (const CellKind kind : kCellKinds) {
    const size_t k = static_cast<size_t>(kind);
    mapping[k] = {figures.kinds[k].cell, figures.kinds[k].ports};
  }
  return mapping;
}

Expected<LibraryFigures> FiguresOf(const LibertyLibrary& library,
                                   const std::array<ChosenCell, 4>& chosen, double activity) {
  LibraryFigures figures;
  figures.library = library.name;
  figures.activity = activity;
  figures.voltage_v = library.units.nom_voltage_v;
  Expected<double> fanout = FanoutCapacitance(chosen);
  if (!fanout) return std::move(fanout).error();
  figures.fanout_f = *fanout;
  for (const CellKind kind : kCellKinds) {
    const size_t k = static_cast<size_t>(kind);
    Expected<KindFigures> kind_figures = KindFiguresOf(chosen[k], kind, figures);
    if (!kind_figures) return std::move(kind_figures).error();
    figures.kinds[k] = std::move(*kind_figures);
  }
  Expected<std::optional<KindFigures>> mux = MuxFiguresOf(library, figures, figures.mux_inverting);
  if (!mux) return std::move(mux).error();
  figures.mux = std::move(*mux);
  figures.timing = CellTimingOf(chosen);
  if (std::optional<Error> fault = SetupFault(figures.timing, chosen[kFf])) return *fault;
  return figures;
}

}  // namespace ventaric
