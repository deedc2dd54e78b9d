#include "liberty/cell_delays.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace ventaric {
namespace {

constexpr std::string_view kLoad = "total_output_net_capacitance";
constexpr std::string_view kClockSlew = "related_pin_transition";
// The fan-out over which an output's delay per farad is taken as a secant.
constexpr double kSecantPins = 4.0;
// Rounds of output slew fed back as input slew: the transition tables barely depend on the
// input slew, so the chain's slew settles after a few.
constexpr int kSlewRounds = 4;

/// Where a delay is read: the output's load and the input's slew.
struct Operating {
  double load_f = 0.0;
  double slew_s = 0.0;
};

/// The timing groups of pin `to` of the cell from pin `from` whose type is `type` ("" also
/// takes "combinational").
std::vector<const PinTiming*> ArcGroups(const LibertyCell& cell, const std::string& to,
                                        const std::string& from, std::string_view type) {
  std::vector<const PinTiming*> groups;
  const LibertyPin* pin = FindPin(cell, to);
  if (pin == nullptr) return groups;
  for (const PinTiming& timing : pin->arcs->timings) {
    const bool typed = timing.type == type || (type.empty() && timing.type == "combinational");
    if (typed && RelatesTo(timing.related_pins, from)) groups.push_back(&timing);
  }
  return groups;
}

/// The later of rise and fall of a group where `variable` is `x` and the other variable `y`: a
/// path may take either edge. Without whole tables, the mean of the typical entries.
std::optional<double> GroupDelay(const PinTiming& timing, std::string_view variable, double x,
                                 double y) {
  if (timing.rise_table && timing.fall_table) {
    const std::string name(variable);
    return std::max(timing.rise_table->At(name, x, y), timing.fall_table->At(name, x, y));
  }
  if (!timing.rise_s || !timing.fall_s) return std::nullopt;
  return (*timing.rise_s + *timing.fall_s) / 2.0;
}

/// The largest delay over the groups of one arc where `variable` is `x` and the other `y`;
/// empty when there is none.
std::optional<double> ArcDelay(const std::vector<const PinTiming*>& groups,
                               std::string_view variable, double x, double y) {
  std::optional<double> delay;
  for (const PinTiming* timing : groups) {
    if (const std::optional<double> d = GroupDelay(*timing, variable, x, y)) {
      delay = std::max(delay.value_or(*d), *d);
    }
  }
  return delay;
}

/// The largest delay over the groups of one arc at `at`.
std::optional<double> ArcDelay(const std::vector<const PinTiming*>& groups, Operating at) {
  return ArcDelay(groups, kLoad, at.load_f, at.slew_s);
}

/// The largest output transition over the groups at `at` (the input slew when they have none).
double ArcSlew(const std::vector<const PinTiming*>& groups, Operating at) {
  double slew = at.slew_s;
  for (const PinTiming* timing : groups) {
    for (const auto* table : {&timing->rise_transition, &timing->fall_transition}) {
      if (*table) slew = std::max(slew, (*table)->At(std::string(kLoad), at.load_f, at.slew_s));
    }
  }
  return slew;
}

/// An arc's delay per farad of load: the secant from `at` over kSecantPins more pins.
double DrivePerFarad(const std::vector<const PinTiming*>& groups, Operating at, double pin_f) {
  const double more_f = kSecantPins * pin_f;
  if (more_f <= 0.0) return 0.0;
  const double base = ArcDelay(groups, at).value_or(0.0);
  const double loaded = ArcDelay(groups, {at.load_f + more_f, at.slew_s}).value_or(0.0);
  return std::max(0.0, (loaded - base) / more_f);
}

/// The input capacitance of a cell's input `pin`, 0 when the library gives none.
double PinLoad(const ChosenCell& c, size_t pin) {
  const LibertyPin* found = FindPin(*c.cell, c.ports.inputs[pin]);
  return found == nullptr ? 0.0 : found->capacitance_f.value_or(0.0);
}

/// The arcs of the inverter, the half and the full adder by kind, input and output.
using Arcs = std::array<std::array<std::array<std::vector<const PinTiming*>, 2>, 3>, 3>;

Arcs CombinationalArcs(const std::array<ChosenCell, 4>& chosen) {
  Arcs arcs;
  for (const CellKind kind : {kInv, kHa, kFa}) {
    const auto k = static_cast<size_t>(kind);
    const ChosenCell& c = chosen[k];
    for (size_t in = 0; in < c.ports.inputs.size(); ++in) {
      for (size_t out = 0; out < c.ports.outputs.size(); ++out) {
        arcs[k][in][out] = ArcGroups(*c.cell, c.ports.outputs[out], c.ports.inputs[in], "");
      }
    }
  }
  return arcs;
}

/// The loads the delays assume. An output in a reduction drives one input of the next cell;
/// the reducer hands the latest bit to a cell's last pin, so a path's load there is the larger
/// of the adders' last pins. An output that fans out is taken to drive the largest input pin.
void FillLoads(const std::array<ChosenCell, 4>& chosen, CellTiming& timing) {
  for (const CellKind kind : {kInv, kHa, kFa}) {
    const ChosenCell& c = chosen[static_cast<size_t>(kind)];
    for (size_t pin = 0; pin < c.ports.inputs.size(); ++pin) {
      timing.pin_load_f = std::max(timing.pin_load_f, PinLoad(c, pin));
    }
    if (kind != kInv) {
      timing.base_load_f = std::max(timing.base_load_f, PinLoad(c, c.ports.inputs.size() - 1));
    }
  }
}

/// The slew along a chain of cells: each input's slew is the output slew of the cell before,
/// the slowest arc's, fed back from an ideal 0 until it settles.
double ChainSlew(const Arcs& arcs, double load_f) {
  double slew = 0.0;
  for (int round = 0; round < kSlewRounds; ++round) {
    double next = 0.0;
    for (const auto& by_input : arcs) {
      for (const auto& by_output : by_input) {
        for (const auto& groups : by_output) next = std::max(next, ArcSlew(groups, {load_f, slew}));
      }
    }
    slew = next;
  }
  return slew;
}

/// The delays of an adder or inverter from every input to its sum (or output) and carry at
/// `at`, and the steepest growth of any of them with the load.
bool FillCombinational(const Arcs& arcs, const std::array<ChosenCell, 4>& chosen, Operating at,
                       CellTiming& timing) {
  for (const CellKind kind : {kInv, kHa, kFa}) {
    const auto k = static_cast<size_t>(kind);
    const ChosenCell& c = chosen[k];
    for (size_t in = 0; in < c.ports.inputs.size(); ++in) {
      for (size_t out = 0; out < c.ports.outputs.size(); ++out) {
        const std::optional<double> delay = ArcDelay(arcs[k][in][out], at);
        if (!delay) return false;
        timing.delay_s[k][in][out] = *delay;
        timing.drive_s_per_f =
            std::max(timing.drive_s_per_f, DrivePerFarad(arcs[k][in][out], at, timing.pin_load_f));
      }
    }
  }
  return true;
}

}  // namespace

std::optional<CellTiming> CellTimingOf(const std::array<ChosenCell, 4>& chosen) {
  CellTiming timing;
  FillLoads(chosen, timing);
  const Arcs arcs = CombinationalArcs(chosen);
  const Operating chain{timing.base_load_f, ChainSlew(arcs, timing.base_load_f)};
  if (!FillCombinational(arcs, chosen, chain, timing)) return std::nullopt;
  // The clock is ideal (slew 0); the setup is read at the chain's data slew.
  const ChosenCell& ff = chosen[kFf];
  const std::string& clock = ff.ports.inputs.front();
  const auto to_q = ArcGroups(*ff.cell, ff.ports.outputs.front(), clock, "rising_edge");
  const Operating edge{timing.base_load_f, 0.0};
  const std::optional<double> clock_to_q = ArcDelay(to_q, edge);
  const auto setup_groups = ArcGroups(*ff.cell, ff.ports.inputs[1], clock, "setup_rising");
  const std::optional<double> setup = ArcDelay(setup_groups, kClockSlew, 0.0, chain.slew_s);
  if (!clock_to_q || !setup) return std::nullopt;
  timing.clock_to_q_s = *clock_to_q;
  timing.setup_s = *setup;
  timing.ff_drive_s_per_f = DrivePerFarad(to_q, edge, timing.pin_load_f);
  return timing;
}

}  // namespace ventaric
